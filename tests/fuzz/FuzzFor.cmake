# Fuzzes one libFuzzer target for a while: the timed CTest test of each fuzz target (label fuzz-timed).
#   cmake -DFUZZER=<program> -DTARGET=<name> -DSEEDS=<committed seeds> -DDICT=<dictionary> -DBUILD=<build tree>
#         -P FuzzFor.cmake
# It runs for BIDTALLY_FUZZ_SECONDS seconds (read when the test runs; default 60). New inputs go to
# <build tree>/corpus/<name>/, never into the committed seeds, which are only read. An input that breaks a
# property or trips a sanitizer is saved under <build tree>/findings/<name>-... and fails the test; the whole
# log is <build tree>/fuzz-logs/<name>.log.
cmake_minimum_required(VERSION 3.25)

foreach(_argument FUZZER TARGET SEEDS DICT BUILD)
    if(NOT DEFINED ${_argument})
        message(FATAL_ERROR "FuzzFor.cmake: -D${_argument}=... is missing")
    endif()
endforeach()

set(_seconds 60)
if(DEFINED ENV{BIDTALLY_FUZZ_SECONDS} AND NOT "$ENV{BIDTALLY_FUZZ_SECONDS}" STREQUAL "")
    set(_seconds "$ENV{BIDTALLY_FUZZ_SECONDS}")
endif()
if(NOT _seconds MATCHES "^[0-9]+$" OR _seconds LESS 1)
    message(FATAL_ERROR "fuzz: BIDTALLY_FUZZ_SECONDS must be a whole number of seconds, 1 or more: '${_seconds}'")
endif()

set(_corpus ${BUILD}/corpus/${TARGET})
set(_findings ${BUILD}/findings)
set(_log ${BUILD}/fuzz-logs/${TARGET}.log)
file(MAKE_DIRECTORY ${_corpus} ${_findings} ${BUILD}/fuzz-logs)
# Only this run's findings stand under findings/.
file(GLOB _earlier ${_findings}/${TARGET}-*)
if(_earlier)
    file(REMOVE ${_earlier})
endif()

# libFuzzer stops by itself after -max_total_time; the time limit here only ends a fuzzer that would not.
math(EXPR _limit "${_seconds} + 120")
execute_process(
    COMMAND ${FUZZER} -max_total_time=${_seconds} -max_len=64 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
        -dict=${DICT} -artifact_prefix=${_findings}/${TARGET}- ${_corpus} ${SEEDS}
    OUTPUT_FILE ${_log}
    ERROR_FILE ${_log}
    RESULT_VARIABLE _status
    TIMEOUT ${_limit})

# Read line by line with a pattern each: the fuzzer's own lines may hold brackets and semicolons, which a CMake
# list of all the lines would not keep apart.
file(STRINGS ${_log} _runs REGEX "^stat::number_of_executed_units:")
file(STRINGS ${_log} _rate REGEX "^stat::average_exec_per_sec:")
foreach(_stat _runs _rate)
    if(${_stat})
        list(GET ${_stat} -1 ${_stat})
        string(REGEX REPLACE "^[^:]*::[^:]*: *" "" ${_stat} "${${_stat}}")
    else()
        set(${_stat} ?)
    endif()
endforeach()

if(_status STREQUAL "0")
    message("fuzz: ${TARGET} ok, ${_seconds} s: ${_runs} runs, ${_rate} exec/s; new inputs in ${_corpus}")
    return()
endif()
# What broke: a property's message and the detail under it (FuzzInput.h), the sanitizer's report, the input saved.
file(STRINGS ${_log} _report ENCODING UTF-8
    REGEX "PROPERTY BROKEN|^  [^ ]|^==[0-9]+==ERROR|^SUMMARY|Test unit written|^artifact_prefix")
list(JOIN _report "\n    " _report)
file(GLOB _saved ${_findings}/${TARGET}-*)
list(JOIN _saved "\n    " _saved)
message("fuzz: ${TARGET} FINDING (status ${_status}) after ${_runs} runs\n    ${_report}\n"
    "    saved: ${_saved}\n    full log: ${_log}")
message(FATAL_ERROR "fuzz: ${TARGET} found an input that fails")
