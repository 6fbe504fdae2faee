# `cmake --install` (make install PREFIX=...) lays the game out as a desktop program: the program
# in bin/, its data in share/knotwise/ (where the program looks from its own folder), the menu
# entry in share/applications/ and the icon in the hicolor theme.

install(TARGETS knotwise RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The examples are the asset format's documentation, not the game's data.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${KNOTWISE_DATA_DIR}
        PATTERN examples EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/app/knotwise.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/assets/sprites/ui/icon.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps RENAME knotwise.png)
