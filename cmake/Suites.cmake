# Read by CTest. Each suite runs in a sandbox of its own, so suites share neither the keyboard focus nor the services
# and system folders of a Wine prefix, and can all run side by side.

set(scripts ${CMAKE_CURRENT_LIST_DIR}/../scripts/lib)

# The GoogleTest suites whose cases begin a line of one of the `sources`.
function(find_suites out sources)
    set(suites)
    foreach(source IN LISTS sources)
        file(STRINGS ${source} lines REGEX "^TEST(_F|_P)?\\(")
        list(TRANSFORM lines REPLACE "^[A-Z_]+\\(([A-Za-z0-9_]+).*" "\\1")
        list(APPEND suites ${lines})
    endforeach()
    list(REMOVE_DUPLICATES suites)
    set(${out} ${suites} PARENT_SCOPE)
endfunction()

# add_suites(<name> <program> <sources> <environment> <only>): `only` is a regular expression for the suites wanted.
function(add_suites name program sources environment only)
    set(cases "*")
    if(DEFINED ENV{RURIRU_TEST_CASES})
        set(cases "$ENV{RURIRU_TEST_CASES}")
    endif()

    find_suites(suites "${sources}")
    list(FILTER suites INCLUDE REGEX "${only}")

    foreach(suite IN LISTS suites)
        set(filter "${suite}.${cases}:*/${suite}.${cases}")
        add_test(${name}.${suite} ${scripts}/run-suite ${program} "--gtest_filter=${filter}")
        # scripts/lib/run-suite ends so when the filter lets none of the suite's cases through.
        set_tests_properties(${name}.${suite} PROPERTIES TIMEOUT 900 ENVIRONMENT "${environment}" SKIP_RETURN_CODE 77)
    endforeach()
endfunction()

# add_suite_check(<name> <program> <sources>): the test <name>.suites, which fails unless the suites found in the
# sources are the ones that the program lists.
function(add_suite_check name program sources)
    find_suites(suites "${sources}")
    add_test(${name}.suites ${scripts}/check-suites ${program} ${suites})
    set_tests_properties(${name}.suites PROPERTIES TIMEOUT 300)
endfunction()
