# Installation and the Debian package (cpack -G DEB).

install(TARGETS marlo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET Marlo_Utility)
    install(TARGETS Marlo_Utility RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
# Debian looks for a package's documents under its package name, not the project's.
set(marlo_docdir ${CMAKE_INSTALL_DATADIR}/doc/marlo-utility)
install(FILES README.md DESTINATION ${marlo_docdir})

# Whoever builds the package signs it; the default names the project at an address lintian
# accepts as a mail host.
set(MARLO_PACKAGE_MAINTAINER "The Marlo_Utility developers <marlo-utility@example.org>"
    CACHE STRING "Maintainer of the Debian package: Name <address>")

# Debian's documentation files: the machine-readable copyright and a native package's changelog,
# compressed reproducibly (no name or time stamp in the gzip header).
set(marlo_changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog)
configure_file(${PROJECT_SOURCE_DIR}/resources/debian/changelog.in ${marlo_changelog} @ONLY)
add_custom_command(
    OUTPUT ${marlo_changelog}.gz
    COMMAND gzip -n -9 -c ${marlo_changelog} > ${marlo_changelog}.gz
    DEPENDS ${marlo_changelog}
    VERBATIM)
add_custom_target(marlo_changelog ALL DEPENDS ${marlo_changelog}.gz)
install(FILES ${marlo_changelog}.gz ${PROJECT_SOURCE_DIR}/resources/debian/copyright
        DESTINATION ${marlo_docdir})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME marlo-utility)
set(CPACK_PACKAGE_VENDOR "The Marlo_Utility developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Layout designer and configurator for the programmable POS keyboard")
# One string with its own line breaks: a CMake list here would leak ";" into the description.
# CPack puts the summary in front as the first line.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Place and size up to 60 keys on the keyboard's 181 x 69 mm touch surface,\n"
    "give each a printed legend, a key value and a beep, save and open .ckf\n"
    "layout files, write the layout into the keyboard over USB and read it\n"
    "back, and export the legend sheet as a bitmap.\n"
    "Includes the marlo command-line tool and a udev rule giving the seat user\n"
    "access to the keyboard.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${MARLO_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The package carries stripped programs; debug symbols stay in the build tree.
set(CPACK_STRIP_FILES ON)
# Runtime libraries come from the binaries' own links; the fonts make legends look as designed.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Fonts for the scripts legends are written in: DejaVu (Latin, Greek, Cyrillic, Hebrew, Arabic),
# FreeFont (Thai, Devanagari and other Indic scripts) and WenQuanYi Micro Hei (Chinese, Japanese
# kana, Korean), about 15 MB installed; the Noto families cover the same for about 130 MB and are
# taken instead where already installed.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "wx3.2-i18n, fonts-wine, fonts-dejavu-core, fonts-freefont-ttf | fonts-noto-core, fonts-wqy-microhei | fonts-noto-cjk, webp-pixbuf-loader")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/resources/debian/postinst)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
