# add_layer(<name> SOURCES <file>... [USES <library>...])
#
# One folder of src/ as a static library. USES names the folders it may include, and the system libraries it calls.
function(add_layer name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;USES")
    add_library(${name} STATIC ${arg_SOURCES})
    target_link_libraries(${name} PUBLIC options ${arg_USES})
endfunction()
