#include "engine/core/AnimationClip.h"

#include <algorithm>

#include "engine/core/AssetSource.h"
#include "engine/core/LoadContext.h"

namespace {
// The limits count the numbers after the time. ReadKey applies them to properties read as plain
// numbers; sprite keys, active keys and colour strings have their own checks and return before
// that.
struct PropertyInfo {
    const char* name;
    AnimationProperty property;
    int minValues;
    int maxValues;
};

// Load finds a property by this name and GetPropertyName maps it back, so a new property needs a
// row here, besides a case in the player's Apply. No maximum may exceed 4, the size of
// AnimationKey::values.
constexpr PropertyInfo kProperties[] = {
    {"position", AnimationProperty::Position, 2, 3}, {"scale", AnimationProperty::Scale, 1, 3},
    {"rotation", AnimationProperty::Rotation, 1, 1}, {"color", AnimationProperty::Color, 3, 4},
    {"alpha", AnimationProperty::Alpha, 1, 1},       {"active", AnimationProperty::Active, 1, 1},
    {"sprite", AnimationProperty::Sprite, 1, 1},
};

// One key [t, values...] into key; returns the number of values, or -1 (with `why`) when bad.
int ReadKey(const nlohmann::json& data, const PropertyInfo& info, AnimationKey& key, std::string& why) {
    if (!data.is_array() || data.size() < 2 || !data[0].is_number()) {
        why = "expected [time, value...]";
        return -1;
    }
    key.time = data[0].get<float>();
    if (key.time < 0) {
        why = "negative time";
        return -1;
    }
    if (info.property == AnimationProperty::Sprite) {
        if (data.size() != 2 || !data[1].is_string()) {
            why = "expected [time, \"sprite path\"]";
            return -1;
        }
        auto path = data[1].get<std::string>();
        key.sprite = path.empty() ? nullptr : AssetSource::GetSprite(path);
        return 1;
    }
    if (info.property == AnimationProperty::Active) {
        if (data.size() != 2 || !(data[1].is_boolean() || data[1].is_number())) {
            why = "expected [time, true|false|0|1]";
            return -1;
        }
        key.values[0] = data[1].is_boolean() ? (data[1].get<bool>() ? 1.0f : 0.0f) : data[1].get<float>();
        return 1;
    }
    if (info.property == AnimationProperty::Color && data.size() == 2 && data[1].is_string()) {
        Color c;
        if (!LoadContext::ParseColor(data[1], c)) {
            why = "expected a colour \"#rrggbb[aa]\"";
            return -1;
        }
        key.values[0] = c.r;
        key.values[1] = c.g;
        key.values[2] = c.b;
        key.values[3] = c.a;
        return 4;
    }
    const int count = static_cast<int>(data.size()) - 1;
    if (count < info.minValues || count > info.maxValues) {
        why = "expected " + std::to_string(info.minValues) +
              (info.maxValues > info.minValues ? " to " + std::to_string(info.maxValues) : std::string()) +
              " values after the time";
        return -1;
    }
    for (int i = 0; i < count; ++i) {
        if (!data[static_cast<size_t>(i) + 1].is_number()) {
            why = "values must be numbers";
            return -1;
        }
        key.values[i] = data[static_cast<size_t>(i) + 1].get<float>();
    }
    return count;
}
}  // namespace

const char* AnimationClip::GetPropertyName(AnimationProperty property) {
    for (auto& info : kProperties)
        if (info.property == property) return info.name;
    return "?";
}

// Needs a non-empty keyList, since front and back are read unchecked. Elements of out from
// valueCount on are left untouched, so a caller must look at valueCount before using them.
void AnimationTrack::Sample(float t, float out[4]) const {
    // First key after t; the segment is [next - 1, next].
    auto next = std::upper_bound(keyList.begin(), keyList.end(), t,
                                 [](float time, const AnimationKey& k) { return time < k.time; });
    if (next == keyList.begin() || next == keyList.end()) {
        const AnimationKey& k = next == keyList.begin() ? keyList.front() : keyList.back();
        for (int i = 0; i < valueCount; ++i) out[i] = k.values[i];
        return;
    }
    // Here a.time <= t < b.time. With keys [0, 0] and [0.3, 1], t = 0.15 gives f = 0.5 and the
    // value 0.5. When several keys share the time t, the search passes them all and a is the last
    // of them, so two keys at one time make a jump.
    const AnimationKey& a = *(next - 1);
    const AnimationKey& b = *next;
    const float span = b.time - a.time;
    const float f = span > 0 ? (t - a.time) / span : 1.0f;
    for (int i = 0; i < valueCount; ++i) out[i] = a.values[i] + (b.values[i] - a.values[i]) * f;
}

// Also needs a non-empty keyList. A key whose time equals t is already in force. The reference
// points into keyList and lasts only as long as that list is unchanged.
const AnimationKey& AnimationTrack::StepKey(float t) const {
    auto next = std::upper_bound(keyList.begin(), keyList.end(), t,
                                 [](float time, const AnimationKey& k) { return time < k.time; });
    return next == keyList.begin() ? keyList.front() : *(next - 1);
}

std::shared_ptr<AnimationClip> AnimationClip::Load(const nlohmann::json& data, LoadContext& ctx) {
    if (!data.is_object()) {
        ctx.Error("clip: expected an object");
        return nullptr;
    }
    std::string name;
    ctx.Read(data, "name", name);
    if (name.empty()) {
        ctx.Error("clip without a \"name\"");
        return nullptr;
    }
    // Any negative length, this default included, means that the end is taken from the keys after
    // the tracks are read.
    float length = -1;
    bool loop = false;
    ctx.Read(data, "length", length);
    ctx.Read(data, "loop", loop);
    auto clip = std::make_shared<AnimationClip>(name, length, loop);

    auto tracks = data.find("tracks");
    if (tracks != data.end() && !tracks->is_array()) {
        ctx.Error("clip \"" + name + "\": \"tracks\" must be a list");
        // Treated as if there were no tracks: the error is reported, yet the clip still loads and
        // can be played, with nothing to animate.
        tracks = data.end();
    }
    // Grows with accepted tracks only, so a rejected track cannot lengthen the clip.
    float lastKeyTime = 0;
    if (tracks != data.end()) {
        for (size_t ti = 0; ti < tracks->size(); ++ti) {
            const auto& td = (*tracks)[ti];
            const std::string where = "clip \"" + name + "\" track " + std::to_string(ti);
            AnimationTrack track;
            std::string propertyName;
            if (!ctx.Read(td, "property", propertyName)) {
                ctx.Error(where + ": missing \"property\"");
                continue;
            }
            const PropertyInfo* info = nullptr;
            for (auto& p : kProperties)
                if (propertyName == p.name) info = &p;
            if (!info) {
                ctx.Error(where + ": unknown property \"" + propertyName + "\"");
                continue;
            }
            track.property = info->property;
            ctx.Read(td, "path", track.path);
            auto keys = td.find("keys");
            if (keys == td.end() || !keys->is_array() || keys->empty()) {
                ctx.Error(where + ": \"keys\" must be a non-empty list");
                continue;
            }
            bool ok = true;
            int count = 0;
            // Stops at the first bad key, so a track reports one key error at most.
            for (size_t ki = 0; ki < keys->size() && ok; ++ki) {
                AnimationKey key;
                std::string why;
                int n = ReadKey((*keys)[ki], *info, key, why);
                if (n < 0) {
                    ctx.Error(where + " key " + std::to_string(ki) + ": " + why);
                    ok = false;
                } else if (count != 0 && n != count) {
                    // A count of 0 means that no key has been accepted yet, which is unambiguous
                    // because ReadKey returns at least 1 on success. The first key thus sets the
                    // number for the track.
                    ctx.Error(where + " key " + std::to_string(ki) + ": every key needs the same number of values");
                    ok = false;
                } else if (!track.keyList.empty() && key.time < track.keyList.back().time) {
                    // Both lookups are binary searches and need ordered times. Equal times pass,
                    // which is how a track can jump from one value to another.
                    ctx.Error(where + " key " + std::to_string(ki) + ": times must not decrease");
                    ok = false;
                } else {
                    count = n;
                    track.keyList.push_back(key);
                }
            }
            if (!ok) continue;
            track.valueCount = count;
            // Has to come before the track is moved into the clip, which leaves its keyList
            // unusable.
            lastKeyTime = std::max(lastKeyTime, track.keyList.back().time);
            clip->AddTrack(std::move(track));
        }
    }
    // Without a length the clip ends at its last key.
    if (length < 0) clip->_length = lastKeyTime;
    return clip;
}
