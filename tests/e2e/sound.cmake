# The game's sounds, heard through a private sound server whose output is recorded: PulseAudio,
# and PipeWire with its PulseAudio service as a desktop runs it. Each starts an X server, a sound
# server and the program, so it runs beside no other test.
foreach(_server IN ITEMS pulseaudio pipewire)
    add_test(NAME e2e.sound.${_server}
             COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/sound_game.py
                     ${PAIRLUME_PROGRAM} ${PAIRLUME_DATA_OUT} ${_server})
    set_tests_properties(e2e.sound.${_server} PROPERTIES LABELS e2e TIMEOUT 240 RUN_SERIAL TRUE)
endforeach()
