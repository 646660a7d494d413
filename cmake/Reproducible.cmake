# The shipped builds (Windows, the web page) are reproducible: built from the same commit in any folder, with
# any number of jobs and a Qt from any cache folder, every file they ship is the same to the byte, and none names
# a folder of the machine that built it.
#   - Compiled paths: the source and build folders are mapped to neutral names (__FILE__, debug information).
#   - Times: the resources (rcc) carry SOURCE_DATE_EPOCH as their files' time: the environment's, else the
#     commit's time; the linker writes no time stamp into a Windows program; the installer and the zip
#     (cmake/WindowsPackages.cmake) give their files that time as well.
# The Qts of scripts/build-windows.sh and scripts/build-web.sh are built the same way (scripts/qt-source.sh).
if(NOT (WIN32 OR EMSCRIPTEN))
    return()
endif()

add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=bidtally -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)
if(WIN32)
    add_link_options(-Wl,--no-insert-timestamp)
endif()

if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(_epoch "$ENV{SOURCE_DATE_EPOCH}")
else()
    find_package(Git QUIET)
    if(GIT_FOUND)
        execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
            WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE _epoch OUTPUT_STRIP_TRAILING_WHITESPACE
            ERROR_QUIET RESULT_VARIABLE _git_failed)
        if(_git_failed)
            unset(_epoch)
        endif()
    endif()
endif()
if(NOT _epoch MATCHES "^[0-9]+$")
    message(STATUS "No SOURCE_DATE_EPOCH and no git commit: the resources carry their files' times")
    return()
endif()
set(BIDTALLY_SOURCE_DATE_EPOCH ${_epoch} CACHE INTERNAL "The time the shipped files carry")
# Every custom command (rcc's among them) runs with it.
set_property(GLOBAL PROPERTY RULE_LAUNCH_CUSTOM "${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${_epoch}")
