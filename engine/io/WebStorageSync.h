#pragma once
// Web only: the data folder (/data) lives in the page's memory file system, mounted on browser
// storage (IndexedDB) by the page before the game starts. Request() copies it to browser storage
// soon, without blocking: one copy runs at a time, and requests made meanwhile are served by one
// more copy after it. The page sees the state in Module.quillbySync ({running, pending, count}).
class WebStorageSync {
public:
    static void Request();
};
