# The system tests and the packaging checks drive outside tools (an X server, xdotool, ImageMagick, the
# validators of the desktop files, ...). Where one is missing, their tests are left out with a message, so that
# the build configures anywhere; the CI presets set BIDTALLY_REQUIRE_TEST_TOOLS, so that a CI run cannot go
# green without them: there the configuration stops and names what is missing.
option(BIDTALLY_REQUIRE_TEST_TOOLS
    "Stop the configuration when a tool of the system tests or the packaging checks is missing" OFF)

# The Python that runs the tests written in Python beside the program: the system tests (pyatspi), the clipboard
# test on an X server and the Windows checks (pefile). Debian's own, which has those modules as packages.
set(BIDTALLY_SYSTEM_PYTHON /usr/bin/python3 CACHE FILEPATH
    "Python with pyatspi and pefile for the system tests and the Windows checks")

# bidtally_find_test_tools(<result-var> <what>
#                          [PROGRAMS <program>=<debian-package>...]
#                          [FILES <absolute-path>=<debian-package>...]
#                          [PYTHON <interpreter> MODULES <module>=<debian-package>...]
#                          [MISSING <description>...])
#   Sets <result-var> to TRUE in the caller when every tool is there. Otherwise the tests of <what> are left out
#   (<result-var> FALSE) with a message naming each missing tool and the Debian package that has it, or the
#   configuration stops with that message when BIDTALLY_REQUIRE_TEST_TOOLS is on. MISSING takes tools that the
#   caller found missing by itself.
function(bidtally_find_test_tools result what)
    cmake_parse_arguments(ARG "" "PYTHON" "PROGRAMS;FILES;MODULES;MISSING" ${ARGN})
    set(missing ${ARG_MISSING})
    foreach(entry IN LISTS ARG_PROGRAMS)
        string(REGEX REPLACE "=.*" "" program "${entry}")
        string(REGEX REPLACE "^[^=]*=" "" package "${entry}")
        find_program(BIDTALLY_TOOL_${program} ${program})
        if(NOT BIDTALLY_TOOL_${program})
            list(APPEND missing "${program} (Debian package ${package})")
        endif()
    endforeach()
    foreach(entry IN LISTS ARG_FILES)
        string(REGEX REPLACE "=.*" "" file "${entry}")
        string(REGEX REPLACE "^[^=]*=" "" package "${entry}")
        if(NOT EXISTS ${file})
            list(APPEND missing "${file} (Debian package ${package})")
        endif()
    endforeach()
    foreach(entry IN LISTS ARG_MODULES)
        string(REGEX REPLACE "=.*" "" module "${entry}")
        string(REGEX REPLACE "^[^=]*=" "" package "${entry}")
        set(found FALSE)
        if(ARG_PYTHON AND EXISTS ${ARG_PYTHON})
            execute_process(COMMAND ${ARG_PYTHON} -c "import ${module}" RESULT_VARIABLE status OUTPUT_QUIET
                ERROR_QUIET)
            if(status EQUAL 0)
                set(found TRUE)
            endif()
        endif()
        if(NOT found)
            list(APPEND missing "the Python module ${module} for ${ARG_PYTHON} (Debian package ${package})")
        endif()
    endforeach()

    if(NOT missing)
        set(${result} TRUE PARENT_SCOPE)
        return()
    endif()
    list(JOIN missing "\n  " listed)
    if(BIDTALLY_REQUIRE_TEST_TOOLS)
        message(FATAL_ERROR "The ${what} need, and BIDTALLY_REQUIRE_TEST_TOOLS requires:\n  ${listed}\n"
            "scripts/bootstrap.sh installs them (scripts/packages.txt).")
    endif()
    message(STATUS "The ${what} are left out; missing:\n  ${listed}")
    set(${result} FALSE PARENT_SCOPE)
endfunction()
