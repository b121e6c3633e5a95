#include "board/RandomSource.h"

#include "engine/util/Random.h"

namespace {
class SharedRandomSource final : public RandomSource {
public:
    int Range(int lo, int hi) override { return Random::Range(lo, hi); }
    float Value() override { return Random::Value(); }
};
}  // namespace

RandomSource& RandomSource::GetSharedInstance() {
    static SharedRandomSource source;
    return source;
}
