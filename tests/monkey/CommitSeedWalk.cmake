# Plays the monkey's walk with a seed taken from the commit under test: the first 16 hex digits of HEAD, read when
# the test runs (not when the build was configured), so that every commit walks a road no earlier commit walked.
#
#   cmake -DMONKEY=<tst_monkey> -DSOURCE_DIR=<source tree> [-DGIT=<git>] [-DEMULATOR=<runner>] -P CommitSeedWalk.cmake
#
# EMULATOR runs a test program built for another system (Wine for Windows).
#
# Without git, or in a source tree that is not a git checkout of its own (an unpacked source package), there is no
# commit to take a seed from: the script says so and prints the skip mark that CTest is told to look for.

set(skip "monkey: commit seed skipped")

if(NOT GIT)
    find_program(GIT git)
endif()
if(NOT GIT)
    message("${skip}: git is not installed (the default seed is played by tst_monkey)")
    return()
endif()

execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" rev-parse --show-toplevel HEAD
    RESULT_VARIABLE status OUTPUT_VARIABLE answer ERROR_VARIABLE problem
    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_STRIP_TRAILING_WHITESPACE)
if(NOT status EQUAL 0)
    string(STRIP "${problem}" problem)
    message("${skip}: ${SOURCE_DIR} is not a git checkout (${problem})")
    return()
endif()
string(REPLACE "\n" ";" answer "${answer}")
list(GET answer 0 toplevel)
list(GET answer 1 commit)
# A source package unpacked inside some other repository would otherwise take that repository's commit.
file(REAL_PATH "${toplevel}" toplevel)
file(REAL_PATH "${SOURCE_DIR}" source)
if(NOT toplevel STREQUAL source)
    message("${skip}: ${SOURCE_DIR} lies inside the git checkout ${toplevel}, which is not its own")
    return()
endif()
if(NOT commit MATCHES "^[0-9a-f]+$")
    message(FATAL_ERROR "monkey: git gave '${commit}' for HEAD")
endif()

string(SUBSTRING "${commit}" 0 16 digits)
set(ENV{BIDTALLY_MONKEY_SEED} "0x${digits}")
message("monkey: commit ${commit}, seed 0x${digits} (the walk prints it in decimal with its replay line)")
execute_process(COMMAND ${EMULATOR} "${MONKEY}" randomWalk RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "monkey: the walk of commit ${commit} failed (seed 0x${digits})")
endif()
