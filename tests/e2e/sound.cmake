# The game's sounds, heard through a private sound server whose output is recorded: PulseAudio,
# and PipeWire with its PulseAudio service as a desktop runs it. Each starts an X server, a sound
# server and the program, so it runs beside no other test.
foreach(_server IN ITEMS pulseaudio pipewire)
    add_test(NAME e2e.sound.${_server}
             COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/sound_game.py
                     ${PAIRLUME_PROGRAM} ${PAIRLUME_DATA_OUT} ${_server})
    set_tests_properties(e2e.sound.${_server} PROPERTIES LABELS e2e TIMEOUT 240 RUN_SERIAL TRUE)
endforeach()

# The sound server misbehaving under a running game (tests/e2e/sound_faults.py): stopped and
# started again in the middle of a game on both servers; the game's stream killed, then its sink
# removed and the stream killed again, in one game; hung at start-up, during 200 new games and
# at Quit: the window never waits, the game finds the server again by itself, memory stays
# bounded, nothing stale plays and Quit ends the program.
foreach(_case IN ITEMS restart outages)
    foreach(_server IN ITEMS pulseaudio pipewire)
        add_test(NAME robustness.sound.${_case}.${_server}
                 COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/sound_faults.py
                         ${PAIRLUME_PROGRAM} ${PAIRLUME_DATA_OUT} ${_case} ${_server})
        set_tests_properties(robustness.sound.${_case}.${_server} PROPERTIES LABELS robustness
                             TIMEOUT 300 RUN_SERIAL TRUE)
    endforeach()
endforeach()
foreach(_case IN ITEMS hung-start hung-play hung-quit)
    add_test(NAME robustness.sound.${_case}
             COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/sound_faults.py
                     ${PAIRLUME_PROGRAM} ${PAIRLUME_DATA_OUT} ${_case} pulseaudio)
    set_tests_properties(robustness.sound.${_case} PROPERTIES LABELS robustness TIMEOUT 300
                         RUN_SERIAL TRUE)
endforeach()

# The File menu's Sounds switch (tests/e2e/sound_switch.py): off lets go of the game's stream and
# silences a pair, the choice is kept for the next start, and on again the next pair is heard.
foreach(_server IN ITEMS pulseaudio pipewire)
    add_test(NAME e2e.sound.switch.${_server}
             COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/sound_switch.py
                     ${PAIRLUME_PROGRAM} ${PAIRLUME_DATA_OUT} ${_server})
    set_tests_properties(e2e.sound.switch.${_server} PROPERTIES LABELS e2e TIMEOUT 240
                         RUN_SERIAL TRUE)
endforeach()
