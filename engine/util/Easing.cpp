#include "engine/util/Easing.h"

#include <cmath>
#include <set>
#include <string>
#include <utility>

#include "engine/util/Log.h"

namespace {
constexpr float kPi = 3.14159265358979323846f;
constexpr float kBack = 1.70158f;

float Linear(float t) { return t; }
float InQuad(float t) { return t * t; }
float OutQuad(float t) { return 1 - (1 - t) * (1 - t); }
// In the second half -2 * t + 2 runs from 1 down to 0. Both branches give 0.5 at t = 0.5, so the
// curve has no jump.
float InOutQuad(float t) { return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2; }
float InCubic(float t) { return t * t * t; }
float OutCubic(float t) { return 1 - std::pow(1 - t, 3.0f); }
float InOutCubic(float t) { return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2; }
float InQuart(float t) { return t * t * t * t; }
float OutQuart(float t) { return 1 - std::pow(1 - t, 4.0f); }
float InOutQuart(float t) { return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.0f) / 2; }
float InQuint(float t) { return t * t * t * t * t; }
float OutQuint(float t) { return 1 - std::pow(1 - t, 5.0f); }
float InOutQuint(float t) { return t < 0.5f ? 16 * t * t * t * t * t : 1 - std::pow(-2 * t + 2, 5.0f) / 2; }
float InSine(float t) { return 1 - std::cos(t * kPi / 2); }
float OutSine(float t) { return std::sin(t * kPi / 2); }
float InOutSine(float t) { return -(std::cos(kPi * t) - 1) / 2; }
// The formula alone gives 2^-10, about 0.001, at t = 0. The special case makes the start exactly
// 0, as OutExpo does for its end.
float InExpo(float t) { return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10); }
float OutExpo(float t) { return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t); }
float InOutExpo(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
}
// Needs t within [0, 1]: above 1 the root's argument is negative and the result is NaN.
float InCirc(float t) { return 1 - std::sqrt(1 - t * t); }
float OutCirc(float t) { return std::sqrt(1 - (t - 1) * (t - 1)); }
float InOutCirc(float t) {
    return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(-2 * t + 2, 2.0f)) + 1) / 2;
}
float InBack(float t) { return (kBack + 1) * t * t * t - kBack * t * t; }
float OutBack(float t) { return 1 + (kBack + 1) * std::pow(t - 1, 3.0f) + kBack * std::pow(t - 1, 2.0f); }
float InOutBack(float t) {
    // Each half is scaled to half height, which would also halve the overshoot. The larger
    // constant, about 2.595, brings it back to roughly 0.1.
    const float c2 = kBack * 1.525f;
    return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c2 + 1) * 2 * t - c2)) / 2
                    : (std::pow(2 * t - 2, 2.0f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
}
float OutElastic(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // A sine with a period of 0.3 in t, shrinking by 2^(-10t) around 1, so values pass above 1 on
    // the way.
    return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
}
float InElastic(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
}
float InOutElastic(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const float c5 = 2 * kPi / 4.5f;
    return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c5)) / 2
                    : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c5)) / 2 + 1;
}
// Four parabola arcs that meet at height 1. As n1 is d1 squared, the first arc reaches 1 exactly
// at t = 1 / d1. Each later arc shifts t to its own centre and adds its lowest height: the second
// bottoms out at 0.75 and rises by 7.5625 * (0.5 / 2.75)^2 = 0.25 to touch 1 again.
float OutBounce(float t) {
    const float n1 = 7.5625f, d1 = 2.75f;
    if (t < 1 / d1) return n1 * t * t;
    if (t < 2 / d1) {
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}
float InBounce(float t) { return 1 - OutBounce(1 - t); }
float InOutBounce(float t) { return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2; }

const std::pair<std::string_view, EaseFunction> kCurves[] = {
    {"linear", Linear},
    {"easeInQuad", InQuad},
    {"easeOutQuad", OutQuad},
    {"easeInOutQuad", InOutQuad},
    {"easeInCubic", InCubic},
    {"easeOutCubic", OutCubic},
    {"easeInOutCubic", InOutCubic},
    {"easeInQuart", InQuart},
    {"easeOutQuart", OutQuart},
    {"easeInOutQuart", InOutQuart},
    {"easeInQuint", InQuint},
    {"easeOutQuint", OutQuint},
    {"easeInOutQuint", InOutQuint},
    {"easeInSine", InSine},
    {"easeOutSine", OutSine},
    {"easeInOutSine", InOutSine},
    {"easeInExpo", InExpo},
    {"easeOutExpo", OutExpo},
    {"easeInOutExpo", InOutExpo},
    {"easeInCirc", InCirc},
    {"easeOutCirc", OutCirc},
    {"easeInOutCirc", InOutCirc},
    {"easeInBack", InBack},
    {"easeOutBack", OutBack},
    {"easeInOutBack", InOutBack},
    {"easeInElastic", InElastic},
    {"easeOutElastic", OutElastic},
    {"easeInOutElastic", InOutElastic},
    {"easeInBounce", InBounce},
    {"easeOutBounce", OutBounce},
    {"easeInOutBounce", InOutBounce},
};
}  // namespace

EaseFunction Easing::Get(std::string_view name) {
    for (auto& [n, f] : kCurves)
        if (n == name) return f;
    // Holds copies of the names, because the caller's view may not outlive the call.
    static std::set<std::string> reported;
    if (reported.insert(std::string(name)).second)
        Log::Error("EASING: unknown curve \"" + std::string(name) + "\", using linear");
    return Linear;
}

bool Easing::Has(std::string_view name) {
    for (auto& [n, f] : kCurves)
        if (n == name) return true;
    return false;
}

const std::vector<std::string_view>& Easing::GetNames() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> v;
        for (auto& [n, f] : kCurves) v.push_back(n);
        return v;
    }();
    return names;
}
