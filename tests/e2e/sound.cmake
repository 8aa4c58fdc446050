# The game's sounds, heard through a private audio server whose output is recorded.
add_test(NAME e2e.sound
         COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/sound_game.py
                 ${PAIRLUME_PROGRAM} ${PAIRLUME_DATA_OUT})
set_tests_properties(e2e.sound PROPERTIES LABELS e2e TIMEOUT 180)
