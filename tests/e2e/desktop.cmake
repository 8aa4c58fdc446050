# The windows under real X11 window managers, as Debian's desktops run them: frame centring,
# stacking and activation of the two windows, no maximising, Return on a card, a wrapping name.
foreach(_wm IN ITEMS openbox xfwm4)
    add_test(NAME e2e.desktop.${_wm}
             COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/desktop_test.py --wm ${_wm}
                     --program ${PAIRLUME_PROGRAM} --media ${PAIRLUME_DATA_OUT})
    set_tests_properties(e2e.desktop.${_wm} PROPERTIES LABELS e2e TIMEOUT 180)
endforeach()
