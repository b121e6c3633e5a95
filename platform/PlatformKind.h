#pragma once
// The kind of device the game runs on; desktop builds are Other.
enum class PlatformKind : int {
    Android = 0,
    IOS = 1,
    Other = 2,
};
