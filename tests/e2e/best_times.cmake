# Best times end to end: a game won by clicks is in the Best Times window after a restart.
add_test(NAME e2e.best_times
         COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/best_times_test.py
                 --program ${PAIRLUME_PROGRAM} --media ${PAIRLUME_DATA_OUT})
set_tests_properties(e2e.best_times PROPERTIES LABELS e2e TIMEOUT 300)

# A game won and then ended by SIGTERM during its dance is on disk; SIGHUP and SIGINT close the
# game as Quit does.
add_test(NAME e2e.best_times_signals
         COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/best_times_signals_test.py
                 --program ${PAIRLUME_PROGRAM} --media ${PAIRLUME_DATA_OUT})
set_tests_properties(e2e.best_times_signals PROPERTIES LABELS e2e TIMEOUT 300)
