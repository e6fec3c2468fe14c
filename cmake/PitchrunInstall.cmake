# What `make install` puts under the GNU directories besides the game and its resources: the menu
# entry, its icon, the AppStream metadata and a manual page made from --help.
set(PITCHRUN_APP_ID org.pitchrun.pitchrun)
install(FILES data/${PITCHRUN_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/${PITCHRUN_APP_ID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES data/${PITCHRUN_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

find_program(HELP2MAN help2man)
if(HELP2MAN)
  set(manpage ${CMAKE_BINARY_DIR}/pitchrun.6)
  add_custom_command(OUTPUT ${manpage}
    COMMAND ${HELP2MAN} --no-info --section=6 --name "a pitch invader, a full stadium and sixty stewards"
            --output ${manpage} $<TARGET_FILE:pitchrun>
    DEPENDS pitchrun
    COMMENT "Writing the manual page from --help")
  add_custom_target(manpage ALL DEPENDS ${manpage})
  install(FILES ${manpage} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
else()
  message(STATUS "help2man not found: no manual page")
endif()
