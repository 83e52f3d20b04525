# Read by CTest. Each suite runs in a sandbox of its own, so suites share neither the keyboard focus nor the services
# and system folders of a Wine prefix, and can all run side by side.

set(run_suite ${CMAKE_CURRENT_LIST_DIR}/../scripts/lib/run-suite)

# add_suites(<name> <program> <sources> <environment> <only>): `only` is a regular expression for the suites wanted.
function(add_suites name program sources environment only)
    set(cases "*")
    if(DEFINED ENV{RURIRU_TEST_CASES})
        set(cases "$ENV{RURIRU_TEST_CASES}")
    endif()

    set(suites)
    foreach(source IN LISTS sources)
        file(STRINGS ${source} lines REGEX "^TEST(_F|_P)?\\(")
        list(TRANSFORM lines REPLACE "^[A-Z_]+\\(([A-Za-z0-9_]+).*" "\\1")
        list(APPEND suites ${lines})
    endforeach()
    list(REMOVE_DUPLICATES suites)
    list(FILTER suites INCLUDE REGEX "${only}")

    foreach(suite IN LISTS suites)
        add_test(${name}.${suite} ${run_suite} ${program} "--gtest_filter=${suite}.${cases}:*/${suite}.${cases}")
        set_tests_properties(${name}.${suite} PROPERTIES TIMEOUT 900 ENVIRONMENT "${environment}")
    endforeach()
endfunction()
