#pragma once
// The repository's assets folder for tests, found at run time: $QUILLBY_ASSETS (CTest sets it),
// else the path the build wrote to quillby-test-assets.txt in the build folder (for a test
// program started by hand). Nothing of the source tree is compiled into the game.
#include <string>

class TestAssets {
public:
    static const std::string& GetRoot();
};
