# `cmake --install BUILD --prefix PREFIX` lays the app out as a desktop program:
#   PREFIX/bin/quran_reader
#   PREFIX/share/quran-reader/resources/ the generated resources (the file server's tree stays out)
#   PREFIX/share/applications/, share/icons/hicolor/, share/metainfo/   menu entry, icon, AppStream
#   PREFIX/share/doc/quran-reader/       README and the data and font licences
# The program finds its resources at ../share/quran-reader/resources from where it is installed.
include(GNUInstallDirs)
# In a folder of its own: installed with the prefix ~/.local it sits beside, not among, the
# user's own data (settings, downloads, recitation) in ~/.local/share/quran-reader.
set(QR_INSTALL_DATA_DIR "${CMAKE_INSTALL_DATADIR}/quran-reader/resources")

install(TARGETS quran_reader RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(DIRECTORY "${QR_RESOURCE_ROOT}/" DESTINATION "${QR_INSTALL_DATA_DIR}"
        PATTERN "fileserver" EXCLUDE)
install(FILES "${CMAKE_SOURCE_DIR}/resources/desktop/${QR_APP_ID}.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${CMAKE_SOURCE_DIR}/resources/desktop/${QR_APP_ID}.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(DIRECTORY "${QR_ICON_ROOT}/" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor")
install(FILES "${CMAKE_SOURCE_DIR}/README.md" "${CMAKE_SOURCE_DIR}/resources/desktop/copyright"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/quran-reader")
