# cmake --install <build> --prefix <P>: the program in P/bin, its read-only files (language files, report
# layouts, the serial-port texts' catalogue) in P/share/kardilon, where Programmdaten::Verzeichnis finds
# them, the recorder's udev rule, and the desktop entry with its icon.
include(GNUInstallDirs)

if(TARGET KardilonWin)
  install(TARGETS KardilonWin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  set(_kw_daten ${CMAKE_INSTALL_DATADIR}/kardilon)
  install(FILES
      ${CMAKE_SOURCE_DIR}/app/lang/Language.txt
      ${CMAKE_SOURCE_DIR}/app/lang/ENGLISH.TXT
      ${CMAKE_SOURCE_DIR}/app/lang/DEUTSCH.TXT
      ${CMAKE_SOURCE_DIR}/reports/layouts/Ausdruck.rav
      ${CMAKE_SOURCE_DIR}/reports/layouts/AusdruckMitOxi.rav
      ${CMAKE_SOURCE_DIR}/reports/layouts/AusdruckNurOxi.rav
    DESTINATION ${_kw_daten})
  # compiled by platform/serial into the build's locale directory
  install(FILES ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/locale/de/LC_MESSAGES/cport.mo
    DESTINATION ${_kw_daten}/locale/de/LC_MESSAGES)
  # udev reads rules from <prefix>/lib/udev/rules.d for /usr (a package); /usr/local needs a copy to /etc
  install(FILES ${CMAKE_SOURCE_DIR}/platform/hid/70-kardilon-rekorder.rules DESTINATION lib/udev/rules.d)
  install(FILES ${CMAKE_SOURCE_DIR}/app/desktop/kardilonwin.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${CMAKE_SOURCE_DIR}/app/desktop/kardilonwin.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endif()
