#!/usr/bin/env python3
"""Checks the committed rasters: sizes, colour depths, transparency, and that scripts/make-artwork.sh makes
exactly these files again from the SVG masters.

Usage: check_artwork.py SOURCE-ROOT APP-ID WORK-DIR"""
import filecmp
import struct
import subprocess
import tempfile
import sys
from pathlib import Path

from report import report

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
    return condition


def identify(path, fmt):
    return subprocess.run(["identify", "-format", fmt, str(path)], check=True, capture_output=True,
                          text=True).stdout


def png_chunks(path):
    data = path.read_bytes()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG file")
    chunks, at = {}, 8
    while at < len(data):
        (length,) = struct.unpack(">I", data[at:at + 4])
        kind = data[at + 4:at + 8].decode("ascii")
        chunks.setdefault(kind, data[at + 8:at + 8 + length])
        at += 12 + length
    return chunks


def gif_facts(path):
    """Size of the global colour table and the transparent index of the first graphic control extension."""
    data = path.read_bytes()
    if data[:6] not in (b"GIF87a", b"GIF89a"):
        raise ValueError(f"{path}: not a GIF file")
    packed = data[10]
    table = 2 ** ((packed & 7) + 1) if packed & 0x80 else 0
    palette = [tuple(data[13 + 3 * i:16 + 3 * i]) for i in range(table)]
    at, transparent = 13 + 3 * table, None
    while at < len(data) and data[at] == 0x21:
        if data[at + 1] == 0xF9 and data[at + 3] & 1:
            transparent = data[at + 6]
        at += 2
        while data[at]:
            at += data[at] + 1
        at += 1
    return palette, transparent


def alpha_at(path, x, y):
    return float(identify(path, f"%[fx:p{{{x},{y}}}.a]"))


def colours_by_alpha(path):
    """Distinct colours of the picture, split into fully transparent, partly transparent and opaque ones."""
    histogram = subprocess.run(["convert", str(path), "-format", "%c", "histogram:info:-"], check=True,
                               capture_output=True, text=True).stdout
    clear, partial, opaque = set(), set(), set()
    for line in histogram.splitlines():
        if not line.strip():
            continue
        colour = line.split("(", 1)[1].split(")", 1)[0]
        values = [float(v) for v in colour.split(",")]
        alpha = values[3] if len(values) == 4 else 255.0
        (clear if alpha == 0 else opaque if alpha >= 255 else partial).add(tuple(values[:3]))
    return clear, partial, opaque


def check_palette_png(path, size, most, fewest, graded_edges):
    if not check(path.is_file(), f"{path} is missing"):
        return
    check(identify(path, "%w %h") == f"{size} {size}", f"{path.name}: not {size}x{size}")
    chunks = png_chunks(path)
    check(chunks["IHDR"][9] == 3, f"{path.name}: not a palette PNG")
    entries = len(chunks.get("PLTE", b"")) // 3
    check(entries <= most, f"{path.name}: {entries} palette entries, more than {most}")
    check("tRNS" in chunks, f"{path.name}: no transparency")
    used = int(identify(path, "%k"))
    check(fewest <= used <= most, f"{path.name}: {used} colours, expected {fewest} to {most}")
    check(alpha_at(path, 0, 0) == 0, f"{path.name}: the corner is not transparent")
    check(alpha_at(path, size // 2, size // 2) == 1, f"{path.name}: the middle is not opaque")
    _, partial, _ = colours_by_alpha(path)
    if graded_edges:
        check(partial, f"{path.name}: edges are not graded")
    else:
        check(not partial, f"{path.name}: has partly transparent pixels")


def check_logo(path, size):
    if not check(path.is_file(), f"{path} is missing"):
        return
    check(identify(path, "%w %h") == f"{size} {size}", f"{path.name}: not {size}x{size}")
    palette, transparent = gif_facts(path)
    check(len(palette) == 32, f"{path.name}: colour table of {len(palette)} entries, not 32")
    if check(transparent is not None, f"{path.name}: no transparent colour"):
        check(transparent < len(palette) and palette[transparent] == (192, 192, 192),
              f"{path.name}: the transparent entry is not the dialogs' grey")
    used = int(identify(path, "%k"))
    check(used == 32, f"{path.name}: {used} colours used, not 32")
    clear, partial, opaque = colours_by_alpha(path)
    check(len(clear) == 1, f"{path.name}: {len(clear)} transparent colours, not exactly one")
    check(not partial, f"{path.name}: partly transparent pixels")
    check(len(opaque) == 31, f"{path.name}: {len(opaque)} opaque colours, not 31")
    # The grey shows through around the cards, not through them.
    check(alpha_at(path, 0, 0) == 0 and alpha_at(path, 0, size - 1) == 0, f"{path.name}: corners not transparent")
    check(alpha_at(path, size * 3 // 4, size * 3 // 4) == 1, f"{path.name}: the king card is not opaque")


def check_wizard_picture(path, width, height):
    """The installer's Welcome and Finish picture for one scale: an 8-bit Windows bitmap without compression, of
    its size, plain (one colour) along the right and below the drawing, where the installer may cut it off."""
    if not check(path.is_file(), f"{path} is missing"):
        return
    data = path.read_bytes()
    if not check(data[:2] == b"BM" and len(data) > 54, f"{path.name}: not a Windows bitmap"):
        return
    header_size, bmp_width, bmp_height, _, bits, compression = struct.unpack_from("<IiiHHI", data, 14)
    check(header_size == 40, f"{path.name}: header of {header_size} bytes, not a BITMAPINFOHEADER")
    check((bmp_width, abs(bmp_height)) == (width, height),
          f"{path.name}: {bmp_width}x{abs(bmp_height)}, not {width}x{height}")
    check(bits == 8 and compression == 0,
          f"{path.name}: {bits} bits a pixel, compression {compression}; not 8 and none")
    used = int(identify(path, "%k"))
    check(used <= 256, f"{path.name}: {used} colours")
    # Below the drawing (its top 250 of 314 units) and in the last three columns: the table's green alone.
    below = round(250 * height / 314)
    for what, crop in (("below the drawing", f"{width}x{height - below}+0+{below}"),
                       ("along the right", f"3x{height}+{width - 3}+0")):
        colours = subprocess.run(["convert", str(path), "-crop", crop, "+repage", "-format", "%k", "info:"],
                                 check=True, capture_output=True, text=True).stdout
        check(colours.strip() == "1", f"{path.name}: {colours.strip()} colours {what}, not one")


def main():
    source, app_id, work = Path(sys.argv[1]), sys.argv[2], Path(sys.argv[3])
    art = source / "resources/art"
    check_palette_png(art / "icon.png", 48, 256, 64, graded_edges=True)
    check_palette_png(art / "icon@2x.png", 96, 256, 64, graded_edges=True)
    check_palette_png(art / "about-icon.png", 32, 16, 9, graded_edges=False)
    check_palette_png(art / "about-icon@2x.png", 64, 16, 9, graded_edges=False)
    check_logo(art / "logo.gif", 112)
    check_logo(art / "logo@2x.gif", 224)

    windows = source / "resources/windows"
    for dpi, width, height in ((96, 164, 314), (120, 219, 419), (144, 246, 471), (192, 328, 628)):
        check_wizard_picture(windows / f"wizard-{dpi}.bmp", width, height)

    hicolor = source / "resources/icons/hicolor"
    for size in (16, 22, 24, 32, 48, 64, 128, 256):
        icon = hicolor / f"{size}x{size}/apps/{app_id}.png"
        if check(icon.is_file(), f"{icon} is missing"):
            check(identify(icon, "%w %h %[channels]").startswith(f"{size} {size} srgba"),
                  f"{icon}: not a {size}x{size} picture with alpha")

    ico = source / "resources/windows/bidtally.ico"
    if check(ico.is_file(), f"{ico} is missing"):
        sizes = sorted({int(w) for w in identify(ico, "%w\n").split()})
        check(sizes == [16, 24, 32, 48, 64, 256], f"{ico.name}: holds the sizes {sizes}")

    # The rasters are source: the script must make the very same bytes again.
    # A folder of this run's own, so that runs of the suite side by side do not share one.
    work.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory(dir=work) as scratch:
        made_root = Path(scratch)
        subprocess.run([str(source / "scripts/make-artwork.sh"), app_id, str(made_root)], check=True)
        made = sorted(p.relative_to(made_root) for p in made_root.rglob("*") if p.is_file())
        check(len(made) == 19, f"make-artwork.sh made {len(made)} files, expected 19")
        for name in made:
            committed = source / name
            check(committed.is_file() and filecmp.cmp(made_root / name, committed, shallow=False),
                  f"{name} differs from what scripts/make-artwork.sh makes: make the rasters again "
                  "(cmake --build <build-dir> --target artwork) and commit them")

    return report("artwork", failures)


if __name__ == "__main__":
    sys.exit(main())
