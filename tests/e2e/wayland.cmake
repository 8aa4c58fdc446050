# On a Wayland compositor (weston, headless): natively when it is the only display, through X11
# when an X server is there too.
add_test(NAME e2e.wayland
         COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/wayland_test.py
                 --program ${PAIRLUME_PROGRAM} --media ${PAIRLUME_DATA_OUT})
set_tests_properties(e2e.wayland PROPERTIES LABELS e2e TIMEOUT 180)
