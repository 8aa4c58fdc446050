# The windows under real X11 window managers (Openbox, Xfwm4, KWin), as Debian's desktops run
# them: frame centring, stacking and activation of the two windows, no maximising, Return on a
# card, a wrapping name.
foreach(_wm IN ITEMS openbox xfwm4 kwin)
    add_test(NAME e2e.desktop.${_wm}
             COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/desktop_test.py --wm ${_wm}
                     --program ${PAIRLUME_PROGRAM} --media ${PAIRLUME_DATA_OUT})
    set_tests_properties(e2e.desktop.${_wm} PROPERTIES LABELS e2e TIMEOUT 180)
endforeach()

# A window larger than the screen keeps its title bar and menu on it, with a window manager
# and without one.
foreach(_wm IN ITEMS none openbox)
    add_test(NAME e2e.desktop.oversized.${_wm}
             COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/desktop_oversized.py --wm ${_wm}
                     --program ${PAIRLUME_PROGRAM})
    set_tests_properties(e2e.desktop.oversized.${_wm} PROPERTIES LABELS e2e TIMEOUT 120)
endforeach()

# A window manager killed without cleaning up: no frame extents asked of it.
add_test(NAME e2e.desktop.stale_wm
         COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/desktop_stale_wm.py
                 --program ${PAIRLUME_PROGRAM})
set_tests_properties(e2e.desktop.stale_wm PROPERTIES LABELS e2e TIMEOUT 120)

# The window on the second screen of a two-screen display, framed and centred by that screen's
# window manager, with and without another on the first screen.
foreach(_wm IN ITEMS none openbox)
    add_test(NAME e2e.desktop.two_screens.${_wm}
             COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/desktop_two_screens.py
                     --screen0-wm ${_wm} --program ${PAIRLUME_PROGRAM})
    set_tests_properties(e2e.desktop.two_screens.${_wm} PROPERTIES LABELS e2e TIMEOUT 120)
endforeach()
