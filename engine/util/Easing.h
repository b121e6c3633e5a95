#pragma once
// Easing curves as pure functions of t in [0, 1] with f(0) = 0 and f(1) = 1, looked up by the
// names scene data and code use ("linear", "easeOutBack", "easeInOutQuad", ...).
#include <string_view>
#include <vector>

using EaseFunction = float (*)(float);

class Easing {
public:
    // The curve for a name; an unknown name logs once and gives linear.
    static EaseFunction Get(std::string_view name);
    static bool Has(std::string_view name);
    static const std::vector<std::string_view>& GetNames();
};
