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

configure_file(${CMAKE_CURRENT_LIST_DIR}/BuildInfo.h.in ${CMAKE_BINARY_DIR}/generated/BuildInfo.h @ONLY)
