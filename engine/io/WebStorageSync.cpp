#include "engine/io/WebStorageSync.h"

#include <emscripten.h>

// clang-format off
EM_JS(void, quillby_request_data_sync, (), {
    var s = Module.quillbySync || (Module.quillbySync = {running: false, pending: false, count: 0});
    if (s.running) { s.pending = true; return; }
    var run = function() {
        s.running = true;
        s.pending = false;
        FS.syncfs(false, function(error) {
            s.running = false;
            s.count++;
            if (error) console.error('DATA: the data folder cannot be kept in browser storage: ' + error);
            if (s.pending) run();
        });
    };
    run();
});
// clang-format on

void WebStorageSync::Request() { quillby_request_data_sync(); }
