# What a Windows player downloads, made by the target windows_packages (scripts/build-windows.sh builds it):
#   Bidtally-<version>-setup.exe   the installer (Debian's NSIS, resources/windows/bidtally.nsi)
#   Bidtally-<version>-windows.zip bidtally.exe and its licence, to run from any folder
find_program(BIDTALLY_MAKENSIS makensis)
if(NOT BIDTALLY_MAKENSIS)
    message(STATUS "makensis (Debian package nsis) is missing: no Windows installer")
    return()
endif()

set(BIDTALLY_WINDOWS_SETUP ${CMAKE_BINARY_DIR}/Bidtally-${PROJECT_VERSION}-setup.exe)
set(BIDTALLY_WINDOWS_ZIP ${CMAKE_BINARY_DIR}/Bidtally-${PROJECT_VERSION}-windows.zip)
set(_windows ${PROJECT_SOURCE_DIR}/resources/windows)
set(_portable ${CMAKE_BINARY_DIR}/portable)

add_custom_command(OUTPUT ${BIDTALLY_WINDOWS_SETUP}
    COMMAND ${BIDTALLY_MAKENSIS} -V2 -NOCD -DVERSION=${PROJECT_VERSION} -DEXE=$<TARGET_FILE:bidtally>
        -DLICENSE=${PROJECT_SOURCE_DIR}/LICENSE -DICON=${_windows}/bidtally.ico -DOUTFILE=${BIDTALLY_WINDOWS_SETUP}
        ${_windows}/bidtally.nsi
    # A program, as the linker's are.
    COMMAND chmod 0755 ${BIDTALLY_WINDOWS_SETUP}
    DEPENDS bidtally ${_windows}/bidtally.nsi ${_windows}/bidtally.ico ${PROJECT_SOURCE_DIR}/LICENSE
    COMMENT "Making the Windows installer ${BIDTALLY_WINDOWS_SETUP}"
    VERBATIM)
file(MAKE_DIRECTORY ${_portable})
add_custom_command(OUTPUT ${BIDTALLY_WINDOWS_ZIP}
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:bidtally> ${_portable}/bidtally.exe
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/LICENSE ${_portable}/LICENSE.txt
    COMMAND ${CMAKE_COMMAND} -E tar cf ${BIDTALLY_WINDOWS_ZIP} --format=zip bidtally.exe LICENSE.txt
    WORKING_DIRECTORY ${_portable}
    DEPENDS bidtally ${PROJECT_SOURCE_DIR}/LICENSE
    COMMENT "Making the portable zip ${BIDTALLY_WINDOWS_ZIP}"
    VERBATIM)
add_custom_target(windows_packages DEPENDS ${BIDTALLY_WINDOWS_SETUP} ${BIDTALLY_WINDOWS_ZIP})
