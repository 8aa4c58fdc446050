# The installed application and its Debian package (packaging/, debian/): the desktop entry and
# metainfo pass their validators, a moved install starts, and the package that dpkg-buildpackage
# builds from debian/ holds the right files, runs once unpacked, satisfies lintian and carries
# every hardening protection. The package is built once, for the checks that need it.
foreach(_check IN ITEMS validate relocated build deb lintian hardening)
    add_test(NAME packaging.${_check}
             COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/packaging_test.py
                     ${_check} ${CMAKE_BINARY_DIR})
    set_tests_properties(packaging.${_check} PROPERTIES LABELS packaging TIMEOUT 300)
endforeach()
set_tests_properties(packaging.build PROPERTIES FIXTURES_SETUP debian_package TIMEOUT 1200)
set_tests_properties(packaging.deb packaging.lintian packaging.hardening PROPERTIES
                     FIXTURES_REQUIRED debian_package)
