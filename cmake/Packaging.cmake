# What a distribution's package carries besides the program and its desktop files (resources/): the licence as
# the package's copyright file, and the manual page. The Debian package is built from debian/ with
# dpkg-buildpackage, which runs these install rules.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/bidtally RENAME copyright)
if(UNIX)
    # Section 6, with the other games and game companions; plain roff, so it needs no tool to build.
    install(FILES ${PROJECT_SOURCE_DIR}/docs/bidtally.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endif()
