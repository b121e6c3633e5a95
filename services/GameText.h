#pragma once
// Fixed texts of the game that are not translated.
class GameText {
public:
    // The settings' version line: this, directly followed by the app's version.
    static constexpr const char* _versionText = "Quillby V.";
};
