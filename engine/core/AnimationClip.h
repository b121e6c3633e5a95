#pragma once
// A named keyframe clip, read from scene data:
//     {"name": "Popup_Appear", "length": 0.3, "loop": false,
//      "tracks": [{"path": "Child/Sub", "property": "scale", "keys": [[0, 0], [0.3, 1]]}]}
// Position, scale, rotation, colour and alpha keys are interpolated linearly; active and sprite
// keys are steps (a key's value holds until the next key). Before the first key a track holds
// the first key's value, after the last key the last one's.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class LoadContext;
class Sprite;

enum class AnimationProperty { Position, Scale, Rotation, Color, Alpha, Active, Sprite };

struct AnimationKey {
    float time = 0;
    float values[4] = {0, 0, 0, 0};
    Sprite* sprite = nullptr;  // sprite keys
};

struct AnimationTrack {
    std::string path;  // target below the player's object; "" is the object itself
    AnimationProperty property = AnimationProperty::Position;
    int valueCount = 1;  // numbers per key: position 2-3, scale 1-3, rotation 1, color 3-4, alpha 1, active 1
    std::vector<AnimationKey> keyList;

    bool IsStep() const { return property == AnimationProperty::Active || property == AnimationProperty::Sprite; }
    // Linear value at time t into out[0 .. valueCount).
    void Sample(float t, float out[4]) const;
    // The key in force at time t (step tracks).
    const AnimationKey& StepKey(float t) const;
};

class AnimationClip {
public:
    // Reads one clip; reports problems through ctx and returns null for a clip that cannot be
    // used. A track with an unknown property or bad keys is reported and left out.
    static std::shared_ptr<AnimationClip> Load(const nlohmann::json& data, LoadContext& ctx);

    AnimationClip(std::string name, float length, bool loop) : _name(std::move(name)), _length(length), _isLoop(loop) {}

    const std::string& GetName() const { return _name; }
    float GetLength() const { return _length; }  // seconds
    bool IsLoop() const { return _isLoop; }
    const std::vector<AnimationTrack>& GetTrackList() const { return _trackList; }
    void AddTrack(AnimationTrack track) { _trackList.push_back(std::move(track)); }

    static const char* GetPropertyName(AnimationProperty property);

private:
    std::string _name;
    float _length = 0;
    bool _isLoop = false;
    std::vector<AnimationTrack> _trackList;
};
