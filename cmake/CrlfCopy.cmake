# Copies a text file with Windows line endings (CR LF), whatever endings it had:
#   cmake -DINPUT=LICENSE -DOUTPUT=LICENSE.txt -P CrlfCopy.cmake
# Windows' own editors and viewers (Notepad before Windows 10 1809, the installer's licence page) show a file
# with bare LF endings as one long line.
if(NOT INPUT OR NOT OUTPUT)
    message(FATAL_ERROR "CrlfCopy.cmake: give -DINPUT=FILE -DOUTPUT=FILE")
endif()
file(READ "${INPUT}" _text)
string(REPLACE "\r\n" "\n" _text "${_text}")
string(REPLACE "\n" "\r\n" _text "${_text}")
file(WRITE "${OUTPUT}.new" "${_text}")
file(RENAME "${OUTPUT}.new" "${OUTPUT}")
