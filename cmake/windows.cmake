# Toolchain of the `windows` presets: MinGW-w64 (cmake/mingw-w64.cmake) with the static Qt for Windows that
# scripts/build-windows.sh builds. BIDTALLY_WINDOWS_QT names that Qt's install folder (the script sets it).
if(NOT BIDTALLY_WINDOWS_QT)
    set(BIDTALLY_WINDOWS_QT "$ENV{BIDTALLY_WINDOWS_QT}")
endif()
if(NOT BIDTALLY_WINDOWS_QT OR NOT EXISTS "${BIDTALLY_WINDOWS_QT}/lib/cmake/Qt6/qt.toolchain.cmake")
    message(FATAL_ERROR "No static Qt for Windows at '${BIDTALLY_WINDOWS_QT}': build it with "
        "scripts/build-windows.sh, or set BIDTALLY_WINDOWS_QT to its install folder.")
endif()
set(BIDTALLY_WINDOWS_QT "${BIDTALLY_WINDOWS_QT}" CACHE PATH "Install folder of the static Qt for Windows")
# Try-compiles configure with the same Qt.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES BIDTALLY_WINDOWS_QT)
# Qt's own toolchain file loads the MinGW-w64 one it was built with and points CMake at the host's moc, rcc
# and uic (QT_HOST_PATH).
include("${BIDTALLY_WINDOWS_QT}/lib/cmake/Qt6/qt.toolchain.cmake")
