# Faults from outside the program: damaged settings, a kill in the middle of storing the name,
# damaged card pictures and sound files, no audio server. They run on the built program in a
# private Xvfb; all carry the label "robustness".

# Damaged settings files (random bytes, broken UTF-8, a NUL, a huge name), one after another in
# one X server: each time the window deals, the options dialog opens, Apply writes a clean file.
add_test(NAME robustness.settings
         COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/robustness_settings.py
                 ${PAIRLUME_PROGRAM} ${PAIRLUME_DATA_OUT})
set_tests_properties(robustness.settings PROPERTIES LABELS robustness TIMEOUT 300)

# The same damaged files through the window classes (tests/widget/SettingsFaultTest.cpp) join
# the label, keeping their own (set after them in tests/CMakeLists.txt); their names are known
# only once the test program has listed them.
set(_settings_labels ${CMAKE_CURRENT_BINARY_DIR}/robustness_settings_labels.cmake)
file(WRITE ${_settings_labels}
     "if(SettingsFaultTest_TESTS)\n"
     "    set_tests_properties(\${SettingsFaultTest_TESTS} PROPERTIES\n"
     "                         LABELS \"widget;quick;robustness\")\n"
     "endif()\n")
set_property(DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/.. APPEND PROPERTY TEST_INCLUDE_FILES
             ${_settings_labels})

# SIGKILL at random moments while names are stored, 300 times: a whole name is always stored.
add_test(NAME robustness.name_survives_kill
         COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/robustness_names.py
                 $<TARGET_FILE:pairlume-name-writer> 300)
set_tests_properties(robustness.name_survives_kill PROPERTIES LABELS robustness TIMEOUT 180)

# A damaged card picture: a message naming the file and the cause, exit status 1, and the main
# window never shown.
foreach(_case IN ITEMS missing unreadable empty truncated not-a-picture)
    add_test(NAME robustness.picture.${_case}
             COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/robustness_pictures.py
                     ${PAIRLUME_PROGRAM} ${PAIRLUME_DATA_OUT} ${_case})
    set_tests_properties(robustness.picture.${_case} PROPERTIES LABELS robustness TIMEOUT 120)
endforeach()

# Damaged sound files (one game with every kind of damage, each on its own file, while the whole
# files are still heard), and no audio server at all: a whole game plays, the next deal comes up,
# Quit ends the program with status 0, and nothing but the program's own one line is printed.
foreach(_case IN ITEMS damaged no-server)
    add_test(NAME robustness.sound.${_case}
             COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/robustness_sound.py
                     ${PAIRLUME_PROGRAM} ${PAIRLUME_DATA_OUT} ${_case})
    set_tests_properties(robustness.sound.${_case} PROPERTIES LABELS robustness TIMEOUT 240
                         RUN_SERIAL TRUE)
endforeach()
