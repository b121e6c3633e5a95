#pragma once
// A sound file by extension-less resource path ("Audio/Sfx/Button"; ".wav" then ".ogg" are
// tried). Clips are loaded once, cached for the run and shared by every source that names them.
// The clip knows its length from the file's header; the installed backend keeps the decoded
// samples.
#include <string>

class AudioClip {
public:
    // The cached clip; null when the file is absent or unreadable (logged once per path:
    // AUDIO: not found: "Audio/Sfx/Button").
    static AudioClip* Get(const std::string& path);
    // Drops every cached clip and the backend's samples of them (tests; only while no source
    // holds a clip).
    static void ClearCache();

    AudioClip(std::string path, std::string filePath) : _path(std::move(path)), _filePath(std::move(filePath)) {}

    const std::string& GetPath() const { return _path; }          // resource path
    const std::string& GetFilePath() const { return _filePath; }  // the file found for it
    double GetLength() const { return _length; }                  // seconds; 0 when unknown
    int GetSampleRate() const { return _sampleRate; }
    int GetChannelCount() const { return _channelCount; }

    // Reads the file's header (WAV or Ogg Vorbis) for the length; false when it is neither.
    bool ReadInfo();

private:
    std::string _path;
    std::string _filePath;
    double _length = 0;
    int _sampleRate = 0;
    int _channelCount = 0;
};
