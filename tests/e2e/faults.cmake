# Faults of the desktop around the program: no display to open, a settings file far too large
# to be one. Both carry the label "robustness" with the other fault tests.
add_test(NAME robustness.no_display
         COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/robustness_display.py
                 ${PAIRLUME_PROGRAM})
set_tests_properties(robustness.no_display PROPERTIES LABELS robustness TIMEOUT 120)

add_test(NAME robustness.huge_settings
         COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/robustness_huge_settings.py
                 ${PAIRLUME_PROGRAM} ${PAIRLUME_DATA_OUT})
set_tests_properties(robustness.huge_settings PROPERTIES LABELS robustness TIMEOUT 300)
