# A whole game won by keyboard with the Orca screen reader, judged by what Orca speaks.
add_test(NAME e2e.screen_reader
         COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/screen_reader_test.py
                 --program ${PAIRLUME_PROGRAM})
set_tests_properties(e2e.screen_reader PROPERTIES LABELS e2e TIMEOUT 300)

# The blind player of that test, against a scripted game and screen reader that speak out of
# turn, and against a game that goes wrong.
add_test(NAME e2e.blind_player
         COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/blind_player_test.py)
set_tests_properties(e2e.blind_player PROPERTIES LABELS e2e TIMEOUT 120)
