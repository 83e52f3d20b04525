# Provides EXPAT::EXPAT: an installed MinGW build when there is one, else one built from Debian's source package.

find_package(EXPAT QUIET)
if(EXPAT_FOUND)
    return()
endif()

set(expat_version 2.5.0)
set(expat_sha256 ab00ee05c7067fd10a35c5d2a4922ebba746ddd50ff83b79c828da17bbdf1757)
set(expat_archive ${PROJECT_SOURCE_DIR}/build/downloads/expat_${expat_version}.orig.tar.gz)

execute_process(
    COMMAND ${PROJECT_SOURCE_DIR}/scripts/lib/fetch-source expat ${expat_archive} ${expat_sha256}
    ERROR_VARIABLE fetch_error
    RESULT_VARIABLE fetch_status)
if(NOT fetch_status EQUAL 0)
    message(FATAL_ERROR "${fetch_error}")
endif()

include(FetchContent)
FetchContent_Declare(expat URL ${expat_archive} SOURCE_SUBDIR expat DOWNLOAD_EXTRACT_TIMESTAMP OFF SYSTEM)
foreach(feature BUILD_DOCS BUILD_EXAMPLES BUILD_PKGCONFIG BUILD_TESTS BUILD_TOOLS ENABLE_INSTALL SHARED_LIBS)
    set(EXPAT_${feature} OFF CACHE INTERNAL "")
endforeach()
FetchContent_MakeAvailable(expat)
add_library(EXPAT::EXPAT ALIAS expat)
