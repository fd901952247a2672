# Installation (cmake --install) and the Debian package (cpack -G DEB).
include(GNUInstallDirs)

set(PELLIX_APP_ID "example.pellixsms.PellixSMS")
set(_linux "${PROJECT_SOURCE_DIR}/packaging/linux")

install(TARGETS pellixsms RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The desktop files are a component of their own, so that a test can install
# them alone and validate them as installed; the package holds everything.
install(FILES "${_linux}/${PELLIX_APP_ID}.desktop"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT desktop-files)
install(FILES "${_linux}/${PELLIX_APP_ID}.metainfo.xml"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT desktop-files)
# The application icon is the logo mark of the UI resources.
install(FILES "${PROJECT_SOURCE_DIR}/src/ui/kit/resources/images/LogoIcon.svg"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME "${PELLIX_APP_ID}.svg" COMPONENT desktop-files)

set(CPACK_PACKAGE_NAME "pellixsms")
set(CPACK_PACKAGE_VENDOR "PellixSMS")
set(CPACK_PACKAGE_CONTACT "PellixSMS <support@pellixsms.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Customer portal of the PellixSMS bulk-SMS gateway")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "PellixSMS")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR "DEB")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "net")
set(CPACK_DEBIAN_PACKAGE_RELEASE "${PELLIX_BUILD_NUMBER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.pellixsms.example/")
# The shared libraries the program links, found with dpkg-shlibdeps (which
# PackageChecks.cmake requires).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PROJECT_CONFIG_FILE "${PROJECT_SOURCE_DIR}/cmake/PackageChecks.cmake")
# The interface font and fonts for Sinhala and Tamil message text.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-inter, fonts-lklug-sinhala, fonts-samyak-taml")
include(CPack)
