# SPDX-License-Identifier: GPL-3.0-or-later
# One program per source file: the tests and the benchmarks are each a folder of files
# that become programs the same way.
#
#   ovrinda_add_programs(PATTERN <glob> [PREFIX <target prefix>] LIBRARIES <libraries...>
#                        [COMPILE_OPTIONS <options...>]
#                        [PRECOMPILED_HEADERS <headers...> HEADERS_KEY <key>
#                         | REUSE_HEADERS_FROM <target>]
#                        [TEST_PREFIX <test name prefix> TIMEOUT <seconds>
#                         ENVIRONMENT <NAME=value...>])
#
# Each file matching PATTERN becomes the program PREFIX + its name without extension,
# linked with LIBRARIES and compiled with COMPILE_OPTIONS. PRECOMPILED_HEADERS are compiled
# once, by the first program made with that HEADERS_KEY (programs of one key must share
# their flags), and reused by the others; REUSE_HEADERS_FROM takes another target's. With
# TEST_PREFIX the program is also the test TEST_PREFIX + its name, stopped after TIMEOUT
# seconds and run with ENVIRONMENT.
function(ovrinda_add_programs)
    cmake_parse_arguments(PARSE_ARGV 0 ARG ""
                          "PATTERN;PREFIX;TEST_PREFIX;TIMEOUT;HEADERS_KEY;REUSE_HEADERS_FROM"
                          "LIBRARIES;ENVIRONMENT;COMPILE_OPTIONS;PRECOMPILED_HEADERS")
    file(GLOB sources CONFIGURE_DEPENDS ${ARG_PATTERN})
    foreach(source ${sources})
        get_filename_component(name ${source} NAME_WE)
        set(target ${ARG_PREFIX}${name})
        add_executable(${target} ${source})
        target_link_libraries(${target} PRIVATE ${ARG_LIBRARIES})
        target_compile_options(${target} PRIVATE ${ARG_COMPILE_OPTIONS})
        if(ARG_REUSE_HEADERS_FROM)
            target_precompile_headers(${target} REUSE_FROM ${ARG_REUSE_HEADERS_FROM})
        elseif(ARG_PRECOMPILED_HEADERS)
            get_property(headers_from GLOBAL PROPERTY ovrinda_headers_from_${ARG_HEADERS_KEY})
            if(headers_from)
                target_precompile_headers(${target} REUSE_FROM ${headers_from})
            else()
                target_precompile_headers(${target} PRIVATE ${ARG_PRECOMPILED_HEADERS})
                set_property(GLOBAL PROPERTY ovrinda_headers_from_${ARG_HEADERS_KEY} ${target})
            endif()
        endif()
        if(DEFINED ARG_TEST_PREFIX)
            add_test(NAME ${ARG_TEST_PREFIX}${name} COMMAND ${target})
            set_tests_properties(${ARG_TEST_PREFIX}${name} PROPERTIES
                TIMEOUT ${ARG_TIMEOUT}
                ENVIRONMENT "${ARG_ENVIRONMENT}")
        endif()
    endforeach()
endfunction()
