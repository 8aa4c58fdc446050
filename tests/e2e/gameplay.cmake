# A whole game played in the real window under Xvfb: real clicks and keys, faces recognised from
# screenshots, texts and states read through the accessibility bus.
add_test(NAME e2e.gameplay
         COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/gameplay_test.py
                 --program ${PAIRLUME_PROGRAM} --media ${PAIRLUME_DATA_OUT}
                 --maker-url ${PAIRLUME_MAKER_URL})
set_tests_properties(e2e.gameplay PROPERTIES LABELS e2e TIMEOUT 300)

# A running game paused and resumed with the P key, its clock read through the accessibility bus.
add_test(NAME e2e.pause
         COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/pause_test.py
                 ${PAIRLUME_PROGRAM} ${PAIRLUME_DATA_OUT})
set_tests_properties(e2e.pause PROPERTIES LABELS e2e TIMEOUT 120)
