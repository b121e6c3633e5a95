// The string table reader on any text, read as the English table from an assets folder of its
// own: it keeps what it can read, and every id it keeps can be looked up.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/io/Resources.h"
#include "services/LocalizationManager.h"
#include "tools/fuzz/FuzzHarness.h"

namespace {
constexpr int kEnglish = 10;

const std::filesystem::path& TableFolder() {
    static const std::filesystem::path folder = [] {
        std::filesystem::path root =
            std::filesystem::temp_directory_path() / ("quillby-fuzz-strings-" + std::to_string(getpid()));
        std::filesystem::create_directories(root / "LocalizationXML");
        Resources::SetAssetsRoot(root.string());
        return root;
    }();
    return folder;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzHarness::Init();
    const std::filesystem::path table = TableFolder() / "LocalizationXML" / "VANTOR_eng.xml";
    {
        std::ofstream out(table, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    LocalizationManager& texts = LocalizationManager::GetSharedInstance();
    texts.LoadScript(kEnglish);
    for (const auto& [id, text] : texts._scriptDictionary)
        if (!texts.GetLocalizedString(id)) std::abort();
    return 0;
}
