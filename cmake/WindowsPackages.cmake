# What a Windows player downloads, made by the target windows_packages (scripts/build-windows.sh builds it):
#   Bidtally-<version>-setup.exe   the installer (Debian's NSIS, resources/windows/bidtally.nsi)
#   Bidtally-<version>-windows.zip bidtally.exe, its console launcher bidtally.com and its licence, to run from
#                                  any folder
find_program(BIDTALLY_MAKENSIS makensis)
find_program(BIDTALLY_ZIP zip)
if(NOT BIDTALLY_MAKENSIS OR NOT BIDTALLY_ZIP)
    message(STATUS "makensis or zip (Debian packages nsis, zip) is missing: no Windows installer and zip")
    return()
endif()

set(BIDTALLY_WINDOWS_SETUP ${CMAKE_BINARY_DIR}/Bidtally-${PROJECT_VERSION}-setup.exe)
set(BIDTALLY_WINDOWS_ZIP ${CMAKE_BINARY_DIR}/Bidtally-${PROJECT_VERSION}-windows.zip)
set(_windows ${PROJECT_SOURCE_DIR}/resources/windows)
set(_portable ${CMAKE_BINARY_DIR}/portable)
set(_packaging ${CMAKE_BINARY_DIR}/windows-packaging)
file(MAKE_DIRECTORY ${_portable} ${_packaging})

# The licence as Windows shows text files: with CR LF line endings, in the installer and in the zip.
set(_license ${_packaging}/LICENSE.txt)
add_custom_command(OUTPUT ${_license}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${PROJECT_SOURCE_DIR}/LICENSE -DOUTPUT=${_license}
        -P ${PROJECT_SOURCE_DIR}/cmake/CrlfCopy.cmake
    DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/cmake/CrlfCopy.cmake
    COMMENT "Making LICENSE.txt with Windows line endings"
    VERBATIM)

# The installer's texts from the project and the build-time settings (cmake/BuildSettings.cmake), as NSIS
# defines: "$" and the double quote escaped.
set(_settings_nsh "; Made by cmake/WindowsPackages.cmake.\n")
function(_bidtally_nsis_define name value)
    string(REPLACE "$" "$$" value "${value}")
    string(REPLACE "\"" "$\\\"" value "${value}")
    set(_settings_nsh "${_settings_nsh}!define ${name} \"${value}\"\n" PARENT_SCOPE)
endfunction()
# A web address as the uninstall entry's links want it: with its scheme.
function(_bidtally_url variable address)
    if(NOT address MATCHES "^[A-Za-z][A-Za-z0-9+.-]*:")
        set(address "https://${address}")
    endif()
    set(${variable} "${address}" PARENT_SCOPE)
endfunction()
_bidtally_url(_about "${BIDTALLY_COMPANY_WEB_ADDRESS}")
_bidtally_url(_help "${BIDTALLY_VORN_INFO_ADDRESS}")
get_target_property(_quit_event bidtally_app BIDTALLY_QUIT_EVENT)
_bidtally_nsis_define(VERSION "${PROJECT_VERSION}")
_bidtally_nsis_define(PUBLISHER "${BIDTALLY_COMPANY_NAME}")
# Apps & features: "Product information" (the maker's site), "Support link" (the page the Help menu names) and
# "Contact" (the address the status bar offers for comments).
_bidtally_nsis_define(URL_INFO_ABOUT "${_about}")
_bidtally_nsis_define(HELP_LINK "${_help}")
_bidtally_nsis_define(CONTACT "${BIDTALLY_AUTHOR_MAIL}")
_bidtally_nsis_define(QUIT_EVENT "Local\\${_quit_event}")
set(_settings ${_packaging}/bidtally-settings.nsh)
# The Welcome and Finish pages' picture at each scale (scripts/make-artwork.sh).
set(_wizard_pictures ${_windows}/wizard-96.bmp ${_windows}/wizard-120.bmp ${_windows}/wizard-144.bmp
    ${_windows}/wizard-192.bmp)
# Written only when it changes, so that an unchanged configuration does not make the installer again.
file(WRITE ${_settings}.new "${_settings_nsh}")
configure_file(${_settings}.new ${_settings} COPYONLY)

# What both ship, copied into the portable folder with the same permissions and the time of the commit
# (cmake/Reproducible.cmake), which the installer and the zip keep: the same commit makes the same packages.
set(_shipped ${_portable}/bidtally.exe ${_portable}/bidtally.com ${_portable}/LICENSE.txt)
set(_stamp)
if(BIDTALLY_SOURCE_DATE_EPOCH)
    set(_stamp COMMAND touch --no-dereference --date=@${BIDTALLY_SOURCE_DATE_EPOCH} ${_shipped})
endif()
add_custom_command(OUTPUT ${_shipped}
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:bidtally> ${_portable}/bidtally.exe
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:bidtally_console> ${_portable}/bidtally.com
    COMMAND ${CMAKE_COMMAND} -E copy ${_license} ${_portable}/LICENSE.txt
    COMMAND chmod 0755 ${_portable}/bidtally.exe ${_portable}/bidtally.com
    COMMAND chmod 0644 ${_portable}/LICENSE.txt
    ${_stamp}
    DEPENDS bidtally bidtally_console ${_license}
    VERBATIM)

# The installer keeps the times of the pictures it carries as well: copies of them with the commit's time.
set(_pictures ${_packaging}/pictures)
set(_shipped_pictures)
foreach(_picture ${_wizard_pictures})
    get_filename_component(_name ${_picture} NAME)
    list(APPEND _shipped_pictures ${_pictures}/${_name})
endforeach()
set(_picture_stamp)
if(BIDTALLY_SOURCE_DATE_EPOCH)
    set(_picture_stamp COMMAND touch --no-dereference --date=@${BIDTALLY_SOURCE_DATE_EPOCH} ${_shipped_pictures})
endif()
add_custom_command(OUTPUT ${_shipped_pictures}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_pictures}
    COMMAND ${CMAKE_COMMAND} -E copy ${_wizard_pictures} ${_pictures}
    COMMAND chmod 0644 ${_shipped_pictures}
    ${_picture_stamp}
    DEPENDS ${_wizard_pictures}
    VERBATIM)

add_custom_command(OUTPUT ${BIDTALLY_WINDOWS_SETUP}
    COMMAND ${BIDTALLY_MAKENSIS} -V2 -NOCD -DSETTINGS=${_settings} -DEXE=${_portable}/bidtally.exe
        -DCONSOLE_EXE=${_portable}/bidtally.com
        -DLICENSE=${_portable}/LICENSE.txt -DICON=${_windows}/bidtally.ico -DPICTURES=${_pictures}
        -DOUTFILE=${BIDTALLY_WINDOWS_SETUP} ${_windows}/bidtally.nsi
    # A program, as the linker's are.
    COMMAND chmod 0755 ${BIDTALLY_WINDOWS_SETUP}
    DEPENDS ${_shipped} ${_windows}/bidtally.nsi ${_windows}/bidtally.ico ${_shipped_pictures} ${_settings}
    COMMENT "Making the Windows installer ${BIDTALLY_WINDOWS_SETUP}"
    VERBATIM)
# zip -X: no owners and no extra time fields (a file's access and change times differ from build to build);
# the times it keeps are in local time, hence UTC.
add_custom_command(OUTPUT ${BIDTALLY_WINDOWS_ZIP}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${BIDTALLY_WINDOWS_ZIP}
    COMMAND ${CMAKE_COMMAND} -E env TZ=UTC ${BIDTALLY_ZIP} -q -X -D ${BIDTALLY_WINDOWS_ZIP} bidtally.exe bidtally.com
        LICENSE.txt
    WORKING_DIRECTORY ${_portable}
    DEPENDS ${_shipped}
    COMMENT "Making the portable zip ${BIDTALLY_WINDOWS_ZIP}"
    VERBATIM)
add_custom_target(windows_packages DEPENDS ${BIDTALLY_WINDOWS_SETUP} ${BIDTALLY_WINDOWS_ZIP})
