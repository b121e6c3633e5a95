// The web backend of StorageSync, and the web-only copy of the data folder it runs on
// (WebStorageSync::Request, also asked for by the window when the page is hidden).
#include "engine/io/WebStorageSync.h"

#include <emscripten/emscripten.h>

#include <string>

#include "engine/io/StorageSync.h"
#include "engine/util/Log.h"

extern "C" {
// Called from the page's script when a copy to IndexedDB failed: errno of the file system's
// error, -2 for a full quota, -1 for anything else.
EMSCRIPTEN_KEEPALIVE void quillby_storage_sync_failed(int code) {
    std::string reason = code == -2 ? "the browser's storage quota is full"
                         : code > 0 ? "file system error " + std::to_string(code)
                                    : "IndexedDB refused the write";
    Log::Error("DATA: [IndexedDB] the data folder cannot be kept in browser storage (" + reason +
               "); the next change tries again");
}
}

// clang-format off
// One copy (FS.syncfs) runs at a time; requests during it ask for one more after it.
EM_JS(void, quillby_request_data_sync, (), {
    var s = Module.quillbySync || (Module.quillbySync = {running: false, pending: false, count: 0, stamp: 0});
    if (s.running) { s.pending = true; return; }
    var run = function() {
        s.running = true;
        s.pending = false;
        FS.syncfs(false, function(error) {
            s.running = false;
            s.count++;
            if (error) _quillby_storage_sync_failed(error.errno > 0 ? error.errno : (error.name === 'QuotaExceededError' ? -2 : -1));
            if (s.pending) run();
        });
    };
    run();
});

// The copy compares each file's time stamp with the one stored: every commit gives its file a
// stamp later than any before, so two commits within one millisecond still count as a change.
EM_JS(void, quillby_stamp_file, (const char* path), {
    var s = Module.quillbySync || (Module.quillbySync = {running: false, pending: false, count: 0, stamp: 0});
    var stamp = Math.max(Date.now(), s.stamp + 1);
    s.stamp = stamp;
    try {
        FS.utime(UTF8ToString(path), stamp, stamp);
    } catch (e) {
        // A file that is gone has nothing to stamp; the copy still runs.
    }
});
// clang-format on

void WebStorageSync::Request() { quillby_request_data_sync(); }

// Rollback journal: WAL needs shared memory, which the browser's file system does not have.
const char* StorageSync::GetJournalMode() { return "DELETE"; }

void StorageSync::Committed(const std::string& path) {
    quillby_stamp_file(path.c_str());
    WebStorageSync::Request();
}
