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
    Log::Error("STORAGE: [IndexedDB] copying the data folder failed (" + reason +
               "); the next commit tries again");
}
}

// The copy to IndexedDB (FS.syncfs) compares each file's time stamp with the one stored: every
// commit gives the file a stamp later than any before, so two commits in one millisecond still
// count as a change. One copy runs at a time; commits during it ask for one more.
EM_JS(void, quillby_storage_sync, (const char* path), {
    var state = Module.quillbyStorageSync || (Module.quillbyStorageSync = {isRunning: false, isQueued: false, stamp: 0});
    try {
        var stamp = Math.max(Date.now(), state.stamp + 1);
        state.stamp = stamp;
        FS.utime(UTF8ToString(path), stamp, stamp);
    } catch (e) {
        // A file that is gone by now has nothing to stamp; the copy still runs.
    }
    if (state.isRunning) {
        state.isQueued = true;
        return;
    }
    var run = function() {
        state.isRunning = true;
        state.isQueued = false;
        FS.syncfs(false, function(error) {
            state.isRunning = false;
            if (error) {
                var code = error.errno > 0 ? error.errno : (error.name === 'QuotaExceededError' ? -2 : -1);
                _quillby_storage_sync_failed(code);
            }
            if (state.isQueued) run();
        });
    };
    run();
});

// Rollback journal: WAL needs shared memory, which the browser's file system does not have.
const char* StorageSync::GetJournalMode() { return "DELETE"; }

void StorageSync::Committed(const std::string& path) { quillby_storage_sync(path.c_str()); }
