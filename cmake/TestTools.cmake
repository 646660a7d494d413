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

# The tests written in Python that drive the real program from outside (tests/system, tests/windows, tests/web)
# stand on one driver package, tests/driver/bidtally_driver, and take the program's identity from the build's
# generated/build_info.json.
set(BIDTALLY_PYTHON_DRIVER ${PROJECT_SOURCE_DIR}/tests/driver)

# bidtally_add_python_test(<name> MODULE <file.py> [CASE <Class.method>] [PROGRAM <path>] [LABELS <label>...]
#                          [TIMEOUT <seconds>] [ENV <VARIABLE=value>...])
#   One unittest scenario as a CTest test: `python3 -m unittest -v <module>[.<Class.method>]`, the whole module
#   when CASE is not given, run in the caller's build folder by BIDTALLY_SYSTEM_PYTHON. The module's folder and the
#   driver package are on PYTHONPATH; BIDTALLY_BUILD_INFO names build_info.json and BIDTALLY_PROGRAM the program
#   (PROGRAM, or the bidtally target's file); ENV adds variables. TIMEOUT is 120 s unless given. A run that finds
#   no test fails.
function(bidtally_add_python_test name)
    cmake_parse_arguments(ARG "" "MODULE;CASE;PROGRAM;TIMEOUT" "LABELS;ENV" ${ARGN})
    if(NOT ARG_MODULE)
        message(FATAL_ERROR "bidtally_add_python_test(${name}): MODULE is missing")
    endif()
    get_filename_component(_file ${ARG_MODULE} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    if(NOT EXISTS ${_file})
        message(FATAL_ERROR "bidtally_add_python_test(${name}): no module ${_file}")
    endif()
    get_filename_component(_module ${_file} NAME_WE)
    get_filename_component(_folder ${_file} DIRECTORY)
    set(_id ${_module})
    if(ARG_CASE)
        set(_id ${_module}.${ARG_CASE})
    endif()
    if(NOT ARG_PROGRAM AND TARGET bidtally)
        set(ARG_PROGRAM $<TARGET_FILE:bidtally>)
    endif()
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 120)
    endif()
    add_test(NAME ${name} COMMAND ${BIDTALLY_SYSTEM_PYTHON} -m unittest -v ${_id}
             WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set(_env "LANG=C.UTF-8" "LC_ALL=C.UTF-8" "LANGUAGE=en" "PYTHONDONTWRITEBYTECODE=1"
        "PYTHONPATH=${BIDTALLY_PYTHON_DRIVER}:${_folder}" "BIDTALLY_BUILD_INFO=${BIDTALLY_BUILD_INFO_JSON}")
    if(ARG_PROGRAM)
        list(APPEND _env "BIDTALLY_PROGRAM=${ARG_PROGRAM}")
    endif()
    list(APPEND _env ${ARG_ENV})
    set_property(TEST ${name} PROPERTY ENVIRONMENT ${_env})
    set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT} FAIL_REGULAR_EXPRESSION "Ran 0 tests")
    if(ARG_LABELS)
        set_property(TEST ${name} PROPERTY LABELS ${ARG_LABELS})
    endif()
endfunction()

# bidtally_add_python_scenarios(<prefix> MODULE <file.py> [CLASS <class> [IN <name>=<test-case class>...]]
#                               [PROGRAM, LABELS, TIMEOUT and ENV as for bidtally_add_python_test])
#   Every test method of the module's classes as a CTest test of its own, named <prefix>.<method without its
#   "test_">, so that a failure names its scenario and `ctest -j` runs them side by side. CLASS takes the methods
#   of that class alone. IN makes that class a mix-in whose methods each test case class named runs: every
#   scenario is a test in each, <prefix>.<name>.<scenario>, run as <test-case class>.<method>. The methods are read
#   from the module's source when configuring (tests/driver/list_tests.py: nothing is imported), and configuring
#   runs again when the module changes.
function(bidtally_add_python_scenarios prefix)
    cmake_parse_arguments(ARG "" "MODULE;CLASS;PROGRAM;TIMEOUT" "IN;LABELS;ENV" ${ARGN})
    if(ARG_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "bidtally_add_python_scenarios(${prefix}): unknown arguments ${ARG_UNPARSED_ARGUMENTS}")
    endif()
    if(ARG_IN AND NOT ARG_CLASS)
        message(FATAL_ERROR "bidtally_add_python_scenarios(${prefix}): IN names the test cases of a CLASS")
    endif()
    set(_options "")
    foreach(_keyword PROGRAM TIMEOUT LABELS ENV)
        if(DEFINED ARG_${_keyword})
            list(APPEND _options ${_keyword} ${ARG_${_keyword}})
        endif()
    endforeach()
    get_filename_component(_file ${ARG_MODULE} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_file})
    execute_process(COMMAND ${BIDTALLY_SYSTEM_PYTHON} ${BIDTALLY_PYTHON_DRIVER}/list_tests.py ${_file}
                    OUTPUT_VARIABLE _ids ERROR_VARIABLE _error RESULT_VARIABLE _status
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT _status EQUAL 0)
        message(FATAL_ERROR "bidtally_add_python_scenarios(${prefix}): cannot list the tests of ${_file}: ${_error}")
    endif()
    string(REPLACE "\n" ";" _ids "${_ids}")
    set(_names "")
    foreach(_id IN LISTS _ids)
        string(REGEX REPLACE "\\..*$" "" _class "${_id}")
        if(ARG_CLASS AND NOT _class STREQUAL ARG_CLASS)
            continue()
        endif()
        string(REGEX REPLACE "^.*\\.test_?" "" _scenario "${_id}")
        if(_scenario IN_LIST _names)
            message(FATAL_ERROR "${_file}: two test methods make the scenario ${prefix}.${_scenario}")
        endif()
        list(APPEND _names ${_scenario})
        if(NOT ARG_IN)
            bidtally_add_python_test(${prefix}.${_scenario} MODULE ${_file} CASE ${_id} ${_options})
        endif()
        foreach(_case IN LISTS ARG_IN)
            string(REGEX REPLACE "=.*$" "" _name "${_case}")
            string(REGEX REPLACE "^[^=]*=" "" _case_class "${_case}")
            string(REGEX REPLACE "^[^.]*\\." "" _method "${_id}")
            bidtally_add_python_test(${prefix}.${_name}.${_scenario} MODULE ${_file} CASE ${_case_class}.${_method}
                ${_options})
        endforeach()
    endforeach()
    if(NOT _names)
        message(FATAL_ERROR "bidtally_add_python_scenarios(${prefix}): ${_file} has no test methods in ${ARG_CLASS}")
    endif()
endfunction()
