#include "tests/support/TestAssets.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {
std::string FindRoot() {
    if (const char* env = std::getenv("QUILLBY_ASSETS"); env && *env) return env;
    std::error_code error;
    std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
    for (int up = 0; up < 4 && !folder.empty(); ++up, folder = folder.parent_path()) {
        std::ifstream in(folder / "quillby-test-assets.txt");
        std::string root;
        if (std::getline(in, root) && !root.empty()) return root;
    }
    return "assets";
}
}  // namespace

const std::string& TestAssets::GetRoot() {
    static const std::string root = FindRoot();
    return root;
}
