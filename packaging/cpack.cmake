# SPDX-License-Identifier: GPL-3.0-or-later
# Debian package of the game (cpack -G DEB in the build folder). Included from the top-level
# CMakeLists.txt, after every install rule, since CPack reads the whole project's install.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ovrinda)
set(CPACK_PACKAGE_VENDOR "Ovrinda developers")
set(CPACK_PACKAGE_CONTACT "Ovrinda developers <ovrinda@example.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://example.org/ovrinda")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
    "Ovrinda is a game of code-breaking with digits against the computer, in
Spanish with an English switch. Each side hides a number of 4, 5 or 6
different digits and both take turns guessing; every guess is scored with
Deaths (right digit, right place) and Wounds (right digit, wrong place).
Games are counted per number of digits in a small statistics file.")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# A package not made from a Debian source package still carries a Debian revision.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
# dpkg-deb's own default.
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# The same commit gives the same bytes: every time in the package is the last commit's
# (reproducible_package.cmake, read by cpack when it starts).
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/reproducible_package.cmake)
set(CPACK_OVRINDA_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Ovrinda developers <ovrinda@example.org>")
# dpkg-shlibdeps reads the libraries the program links (Qt 6 Widgets and its dependencies).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window layout was drawn for the metrics of Liberation Sans, which the program asks for.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation")
# Wayland without XWayland needs Qt's Wayland platform; the toolkit's buttons speak the
# desktop's language with Qt's translations.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, qt6-translations-l10n")

set(CPACK_SOURCE_GENERATOR TXZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build/" "/build-[^/]*/")

include(CPack)
