# The game started in German, Arabic, Japanese, Hindi and Thai (and Japanese without CJK fonts),
# read through the accessibility bus.
add_test(NAME e2e.language
         COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/language_test.py
                 ${PAIRLUME_PROGRAM} ${PAIRLUME_DATA_OUT})
set_tests_properties(e2e.language PROPERTIES LABELS e2e TIMEOUT 600)

# A fault message in Arabic read through the accessibility bus: the picture's path and the
# system's reason each keep their own direction.
add_test(NAME e2e.language.paths
         COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/language_paths.py
                 ${PAIRLUME_PROGRAM} ${PAIRLUME_DATA_OUT})
set_tests_properties(e2e.language.paths PROPERTIES LABELS e2e TIMEOUT 180)
