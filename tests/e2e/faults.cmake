# Faults of the desktop around the program: no display to open (or no platform plugin for it),
# a settings file far too large to be one. Both carry the label "robustness" with the other
# fault tests.
add_test(NAME robustness.no_display
         COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/robustness_display.py
                 ${PAIRLUME_PROGRAM} ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS})
set_tests_properties(robustness.no_display PROPERTIES LABELS robustness TIMEOUT 120)

add_test(NAME robustness.huge_settings
         COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/robustness_huge_settings.py
                 ${PAIRLUME_PROGRAM} ${PAIRLUME_DATA_OUT})
set_tests_properties(robustness.huge_settings PROPERTIES LABELS robustness TIMEOUT 300)

# A minute of random clicks, keys and text on the sanitizer build, its seed printed for replay.
if(PAIRLUME_SANITIZE)
    add_test(NAME soak.random_input
             COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/soak_random_input.py
                     ${PAIRLUME_PROGRAM} ${PAIRLUME_DATA_OUT} 60)
    set_tests_properties(soak.random_input PROPERTIES LABELS soak TIMEOUT 600)
endif()
