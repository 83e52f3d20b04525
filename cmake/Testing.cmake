# GoogleTest, cross-built from the sources that Debian's package installs.
set(GOOGLETEST_SOURCES /usr/src/googletest CACHE PATH "The sources of GoogleTest")
set(INSTALL_GTEST OFF CACHE INTERNAL "")
set(gtest_disable_pthreads ON CACHE INTERNAL "")
add_subdirectory(${GOOGLETEST_SOURCES} googletest EXCLUDE_FROM_ALL SYSTEM)

# add_test_program(<name> SOURCES <file>... [USES <library>...] [NEEDS <target>...])
#
# The program <name>_tests, and one CTest test <name>.<suite> for each of its GoogleTest suites, which the test
# <name>.suites holds to the suites that the program lists. NEEDS names what the tests load at run time.
function(add_test_program name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;USES;NEEDS")
    set(target ${name}_tests)
    add_executable(${target} ${arg_SOURCES} $<TARGET_OBJECTS:test_main>)
    target_link_libraries(${target} PRIVATE test_support resources ${arg_USES})
    if(arg_NEEDS)
        add_dependencies(${target} ${arg_NEEDS})
    endif()

    add_test_run(${name} ${name})
    test_sources(sources ${name})
    add_suites_script(${name}_check "add_suite_check(${name} [[$<TARGET_FILE:${target}>]] [[${sources}]])")
endfunction()

# add_test_run(<name> <program> [ENVIRONMENT <variable>=<value>...] [SUITES <regular expression>])
#
# Runs a test program's suites, or some of them, once more under another name.
function(add_test_run name program)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "SUITES" "ENVIRONMENT")
    test_sources(sources ${program})
    set(arguments "[[$<TARGET_FILE:${program}_tests>]] [[${sources}]] [[${arg_ENVIRONMENT}]] [[^${arg_SUITES}]]")
    add_suites_script(${name} "add_suites(${name} ${arguments})")
endfunction()

# The C++ sources of the test program <program>_tests, with their full paths.
function(test_sources out program)
    get_target_property(sources ${program}_tests SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    list(TRANSFORM sources PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
    set(${out} ${sources} PARENT_SCOPE)
endfunction()

# Has CTest run `call`, a function of cmake/Suites.cmake, whenever it reads the tests: a new suite in the sources
# needs no new configuration.
function(add_suites_script name call)
    set(script ${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake)
    file(GENERATE OUTPUT ${script} CONTENT "
        include([[${PROJECT_SOURCE_DIR}/cmake/Suites.cmake]])
        ${call}\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()
