# Settings for everything that is compiled, and the target `options` with those for our own code alone.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)

# Line tables are enough for a stack trace, and keep the static links fast.
set(CMAKE_C_FLAGS_DEBUG -g1)
set(CMAKE_CXX_FLAGS_DEBUG -g1)
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
    set(CMAKE_C_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
endif()

add_library(options INTERFACE)
target_include_directories(options INTERFACE ${PROJECT_SOURCE_DIR}/src)
target_compile_definitions(options INTERFACE WIN32_LEAN_AND_MEAN NOMINMAX WINVER=0x0601 _WIN32_WINNT=0x0601)
target_compile_options(options INTERFACE
    "$<$<COMPILE_LANGUAGE:CXX>:-Wall;-Wextra;-Wshadow;-Wnon-virtual-dtor;-Woverloaded-virtual;-Wsuggest-override>"
    "$<$<COMPILE_LANGUAGE:CXX>:-Wno-missing-field-initializers;-Werror;-fstack-protector-strong>")
target_link_options(options INTERFACE -static -fstack-protector-strong $<$<CONFIG:Release>:-s>)

if(RURIRU_CHECKED)
    target_compile_definitions(options INTERFACE _GLIBCXX_ASSERTIONS)
    target_compile_options(options INTERFACE
        "$<$<COMPILE_LANGUAGE:CXX>:-fsanitize=undefined;-fsanitize-undefined-trap-on-error>")
endif()
