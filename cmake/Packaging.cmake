# A Debian package of what `cmake --install` puts under /usr: the simulator, the extension, the resources and
# the simulator's data. Its dependencies are computed from the binaries by dpkg-shlibdeps; only the fonts,
# which the binaries find through fontconfig rather than link, are named by hand.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME trivela)
set(CPACK_PACKAGE_VENDOR "The Trivela developers")
set(CPACK_PACKAGE_CONTACT "The Trivela developers <trivela@example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION "trivela-sim boots a simulated iPad with the Trivela extension loaded, runs\n\
scenarios on a virtual clock, draws screenshots and guided tours, and shows the device live on a local web\n\
page.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Our own libraries live in a private folder, found through the programs' run paths.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS "${CMAKE_BINARY_DIR}")
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${TRIVELA_FONT_PACKAGES}")
# Stripped: the debugging information would carry the build folder's paths.
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_IGNORE_FILES "/build.*/" "/\\\\.git/" "/node_modules/")
include(CPack)
