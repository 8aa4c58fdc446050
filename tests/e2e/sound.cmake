# The game's sounds, heard through a private PulseAudio server whose output is recorded. It starts
# an X server, a sound server and the program, so it runs beside no other test.
# (sound_game.py also runs against PipeWire: ... pipewire; see the notes on its second victory
# sound before registering it here.)
add_test(NAME e2e.sound.pulseaudio
         COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/sound_game.py
                 ${PAIRLUME_PROGRAM} ${PAIRLUME_DATA_OUT} pulseaudio)
set_tests_properties(e2e.sound.pulseaudio PROPERTIES LABELS e2e TIMEOUT 240 RUN_SERIAL TRUE)
