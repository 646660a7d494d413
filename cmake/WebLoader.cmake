# Writes the page's copy of Qt's loader (cmake -P): Qt's qtloader.js, but for two changes.
# - The loader asks whether the browser has WebGL four times before it fetches the program, and each question makes
#   a WebGL context, which costs a browser that draws without a graphics card tens of milliseconds: the page's copy
#   asks once and keeps the answer.
# - The loader runs the program's JavaScript (Emscripten's runtime: its script evaluated, the module set up, tens
#   of milliseconds of the page's main thread) only once the wasm has come in and been compiled too, though the
#   script comes in first: the page's copy runs it as soon as it is there, while the wasm still comes in, and the
#   runtime's instantiateWasm waits for the compiled wasm. The same steps, in the same order for the program.
file(READ "${INPUT}" loader)

function(replace_in_loader what with why)
    string(FIND "${loader}" "${what}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${INPUT} has no ${why} where the page expects it: see cmake/WebLoader.cmake")
    endif()
    string(REPLACE "${what}" "${with}" loader "${loader}")
    set(loader "${loader}" PARENT_SCOPE)
endfunction()

replace_in_loader("    function webGLSupported() {\n" [=[
    // The answer found once, and kept (Bidtally's page).
    var webGLFound = undefined;
    function webGLSupported() {
        if (webGLFound === undefined)
            webGLFound = findWebGL();
        return webGLFound;
    }

    function findWebGL() {
]=] "webGLSupported()")

replace_in_loader([=[
        // Wait for all resources ready
        Promise.all([emscriptenModuleSourcePromise, wasmModulePromise]).then(function(){
            completeLoadEmscriptenModule(applicationName, emscriptenModuleSource, wasmModule);
        }).catch(function(error) {
            handleError(error);
            // An error here is fatal, abort
            self.moduleConfig.onAbort(error)
        });
]=] [=[
        // The runtime is started as soon as its script is here; it waits for the wasm (Bidtally's page). A fault
        // in either is told once, as Qt's loader tells it.
        var onAbort = self.moduleConfig.onAbort;
        var failed = false;
        function fail(error) {
            if (failed)
                return;
            failed = true;
            handleError(error);
            // An error here is fatal, abort
            onAbort(error)
        }
        var wasmModuleReady = wasmModulePromise.then(function() {
            return wasmModule;
        });
        wasmModuleReady.catch(fail);
        emscriptenModuleSourcePromise.then(function(){
            completeLoadEmscriptenModule(applicationName, emscriptenModuleSource, wasmModuleReady);
        }).catch(fail);
]=] "wait for the program's resources")

replace_in_loader([=[
        self.moduleConfig.instantiateWasm = function(imports, successCallback) {
            WebAssembly.instantiate(wasmModule, imports).then(function(instance) {
                successCallback(instance, wasmModule);
            }, function(error) {
                handleError(error)
            });
            return {};
        };
]=] [=[
        self.moduleConfig.instantiateWasm = function(imports, successCallback) {
            // The compiled wasm, once it is there (Bidtally's page): a wasm that failed has been told of.
            wasmModuleReady.then(function(wasmModule) {
                WebAssembly.instantiate(wasmModule, imports).then(function(instance) {
                    successCallback(instance, wasmModule);
                }, function(error) {
                    handleError(error)
                });
            }, function() {});
            return {};
        };
]=] "instantiateWasm")
replace_in_loader("    function completeLoadEmscriptenModule(applicationName, emscriptenModuleSource, wasmModule) {\n"
    "    function completeLoadEmscriptenModule(applicationName, emscriptenModuleSource, wasmModuleReady) {\n"
    "completeLoadEmscriptenModule()")

file(WRITE "${OUTPUT}" "${loader}")
