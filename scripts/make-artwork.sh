#!/usr/bin/env bash
# Makes every raster of Bidtally's artwork from the SVG masters in resources/artwork/:
#   resources/art/        pictures compiled into the program (window icon, logo, About icon, and @2x variants)
#   resources/windows/    the Windows icon that the version block points at, and the installer's picture
#   resources/icons/      the freedesktop hicolor icons (the scalable one is resources/artwork/icon.svg itself)
# The rasters are committed; run this again after changing a master. Running it twice gives identical files.
# Usage: scripts/make-artwork.sh APP-ID [OUTPUT-ROOT]
#   APP-ID names the hicolor icons: the build's application id, which the target `artwork` of a configured build
#   passes (cmake --build --preset dev --target artwork). The rasters go under OUTPUT-ROOT/resources/ (default:
#   this repo).
# Needs rsvg-convert (librsvg2-bin) and ImageMagick's convert (imagemagick).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
if [ $# -lt 1 ] || [ $# -gt 2 ] || [ -z "$1" ]; then
    echo "usage: make-artwork.sh APP-ID [OUTPUT-ROOT] (or: cmake --build <build-dir> --target artwork)" >&2
    exit 2
fi
app_id=$1
out=${2:-$root}
masters=$root/resources/artwork
art=$out/resources/art
windows=$out/resources/windows
hicolor=$out/resources/icons/hicolor
mkdir -p "$art" "$windows" "$hicolor"

for tool in rsvg-convert convert; do
    command -v "$tool" >/dev/null || { echo "make-artwork: $tool is missing (see scripts/packages.txt)" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# No time stamps or other chunks that change from run to run.
png_out=(-strip -define png:exclude-chunks=date,time,tIME)

# render MASTER SIZE OUT: the master at SIZE x SIZE pixels, RGBA.
render() {
    rsvg-convert --width "$2" --height "$2" --keep-aspect-ratio --format png --output "$3" "$1"
}

# master SIZE: the master drawn for that size. Small sizes have their own drawings on a 16- and a 32-pixel
# grid, so that lines stay sharp; icon.svg serves 48 pixels and up.
master() {
    if [ "$1" -le 16 ]; then echo "$masters/icon-16.svg"
    elif [ "$1" -le 32 ]; then echo "$masters/icon-32.svg"
    else echo "$masters/icon.svg"
    fi
}

# keyed SOURCE COLOURS OUT: SOURCE's edges matted onto the dialogs' grey (#c0c0c0) so that they blend into
# it, its opaque pixels reduced to COLOURS - 1 colours, and the pixels that were less than half covered made
# fully transparent. That is one palette of COLOURS entries, one of which is transparent.
keyed() {
    local source=$1 colours=$2 out=$3 asked got
    convert "$source" -background '#c0c0c0' -alpha remove -alpha off "$work/matted.png"
    convert "$source" -alpha extract -threshold 50% "$work/mask.png"
    # The quantiser may give fewer colours than asked for, and some fall wholly on transparent pixels:
    # ask for more until the picture has its full count.
    for asked in $(seq $((colours - 1)) $((colours + 30))); do
        convert "$work/matted.png" +dither -colors "$asked" "$work/mask.png" -alpha off \
            -compose CopyOpacity -composite -background '#c0c0c0' -alpha background "$work/try.png"
        got=$(identify -format %k "$work/try.png")
        [ "$got" -le "$colours" ] || break
        cp "$work/try.png" "$out"
        [ "$got" -lt "$colours" ] || break
    done
    [ -f "$out" ] || { echo "make-artwork: cannot reduce $source to $colours colours" >&2; exit 1; }
}

# Window icon: at most 256 colours, kept as a palette PNG whose transparency table grades the edges.
for scale in 1 2; do
    size=$((48 * scale))
    suffix=$([ "$scale" = 2 ] && echo @2x || true)
    render "$masters/icon.svg" "$size" "$work/icon-$size.png"
    convert "$work/icon-$size.png" +dither -colors 256 -type PaletteAlpha "${png_out[@]}" "$art/icon$suffix.png"
done

# Logo: a GIF of 32 colours, one of them transparent, so that the grey behind it shows through.
for scale in 1 2; do
    size=$((112 * scale))
    suffix=$([ "$scale" = 2 ] && echo @2x || true)
    render "$masters/logo.svg" "$size" "$work/logo-$size.png"
    keyed "$work/logo-$size.png" 32 "$work/logo-$size-keyed.png"
    convert "$work/logo-$size-keyed.png" -transparent-color '#c0c0c0' "$art/logo$suffix.gif"
done

# About dialog's picture: the icon at 32 pixels in 16 colours, one of them transparent.
for scale in 1 2; do
    size=$((32 * scale))
    suffix=$([ "$scale" = 2 ] && echo @2x || true)
    render "$(master "$size")" "$size" "$work/about-$size.png"
    keyed "$work/about-$size.png" 16 "$work/about-$size-keyed.png"
    convert "$work/about-$size-keyed.png" -transparent-color '#c0c0c0' -type PaletteAlpha "${png_out[@]}" "$art/about-icon$suffix.png"
done

# The installer's picture on its Welcome and Finish pages (NSIS's wizard bitmap), one for each of Windows' usual
# screens of 96, 120, 144 and 192 dots per inch, so that the installer can show each pixel for pixel: 164 x 314 at
# 96. The page's picture box is 109 x 193 units of the dialog font, whose width is 6, 8, 9 and 12 pixels on those
# screens: the pictures are 1, 4/3, 3/2 and 2 times the first. The table and the suits come from wizard.svg, the
# logo drawn at the picture's own size goes on top; 256 colours, as an 8-bit Windows bitmap without compression
# (which every way of loading one reads).
for scale in 96:1:1 120:4:3 144:3:2 192:2:1; do
    IFS=: read -r dpi times per <<<"$scale"
    # size N: N units of the 96-dpi picture, rounded to whole pixels.
    size() { echo $(((2 * $1 * times + per) / (2 * per))); }
    rsvg-convert --width "$(size 164)" --height "$(size 314)" --format png --output "$work/wizard-$dpi.png" \
        "$masters/wizard.svg"
    render "$masters/logo.svg" "$(size 140)" "$work/wizard-logo-$dpi.png"
    convert "$work/wizard-$dpi.png" "$work/wizard-logo-$dpi.png" -geometry "+$(size 12)+$(size 24)" -composite \
        -alpha off +dither -colors 256 -type Palette -compress None "BMP3:$windows/wizard-$dpi.bmp"
done

# Freedesktop hicolor icons, full colour.
for size in 16 22 24 32 48 64 128 256; do
    mkdir -p "$hicolor/${size}x${size}/apps"
    render "$(master "$size")" "$size" "$work/hicolor-$size.png"
    convert "$work/hicolor-$size.png" "${png_out[@]}" "PNG32:$hicolor/${size}x${size}/apps/$app_id.png"
done

# Windows icon, from the hicolor icons: the sizes Explorer and the task bar ask for; the 256-pixel one is stored as PNG.
mkdir -p "$windows"
convert "$hicolor"/{16x16,24x24,32x32,48x48,64x64,256x256}/apps/"$app_id".png "${png_out[@]}" \
    "$windows/bidtally.ico"
