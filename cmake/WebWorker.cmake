# Writes the page's service worker (cmake -P): its cache is named after the program's files, so that a new
# build replaces what an earlier one kept.
file(SHA256 "${WASM}" wasm_hash)
file(SHA256 "${JS}" js_hash)
string(SHA256 BIDTALLY_WEB_BUILD "${wasm_hash}${js_hash}")
string(SUBSTRING "${BIDTALLY_WEB_BUILD}" 0 16 BIDTALLY_WEB_BUILD)
configure_file("${INPUT}" "${OUTPUT}" @ONLY)
