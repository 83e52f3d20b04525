# GoogleTest, cross-built from the sources that Debian's package installs.
set(GOOGLETEST_SOURCES /usr/src/googletest CACHE PATH "The sources of GoogleTest")
set(INSTALL_GTEST OFF CACHE INTERNAL "")
set(gtest_disable_pthreads ON CACHE INTERNAL "")
add_subdirectory(${GOOGLETEST_SOURCES} googletest EXCLUDE_FROM_ALL SYSTEM)

# add_test_program(<name> SOURCES <file>... [USES <library>...] [NEEDS <target>...])
#
# The program <name>_tests, and one CTest test <name>.<suite> for each of its GoogleTest suites. NEEDS names what the
# tests load at run time.
function(add_test_program name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;USES;NEEDS")
    set(target ${name}_tests)
    add_executable(${target} ${arg_SOURCES} $<TARGET_OBJECTS:test_main>)
    target_link_libraries(${target} PRIVATE test_support resources ${arg_USES})
    if(arg_NEEDS)
        add_dependencies(${target} ${arg_NEEDS})
    endif()

    add_test_run(${name} ${name})
endfunction()

# add_test_run(<name> <program> [ENVIRONMENT <variable>=<value>...] [SUITES <regular expression>])
#
# Runs a test program's suites, or some of them, once more under another name.
function(add_test_run name program)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "SUITES" "ENVIRONMENT")
    get_target_property(sources ${program}_tests SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    list(TRANSFORM sources PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)

    set(script ${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake)
    file(GENERATE OUTPUT ${script} CONTENT "
        include([[${PROJECT_SOURCE_DIR}/cmake/Suites.cmake]])
        add_suites(${name} [[$<TARGET_FILE:${program}_tests>]] [[${sources}]] [[${arg_ENVIRONMENT}]] [[^${arg_SUITES}]])\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()
