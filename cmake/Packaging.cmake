# Debian package made from the install rules: run `cpack -G DEB` in the build folder. It is named
# bidtally_<version>_<arch>.deb and its library dependencies come from dpkg-shlibdeps.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/bidtally RENAME copyright)
if(UNIX)
    # Section 6, with the other games and game companions; plain roff, so it needs no tool to build.
    install(FILES ${PROJECT_SOURCE_DIR}/docs/bidtally.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endif()

set(CPACK_PACKAGE_NAME bidtally)
set(CPACK_PACKAGE_VENDOR example.org)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The Bidtally developers <bidtally@example.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL ${PROJECT_HOMEPAGE_URL})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}: Vorn Duruvi hand lists and score sheet")
set(CPACK_PACKAGE_DESCRIPTION
    "Bidtally is a small companion for players of Vorn Duruvi, a four-player, two-team variant of spades. It lists\
 the hands of the variant's five versions and copies a hand's directions to the clipboard, and it keeps a\
 two-team score sheet whose standings it copies to the clipboard for pasting into a game room's chat.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The X11 platform plugin and the GIF reader that Qt loads at run time come with libqt6gui6, which
# dpkg-shlibdeps finds. The free fonts stand in for MS Sans Serif and Arial with the same metrics.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2")

include(CPack)
