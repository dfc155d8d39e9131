# Installation and the Debian package (cpack -G DEB).

install(TARGETS marlo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET Marlo_Utility)
    install(TARGETS Marlo_Utility RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME marlo-utility)
set(CPACK_PACKAGE_VENDOR "Quorvin")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Layout designer and configurator for the programmable POS keyboard")
set(CPACK_PACKAGE_DESCRIPTION
    "Place and size up to 60 keys on the keyboard's 181 x 69 mm touch surface, give each a\n"
    "printed legend, a key value and a beep, save and open .ckf layout files, write the layout\n"
    "into the keyboard over USB and read it back, and export the legend sheet as a bitmap.\n"
    "Includes the marlo command-line tool and a udev rule giving the seat user access.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Marlo_Utility developers <marlo-utility@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Runtime libraries come from the binaries' own links; the fonts make legends look as designed.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wine, fonts-dejavu-core, webp-pixbuf-loader")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/resources/debian/postinst)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
