# The web page: Bidtally built for WebAssembly, with the page's own files around it, gathered in
# ${CMAKE_BINARY_DIR}/site/, a folder of static files that any web server can serve.

find_program(BIDTALLY_PYFTSUBSET pyftsubset REQUIRED)
find_program(BIDTALLY_RSVG_CONVERT rsvg-convert REQUIRED)

# The faces the designed rectangles were made for, metric-compatible with Arial, cut down to the letters of
# Western European writing so that the page stays small. Other letters fall back to Qt's own faces.
set(BIDTALLY_WEB_FONT_SOURCE /usr/share/fonts/truetype/liberation2 CACHE PATH "Folder of Liberation Sans 2")
set(web_font_dir ${CMAKE_BINARY_DIR}/web-fonts)
set(web_font_letters "U+0020-007E,U+00A0-017F,U+2010-2027,U+2030-203A,U+20AC,U+2122")
set(web_fonts)
foreach(face Regular Bold)
    set(font ${web_font_dir}/LiberationSans-${face}.ttf)
    add_custom_command(OUTPUT ${font}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${web_font_dir}
        COMMAND ${BIDTALLY_PYFTSUBSET} ${BIDTALLY_WEB_FONT_SOURCE}/LiberationSans-${face}.ttf
            --unicodes=${web_font_letters} --layout-features=* --output-file=${font}
        DEPENDS ${BIDTALLY_WEB_FONT_SOURCE}/LiberationSans-${face}.ttf
        COMMENT "Cutting down Liberation Sans ${face} for the page"
        VERBATIM)
    list(APPEND web_fonts ${font})
endforeach()
qt_add_resources(bidtally bidtally_web_fonts PREFIX /bidtally/fonts BASE ${web_font_dir} FILES ${web_fonts})

# The page's files. The service worker keeps every one of them, under a name that changes with each build: the
# page's own small files when it is installed, the program's as the page fetches them through it.
set(site ${CMAKE_BINARY_DIR}/site)
set(web_source ${PROJECT_SOURCE_DIR}/web)
set(BIDTALLY_WEB_FILES index.html manifest.webmanifest qtloader.js icon-32.png icon-192.png icon-512.png)
list(JOIN BIDTALLY_WEB_FILES "', './" BIDTALLY_WEB_FILE_LIST)
set(BIDTALLY_WEB_FILE_LIST "'./', './${BIDTALLY_WEB_FILE_LIST}'")
# The build's name goes in when the program is built (cmake/WebWorker.cmake).
set(BIDTALLY_WEB_BUILD "@BIDTALLY_WEB_BUILD@")
configure_file(${web_source}/index.html.in ${site}/index.html @ONLY)
configure_file(${web_source}/manifest.webmanifest.in ${site}/manifest.webmanifest @ONLY)
configure_file(${web_source}/sw.js.in ${CMAKE_BINARY_DIR}/web-sw.js.in @ONLY)

set(icon_svg ${PROJECT_SOURCE_DIR}/resources/artwork/icon.svg)
set(site_outputs)
foreach(size 192 512)
    add_custom_command(OUTPUT ${site}/icon-${size}.png
        COMMAND ${BIDTALLY_RSVG_CONVERT} --width=${size} --height=${size} --output=${site}/icon-${size}.png
            ${icon_svg}
        DEPENDS ${icon_svg}
        VERBATIM)
    list(APPEND site_outputs ${site}/icon-${size}.png)
endforeach()
add_custom_command(OUTPUT ${site}/icon-32.png
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/resources/icons/hicolor/32x32/apps/${BIDTALLY_APP_ID}.png
        ${site}/icon-32.png
    DEPENDS ${PROJECT_SOURCE_DIR}/resources/icons/hicolor/32x32/apps/${BIDTALLY_APP_ID}.png
    VERBATIM)
list(APPEND site_outputs ${site}/icon-32.png)

# The program's own files, Qt's loader (cmake/WebLoader.cmake), and the service worker named after the wasm it
# keeps.
add_custom_target(bidtally_site ALL
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE_DIR:bidtally>/bidtally.js
        $<TARGET_FILE_DIR:bidtally>/bidtally.wasm ${site}
    COMMAND ${CMAKE_COMMAND} -DINPUT=$<TARGET_FILE_DIR:bidtally>/qtloader.js -DOUTPUT=${site}/qtloader.js
        -P ${PROJECT_SOURCE_DIR}/cmake/WebLoader.cmake
    COMMAND ${CMAKE_COMMAND} -DINPUT=${CMAKE_BINARY_DIR}/web-sw.js.in -DOUTPUT=${site}/sw.js
        -DWASM=$<TARGET_FILE_DIR:bidtally>/bidtally.wasm -DJS=$<TARGET_FILE_DIR:bidtally>/bidtally.js
        -P ${PROJECT_SOURCE_DIR}/cmake/WebWorker.cmake
    DEPENDS bidtally ${site_outputs} ${CMAKE_BINARY_DIR}/web-sw.js.in
    COMMENT "Gathering the page in ${site}"
    VERBATIM)

# The floor for the page's figures: an empty Qt window, built the same way, on a page of Qt's own loader.
qt_add_executable(bidtally_web_floor EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/bench/floor/main.cpp)
target_link_libraries(bidtally_web_floor PRIVATE Qt6::Widgets bidtally_flags)
add_custom_target(bidtally_floor_site
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/floor-site
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE_DIR:bidtally_web_floor>/bidtally_web_floor.js
        $<TARGET_FILE_DIR:bidtally_web_floor>/bidtally_web_floor.wasm
        $<TARGET_FILE_DIR:bidtally_web_floor>/bidtally_web_floor.html
        $<TARGET_FILE_DIR:bidtally_web_floor>/qtloader.js $<TARGET_FILE_DIR:bidtally_web_floor>/qtlogo.svg
        ${CMAKE_BINARY_DIR}/floor-site
    DEPENDS bidtally_web_floor
    VERBATIM)
