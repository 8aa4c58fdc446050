# The installed application and its Debian package (packaging/): the desktop entry and metainfo
# pass their validators, a moved install starts, and the package built with cpack holds the same
# files and runs once unpacked.
foreach(_check IN ITEMS validate relocated deb)
    add_test(NAME packaging.${_check}
             COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/packaging_test.py
                     ${_check} ${CMAKE_BINARY_DIR})
    set_tests_properties(packaging.${_check} PROPERTIES LABELS packaging TIMEOUT 300)
endforeach()
