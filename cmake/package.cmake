# The Debian package of the desktop game, made by CPack from the install rules
# (scripts/package builds it into build/package/).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dedovid)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "dedovid maintainers <maintainers@dedovid.example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "xiangqi (Chinese chess) against the computer")
# Lines of at most 80 characters.
set(CPACK_PACKAGE_DESCRIPTION "A game of xiangqi, Chinese chess, in a portrait window: against \
the\ncomputer at one of four levels, two players on one device, or one of 103\nendgame puzzles.")
# The libraries the program links, found by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
