#pragma once
// What the preferences store needs of the file system its file lives on, one implementation per
// target: NullStorageSync.cpp on the desktop and phones (a real file system: WAL, and SQLite's
// own syncs make a commit durable), WebStorageSync.cpp in the browser (the data folder is an
// in-memory file system mirrored to IndexedDB: the rollback journal, as WAL needs shared memory,
// and a copy to IndexedDB after every commit).
#include <string>

class StorageSync {
public:
    // The SQLite journal mode for a store in the data folder ("WAL", "DELETE").
    static const char* GetJournalMode();
    // Called after every commit to the file at path; makes it reach lasting storage. Never
    // blocks: in the browser the copy runs in the background, one at a time, and a commit made
    // while one runs queues one more (at most one waits), so the last commit always arrives. A
    // failed copy logs one line.
    static void Committed(const std::string& path);
};
