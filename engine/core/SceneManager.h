#pragma once
// Loads scenes by name from "Scenes/<Name>": at once outside a frame, at the end of the frame
// inside one; asynchronously with the file read on a worker thread. Loading destroys the old
// scene's objects except those kept across loads.
#include <atomic>
#include <memory>
#include <string>

class AsyncSceneLoad {
public:
    bool IsDone() const { return _isDone; }
    bool IsFailed() const { return _isFailed; }
    float GetProgress() const { return _isDone ? 1.0f : (_isRead ? 0.9f : 0.1f); }

    // Internal.
    std::string _name;
    std::string _text;
    std::atomic<bool> _isRead{false};
    bool _isDone = false;
    bool _isFailed = false;
};

class SceneManager {
public:
    // False (logged) when the scene file is missing or broken; the current scene then stays.
    static bool LoadScene(const std::string& name);
    static std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(const std::string& name);
    // Blocks until every pending asynchronous load has read its file (at most 10 s), so that a
    // run with fixed frame times (scripts, tests) gets its scene at a frame that does not depend
    // on the machine's speed.
    static void WaitForAsyncReads();
    static const std::string& GetActiveSceneName();
    // Number of errors reported while building the last loaded scene (tests check for none).
    static int GetLastLoadErrorCount();
};
