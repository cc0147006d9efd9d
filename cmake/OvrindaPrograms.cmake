# One program per source file: the tests and the benchmarks are each a folder of files
# that become programs the same way.
#
#   ovrinda_add_programs(PATTERN <glob> [PREFIX <target prefix>] LIBRARIES <libraries...>
#                        [TEST_PREFIX <test name prefix> TIMEOUT <seconds>
#                         ENVIRONMENT <NAME=value...>])
#
# Each file matching PATTERN becomes the program PREFIX + its name without extension,
# linked with LIBRARIES. With TEST_PREFIX it is also the test TEST_PREFIX + that name,
# stopped after TIMEOUT seconds and run with ENVIRONMENT.
function(ovrinda_add_programs)
    cmake_parse_arguments(PARSE_ARGV 0 ARG "" "PATTERN;PREFIX;TEST_PREFIX;TIMEOUT"
                          "LIBRARIES;ENVIRONMENT")
    file(GLOB sources CONFIGURE_DEPENDS ${ARG_PATTERN})
    foreach(source ${sources})
        get_filename_component(name ${source} NAME_WE)
        set(target ${ARG_PREFIX}${name})
        add_executable(${target} ${source})
        target_link_libraries(${target} PRIVATE ${ARG_LIBRARIES})
        if(DEFINED ARG_TEST_PREFIX)
            add_test(NAME ${ARG_TEST_PREFIX}${name} COMMAND ${target})
            set_tests_properties(${ARG_TEST_PREFIX}${name} PROPERTIES
                TIMEOUT ${ARG_TIMEOUT}
                ENVIRONMENT "${ARG_ENVIRONMENT}")
        endif()
    endforeach()
endfunction()
