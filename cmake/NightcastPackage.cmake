# The Debian package, made by CPack from the install rules (scripts/package.sh runs it). What goes into the
# control file beyond the computed parts comes from these settings; the defaults name no real place.
set(NIGHTCAST_PACKAGE_SECTION "science" CACHE STRING "The package's Debian section")
set(NIGHTCAST_PACKAGE_PRIORITY "optional" CACHE STRING "The package's Debian priority")
set(NIGHTCAST_PACKAGE_SUMMARY "astronomical observing forecast charts on the desktop" CACHE STRING
    "The package's one-line description")
set(NIGHTCAST_PACKAGE_DESCRIPTION
    "Nightcast Monitor downloads each observing site's forecast chart from a chart service and shows it in its own window with a colour key for cloud cover, transparency, seeing, wind, humidity and temperature. It refreshes the charts every 12 or 24 hours, picks sites by country and region or by your position, and copies a chart with or without its key. A desktop widget shows a chosen site's chart."
    CACHE STRING "The package's long description")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME nightcast-monitor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "${NIGHTCAST_DEVELOPER_NAME}")
set(CPACK_PACKAGE_CONTACT "${NIGHTCAST_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX "${CMAKE_INSTALL_PREFIX}")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY "${CMAKE_BINARY_DIR}/package")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${NIGHTCAST_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION "${NIGHTCAST_PACKAGE_SECTION}")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "${NIGHTCAST_PACKAGE_PRIORITY}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${NIGHTCAST_HOMEPAGE_URL}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${NIGHTCAST_PACKAGE_SUMMARY}")
# Debian wants the long description in lines of at most 80 characters.
string(REGEX REPLACE "[ \t\n]+" ";" words "${NIGHTCAST_PACKAGE_DESCRIPTION}")
set(wrapped "")
set(line "")
foreach(word IN LISTS words)
    string(LENGTH "${line} ${word}" length)
    if(line STREQUAL "")
        set(line "${word}")
    elseif(length GREATER 72)
        string(APPEND wrapped "${line}\n")
        set(line "${word}")
    else()
        string(APPEND line " ${word}")
    endif()
endforeach()
string(APPEND wrapped "${line}")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "${wrapped}")
# Depends comes from the libraries the programs link (libqt6svg6 among them, which also holds the SVG
# icon plugin). Recommends is what the programs use when it is there: the location plugins for "Use My
# Location", Qt's own translations for its standard buttons, and the Wayland platform plugin for a Wayland
# session. GeoClue is only suggested: it brings a system service stack (systemd, udev, ModemManager,
# wpa_supplicant, Avahi) that a machine without a desktop does not want, and "Use My Location" names it
# when it is missing; a position set in Settings works without it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libqt6positioning6-plugins, qt6-translations-l10n, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "geoclue-2.0")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
