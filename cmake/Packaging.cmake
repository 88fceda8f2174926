# Installing the tutor as a desktop program, and packing it as a .deb.
#
# The binary is installed by app/CMakeLists.txt; this file adds what a desktop
# needs to list and launch it: the desktop entry, the icon in the hicolor
# theme and the AppStream metainfo; and the manual page, the copyright file
# and the changelog. The application id is also the desktop
# file's name; app/main.cpp passes it to QApplication::setDesktopFileName so
# that a Wayland compositor matches the window to its entry.
include(GNUInstallDirs)

set(KEYTUTOR_APP_ID "org.example.keytutor")

install(FILES ${PROJECT_SOURCE_DIR}/packaging/${KEYTUTOR_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The icon at every hicolor size a desktop looks for, and scalable.
foreach(size 16 22 24 32 48 64 128 256)
    if(size EQUAL 32)
        set(icon icon.png)
    else()
        set(icon icon-${size}.png)
    endif()
    install(FILES ${PROJECT_SOURCE_DIR}/assets/${icon}
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME keytutor.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/assets/icon.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME keytutor.svg)

# The metainfo names the maker and the version, both settings of the build.
configure_file(${PROJECT_SOURCE_DIR}/packaging/${KEYTUTOR_APP_ID}.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/packaging/${KEYTUTOR_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/${KEYTUTOR_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# What a Debian package carries beside the program: the manual page, the
# changelog (native style: the package is its own upstream) and the
# copyright file in the machine-readable format, each with the build's
# version and contact data. gzip -9n compresses the most and leaves out the
# time stamp and the file name, so the same sources give the same package.
configure_file(${PROJECT_SOURCE_DIR}/packaging/copyright.in ${PROJECT_BINARY_DIR}/packaging/copyright @ONLY)
foreach(page keytutor.1 changelog)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/${page}.in ${PROJECT_BINARY_DIR}/packaging/${page} @ONLY)
    execute_process(COMMAND gzip -9n -c ${PROJECT_BINARY_DIR}/packaging/${page}
                    OUTPUT_FILE ${PROJECT_BINARY_DIR}/packaging/${page}.gz COMMAND_ERROR_IS_FATAL ANY)
endforeach()
install(FILES ${PROJECT_BINARY_DIR}/packaging/keytutor.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The package's file dates are the sources' (SourceDate.cmake's
# SOURCE_DATE_EPOCH, which CPack's archives honour), not the time of the
# build: two builds of the same sources give the same .deb.
file(WRITE ${PROJECT_BINARY_DIR}/packaging/CPackProjectConfig.cmake
     "if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})\n"
     "    set(ENV{SOURCE_DATE_EPOCH} \"${KEYTUTOR_SOURCE_DATE_EPOCH}\")\n"
     "endif()\n")
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/packaging/CPackProjectConfig.cmake)
install(FILES ${PROJECT_BINARY_DIR}/packaging/copyright ${PROJECT_BINARY_DIR}/packaging/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The .deb. Its library dependencies are read from the binary by
# dpkg-shlibdeps; what the program loads by name at run time (the Chinese
# fonts it substitutes for SimSun and KaiTi, the sans font, the rows'
# monospace Latin, the bell sound)
# is added by hand. Build it from a Release tree: `make package`.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "keytutor")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "${KEYTUTOR_AUTHOR}")
set(CPACK_PACKAGE_CONTACT "${KEYTUTOR_AUTHOR} <${KEYTUTOR_EMAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "touch-typing tutor with key drills and typing tests")
# Debian wraps the long description below 80 columns.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Key Tutor (键韵V3.0) teaches the touch-typing fingering of the PC\n"
       "keyboard: eight guided key drills with the next key lit up on a keyboard\n"
       "picture, a free practice sheet, eight timed typing tests that count\n"
       "errors and report the speed, and a chart of which finger strikes which\n"
       "key. Its interface is in Chinese.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "keytutor")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "education")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://${KEYTUTOR_WEB_ADDRESS}/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libcanberra0 by name: the program opens it at the first beep (dlopen), so
# dpkg-shlibdeps does not see it among the linked libraries.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libcanberra0, fonts-arphic-uming, fonts-arphic-ukai, fonts-dejavu-core, fonts-inconsolata, sound-theme-freedesktop, qt6-translations-l10n")
# The bell through PulseAudio or PipeWire, and Qt's Wayland platform for a
# Wayland session (without it Qt runs through XWayland).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libcanberra-pulse, qt6-wayland")
include(CPack)
