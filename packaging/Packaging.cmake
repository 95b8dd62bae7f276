# Installation and the Debian package: the program, its desktop entry, AppStream
# metadata, icons and manual page, and the copyright and changelog files a Debian
# package carries. The package's library dependencies are read from the program by
# dpkg-shlibdeps; Qt's platform plugins come with the Qt GUI library's package.
# Included from the top-level CMakeLists.txt, which sets SRX_APP_ID.

include(GNUInstallDirs)
set(SRX_PACKAGE srx8t-settings)
set(SRX_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/${SRX_PACKAGE})

install(TARGETS srx8t-settings RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES packaging/${SRX_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/${SRX_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY resources/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES packaging/copyright DESTINATION ${SRX_DOC_DIR})

# The manual page and the changelog go compressed, as Debian wants them: gzip at its
# best, without a name or time stamp, so that every build makes the same bytes.
function(srx_gzip source output)
  set(copy ${CMAKE_CURRENT_BINARY_DIR}/packaging/${output})
  add_custom_command(
    OUTPUT ${copy}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/${source} ${copy}
    COMMAND gzip -9nf ${copy}
    DEPENDS ${source}
    COMMENT "Compressing ${source}"
    VERBATIM)
endfunction()
srx_gzip(packaging/srx8t-settings.1 srx8t-settings.1)
srx_gzip(packaging/changelog changelog)
add_custom_target(packaging_files ALL
  DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/packaging/srx8t-settings.1.gz
          ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog.gz)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/packaging/srx8t-settings.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# A package whose version has no Debian revision is native: its changelog is changelog.gz.
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog.gz DESTINATION ${SRX_DOC_DIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${SRX_PACKAGE})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Kelmory")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "settings program for the SRX-8T serial interface card")
# Paragraphs wrapped to fit an 80-column terminal; CPack indents them as Debian wants.
# Read here, as CPack would escape the text of a description file for XML.
file(READ packaging/description.txt CPACK_DEBIAN_PACKAGE_DESCRIPTION)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS packaging/description.txt)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Kelmory Support <support@kelmory.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The Wayland platform plugin, for sessions that have no X display.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
include(CPack)
