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

    list(TRANSFORM arg_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
    set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}.cmake)
    file(GENERATE OUTPUT ${script} CONTENT "
        include([[${PROJECT_SOURCE_DIR}/cmake/Suites.cmake]])
        add_suites(${name} [[$<TARGET_FILE:${target}>]] [[${arg_SOURCES}]])\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()
