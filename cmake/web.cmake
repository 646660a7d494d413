# Toolchain of the `web` preset: Debian's emscripten with the Qt for WebAssembly that scripts/build-web.sh
# builds. BIDTALLY_WEB_QT names that Qt's install folder (the script sets it).
if(NOT BIDTALLY_WEB_QT)
    set(BIDTALLY_WEB_QT "$ENV{BIDTALLY_WEB_QT}")
endif()
if(NOT BIDTALLY_WEB_QT OR NOT EXISTS "${BIDTALLY_WEB_QT}/lib/cmake/Qt6/qt.toolchain.cmake")
    message(FATAL_ERROR "No Qt for WebAssembly at '${BIDTALLY_WEB_QT}': build it with scripts/build-web.sh, or set "
        "BIDTALLY_WEB_QT to its install folder.")
endif()
set(BIDTALLY_WEB_QT "${BIDTALLY_WEB_QT}" CACHE PATH "Install folder of the Qt for WebAssembly")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES BIDTALLY_WEB_QT)

set(QT_CHAINLOAD_TOOLCHAIN_FILE /usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
set(EMSCRIPTEN_ROOT_PATH /usr/share/emscripten)
# Emscripten implements EGL in JavaScript; the script leaves an empty archive beside the Qt for CMake to find.
set(EGL_LIBRARY "${BIDTALLY_WEB_QT}/../egl/libEGL.a" CACHE FILEPATH "Stand-in for emscripten's EGL")
# Qt's CMake files read the emscripten version from an emsdk whenever a tree is configured again: the script
# leaves a stand-in for one, pointing at Debian's emscripten, beside the Qt.
if(NOT DEFINED ENV{EMSDK} AND EXISTS "${BIDTALLY_WEB_QT}/../emsdk/.emscripten")
    set(ENV{EMSDK} "${BIDTALLY_WEB_QT}/../emsdk")
endif()
include("${BIDTALLY_WEB_QT}/lib/cmake/Qt6/qt.toolchain.cmake")
