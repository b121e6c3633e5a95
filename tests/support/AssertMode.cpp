// Test programs stop at the first broken invariant, whatever the build type.
#include "engine/util/Assert.h"

namespace {
const bool kIsAbortOnFailure = [] {
    Assert::SetAbortOnFailure(true);
    return true;
}();
}  // namespace
