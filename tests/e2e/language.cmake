# The game started in German, Arabic, Japanese, Hindi and Thai (and Japanese without CJK fonts),
# read through the accessibility bus.
add_test(NAME e2e.language
         COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/language_test.py
                 ${PAIRLUME_PROGRAM} ${PAIRLUME_DATA_OUT})
set_tests_properties(e2e.language PROPERTIES LABELS e2e TIMEOUT 600)
