# Writes the page's copy of Qt's loader (cmake -P): Qt's qtloader.js, but for one change. The loader asks
# whether the browser has WebGL four times before it fetches the program, and each question makes a WebGL
# context, which costs a browser that draws without a graphics card tens of milliseconds: the page's copy asks
# once and keeps the answer.
file(READ "${INPUT}" loader)
set(asked "    function webGLSupported() {\n")
set(kept [=[
    // The answer found once, and kept (Bidtally's page).
    var webGLFound = undefined;
    function webGLSupported() {
        if (webGLFound === undefined)
            webGLFound = findWebGL();
        return webGLFound;
    }

    function findWebGL() {
]=])
string(FIND "${loader}" "${asked}" at)
if(at EQUAL -1)
    message(FATAL_ERROR "${INPUT} has no webGLSupported() where the page expects it: see cmake/WebLoader.cmake")
endif()
string(REPLACE "${asked}" "${kept}" loader "${loader}")
file(WRITE "${OUTPUT}" "${loader}")
