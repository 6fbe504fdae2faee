# `cmake --install` (make install PREFIX=...) lays the game out as a desktop program: the program
# in bin/, its data in share/knotwise/ (where the program looks from its own folder), the menu
# entry in share/applications/ and the icon in the hicolor theme. The desktop window's module goes
# to lib/knotwise/, where the program looks for it from its own folder (app/DesktopLoader.cpp).

install(TARGETS knotwise RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET knotwise-desktop)
  install(TARGETS knotwise-desktop LIBRARY DESTINATION lib/knotwise)
endif()
# The examples are the asset format's documentation, not the game's data.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${KNOTWISE_DATA_DIR}
        PATTERN examples EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/app/knotwise.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/assets/sprites/ui/icon.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps RENAME knotwise.png)
