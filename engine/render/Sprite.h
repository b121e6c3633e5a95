#pragma once
// A picture resource by extension-less path under assets/ ("Sprites/Rides/Ride_T01_S0").
// Vector sources are rasterized when first drawn, at the size the screen needs, and cached.
// World size: 100 source pixels = 1 world unit; the pivot is the picture's centre.
#include <string>

#include "engine/util/Math.h"

class Sprite {
public:
    // The cached sprite for a path; never null. A missing file logs its path once and gives a
    // placeholder (magenta checker) so the game keeps running.
    static Sprite* Get(const std::string& path);

    const std::string& GetPath() const { return _path; }
    bool IsMissing() const { return _isMissing; }
    Vec2 GetSourceSize() const { return _sourceSize; }  // in source pixels
    Vec2 GetWorldSize() const { return _sourceSize * 0.01f; }

    explicit Sprite(std::string path) : _path(std::move(path)) {}

    // Filled by the resource loader.
    Vec2 _sourceSize{100, 100};
    bool _isMissing = false;
    void* _backendData = nullptr;  // renderer-owned cache of rasterized textures

private:
    std::string _path;
};
