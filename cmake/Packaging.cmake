# Installing the tutor as a desktop program. The .deb is built from debian/
# with dpkg-buildpackage (`make package`), which runs this installation.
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

# The manual page, with the build's version and contact data. gzip -9n
# compresses the most and leaves out the time stamp and the file name, so the
# same sources give the same bytes.
configure_file(${PROJECT_SOURCE_DIR}/packaging/keytutor.1.in ${PROJECT_BINARY_DIR}/packaging/keytutor.1 @ONLY)
execute_process(COMMAND gzip -9n -c ${PROJECT_BINARY_DIR}/packaging/keytutor.1
                OUTPUT_FILE ${PROJECT_BINARY_DIR}/packaging/keytutor.1.gz COMMAND_ERROR_IS_FATAL ANY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/keytutor.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The changelog and the copyright file are debian/'s (the package is built
# from there with dpkg-buildpackage: `make package`), where debhelper
# installs them. A plain `cmake --install` installs them too, with the
# build's contact data in place of the defaults debian/ names.
file(STRINGS ${PROJECT_SOURCE_DIR}/debian/changelog keytutor_changelog_head LIMIT_COUNT 1)
string(REGEX MATCH "\\(([^)]*)\\)" keytutor_changelog_version "${keytutor_changelog_head}")
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "debian/changelog's latest entry is version ${CMAKE_MATCH_1}, the project's ${PROJECT_VERSION}")
endif()
option(KEYTUTOR_INSTALL_DEBIAN_DOCS "Install debian/'s changelog and copyright file (debhelper does in a package build)" ON)
if(KEYTUTOR_INSTALL_DEBIAN_DOCS)
    foreach(doc changelog copyright)
        file(READ ${PROJECT_SOURCE_DIR}/debian/${doc} text)
        string(REPLACE "键韵开发组 <tutor@example.org>" "${KEYTUTOR_AUTHOR} <${KEYTUTOR_EMAIL}>" text "${text}")
        string(REPLACE "键韵开发组" "${KEYTUTOR_AUTHOR}" text "${text}")
        string(REPLACE "www.example.org" "${KEYTUTOR_WEB_ADDRESS}" text "${text}")
        file(WRITE ${PROJECT_BINARY_DIR}/packaging/${doc} "${text}")
    endforeach()
    execute_process(COMMAND gzip -9n -c ${PROJECT_BINARY_DIR}/packaging/changelog
                    OUTPUT_FILE ${PROJECT_BINARY_DIR}/packaging/changelog.gz COMMAND_ERROR_IS_FATAL ANY)
    install(FILES ${PROJECT_BINARY_DIR}/packaging/copyright ${PROJECT_BINARY_DIR}/packaging/changelog.gz
            DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()
