# The C++ sources (src/, tests/, bench/) keep the committed clang-format style (.clang-format): the CTest test
# `format` (label format) checks them, the target `format` formats them in place:
#   ctest --preset ci -L format
#   cmake --build --preset ci --target format
# The style is that of clang-format 14: where it is missing (or only another version is there, which would set
# some constructs differently), the test is skipped with a message and the target stops with it. The files are
# listed when the test or the target runs, so a new file needs no second configuration.
#
# Included by the top-level CMakeLists.txt; the test and the target run this file again as a script:
#   cmake -DCLANG_FORMAT=<program or empty> -DSOURCE_DIR=<tree> -DMODE=check|fix -P ClangFormat.cmake

if(CMAKE_SCRIPT_MODE_FILE)
    if(NOT CLANG_FORMAT)
        if(MODE STREQUAL "fix")
            message(FATAL_ERROR "format: cannot format, clang-format 14 is not installed (Debian package clang-format)")
        endif()
        # The test's SKIP_REGULAR_EXPRESSION marks it skipped on this line.
        message("format: skipped, clang-format 14 is not installed (Debian package clang-format)")
        return()
    endif()
    set(_sources "")
    foreach(_folder src tests bench)
        file(GLOB_RECURSE _found RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${_folder}/*.cpp ${SOURCE_DIR}/${_folder}/*.h)
        list(APPEND _sources ${_found})
    endforeach()
    list(SORT _sources)
    list(LENGTH _sources _count)
    if(MODE STREQUAL "fix")
        execute_process(COMMAND ${CLANG_FORMAT} -i ${_sources} WORKING_DIRECTORY ${SOURCE_DIR}
            RESULT_VARIABLE _status)
        if(NOT _status STREQUAL "0")
            message(FATAL_ERROR "format: ${CLANG_FORMAT} failed (${_status})")
        endif()
        message("format: formatted ${_count} files")
        return()
    endif()
    execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${_sources} WORKING_DIRECTORY ${SOURCE_DIR}
        RESULT_VARIABLE _status)
    if(NOT _status STREQUAL "0")
        message(FATAL_ERROR "format: the files above need formatting: cmake --build <build dir> --target format")
    endif()
    message("format: ${_count} files keep the style")
    return()
endif()

# clang-format 14, under its versioned name or the plain one.
function(_bidtally_clang_format_14 result candidate)
    execute_process(COMMAND ${candidate} --version OUTPUT_VARIABLE _version ERROR_QUIET RESULT_VARIABLE _status)
    if(NOT _status STREQUAL "0" OR NOT _version MATCHES "version 14\\.")
        set(${result} FALSE PARENT_SCOPE)
    endif()
endfunction()
find_program(BIDTALLY_CLANG_FORMAT NAMES clang-format-14 clang-format VALIDATOR _bidtally_clang_format_14
    DOC "clang-format 14, which the format test and target run")
if(BIDTALLY_CLANG_FORMAT)
    set(_clang_format ${BIDTALLY_CLANG_FORMAT})
else()
    set(_clang_format "")
    message(STATUS "The format test is skipped and the format target stops: clang-format 14 is not installed "
        "(Debian package clang-format)")
endif()

add_custom_target(format
    COMMAND ${CMAKE_COMMAND} -DCLANG_FORMAT=${_clang_format} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DMODE=fix
        -P ${CMAKE_CURRENT_LIST_FILE}
    COMMENT "Formatting the C++ sources with clang-format 14"
    VERBATIM)
if(BUILD_TESTING)
    add_test(NAME format
        COMMAND ${CMAKE_COMMAND} -DCLANG_FORMAT=${_clang_format} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DMODE=check
            -P ${CMAKE_CURRENT_LIST_FILE})
    set_tests_properties(format PROPERTIES LABELS format TIMEOUT 300
        SKIP_REGULAR_EXPRESSION "format: skipped, clang-format 14 is not installed")
endif()
