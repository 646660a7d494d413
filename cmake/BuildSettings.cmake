# Contact texts and addresses compiled into the program. Override any of them at configure time, e.g.
#   cmake --preset dev -DBIDTALLY_AUTHOR_MAIL=me@example.net
set(BIDTALLY_AUTHOR_MAIL "bidtally@example.org" CACHE STRING "Author's e-mail address (status bar, About)")
set(BIDTALLY_COMPANY_NAME "Bidtally Makers" CACHE STRING "Maker's name (splash credit line, status bar)")
set(BIDTALLY_COMPANY_WEB_ADDRESS "www.example.org" CACHE STRING "Maker's web address (splash, status bar)")
set(BIDTALLY_ZONE_NICKNAME "BidtallyZone" CACHE STRING "Author's nickname on the Zone game site")
set(BIDTALLY_YAHOO_NICKNAME "BidtallyYahoo" CACHE STRING "Author's nickname on the Yahoo game site")
set(BIDTALLY_GAME_SITES_INVITATION
    "Do you play on the Zone (zone.example.org) or on Yahoo (games.example.com)?  If so, look me up!"
    CACHE STRING "Invitation text of the About dialog")
set(BIDTALLY_VORN_INFO_ADDRESS "https://www.example.org/vorn-duruvi/" CACHE STRING
    "Web address of the Vorn Duruvi information page")

# The program's identity, besides the project's name, version and description (project() in CMakeLists.txt).
# The application id names the desktop entry, the metainfo and the icons in resources/ (their file names carry
# it, so a new id means renaming them), the program gives it to the window system, and the Windows manifest names
# the program's assembly after it. It lives in the cache too, where a tool outside the build finds it in
# CMakeCache.txt.
set(BIDTALLY_APP_ID org.example.Bidtally CACHE INTERNAL "Application id (reverse domain name)")
# The version block's file and product version text: the major number, a full stop and the minor number in two
# digits (1.1.0 reads "1.01").
string(LENGTH "${PROJECT_VERSION_MINOR}" _minor_digits)
if(_minor_digits LESS 2)
    set(BIDTALLY_FILE_VERSION_TEXT "${PROJECT_VERSION_MAJOR}.0${PROJECT_VERSION_MINOR}")
else()
    set(BIDTALLY_FILE_VERSION_TEXT "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}")
endif()

configure_file(${CMAKE_CURRENT_LIST_DIR}/BuildInfo.h.in ${CMAKE_BINARY_DIR}/generated/BuildInfo.h @ONLY)
# The generated header's folder, for the libraries whose sources include BuildInfo.h (app/ and shell/) and for
# the tests that compile such a source into themselves.
add_library(bidtally_build_info INTERFACE)
target_include_directories(bidtally_build_info INTERFACE ${CMAKE_BINARY_DIR}/generated)

# The same identity for the tests written in Python (they take it from here, never from a copy): a JSON object
# in generated/build_info.json, which the Python tests find through BIDTALLY_BUILD_INFO.
function(_bidtally_json_string variable value)
    string(REPLACE "\\" "\\\\" value "${value}")
    string(REPLACE "\"" "\\\"" value "${value}")
    string(REPLACE "\n" "\\n" value "${value}")
    string(REPLACE "\t" "\\t" value "${value}")
    set(${variable} "\"${value}\"" PARENT_SCOPE)
endfunction()
set(_json_name "${PROJECT_NAME}")
set(_json_version "${PROJECT_VERSION}")
set(_json_description "${PROJECT_DESCRIPTION}")
set(_json_version_text "Version ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}")
set(_json_file_version_text "${BIDTALLY_FILE_VERSION_TEXT}")
set(_json_app_id "${BIDTALLY_APP_ID}")
set(_json_author_mail "${BIDTALLY_AUTHOR_MAIL}")
set(_json_company_name "${BIDTALLY_COMPANY_NAME}")
set(_json_company_web_address "${BIDTALLY_COMPANY_WEB_ADDRESS}")
set(_json_zone_nickname "${BIDTALLY_ZONE_NICKNAME}")
set(_json_yahoo_nickname "${BIDTALLY_YAHOO_NICKNAME}")
set(_json_game_sites_invitation "${BIDTALLY_GAME_SITES_INVITATION}")
set(_json_vorn_info_address "${BIDTALLY_VORN_INFO_ADDRESS}")
set(_json_hand_lines "${PROJECT_SOURCE_DIR}/tests/catalogue/hand-lines.txt")
set(_build_info "")
foreach(_key name version description version_text file_version_text app_id author_mail company_name
        company_web_address zone_nickname yahoo_nickname game_sites_invitation vorn_info_address hand_lines)
    _bidtally_json_string(_value "${_json_${_key}}")
    if(_build_info)
        string(APPEND _build_info ",\n")
    endif()
    string(APPEND _build_info "  \"${_key}\": ${_value}")
endforeach()
set(BIDTALLY_BUILD_INFO_JSON ${CMAKE_BINARY_DIR}/generated/build_info.json)
# Written only when it changes.
file(WRITE ${BIDTALLY_BUILD_INFO_JSON}.new "{\n${_build_info}\n}\n")
configure_file(${BIDTALLY_BUILD_INFO_JSON}.new ${BIDTALLY_BUILD_INFO_JSON} COPYONLY)

# The Windows resource script and the manifest it embeds, made on every platform: the packaging checks compile
# the resource script with MinGW's windres on Linux too. In the resource script's texts a quote is written twice
# and a backslash escaped.
set(BIDTALLY_WINDOWS_ICON ${PROJECT_SOURCE_DIR}/resources/windows/bidtally.ico)
string(REPLACE "\\" "\\\\" BIDTALLY_RC_COMPANY_NAME "${BIDTALLY_COMPANY_NAME}")
string(REPLACE "\"" "\"\"" BIDTALLY_RC_COMPANY_NAME "${BIDTALLY_RC_COMPANY_NAME}")
set(BIDTALLY_WINDOWS_RC ${CMAKE_BINARY_DIR}/generated/windows/bidtally.rc)
set(BIDTALLY_WINDOWS_MANIFEST ${CMAKE_BINARY_DIR}/generated/windows/bidtally.manifest)
configure_file(${PROJECT_SOURCE_DIR}/resources/windows/bidtally.rc.in ${BIDTALLY_WINDOWS_RC} @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/resources/windows/bidtally.manifest.in ${BIDTALLY_WINDOWS_MANIFEST} @ONLY)
