# A whole game won by keyboard with the Orca screen reader, judged by what Orca speaks.
add_test(NAME e2e.screen_reader
         COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/screen_reader_test.py
                 --program ${PAIRLUME_PROGRAM})
set_tests_properties(e2e.screen_reader PROPERTIES LABELS e2e TIMEOUT 300)
