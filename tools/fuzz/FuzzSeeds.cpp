// Writes the seed corpora of the fuzz targets from the repository's own data into a folder, one
// subfolder per target: records and histories as the game stores them, the shipped catalogue,
// scenes, prefabs, string tables and sound effects, the committed script seeds (tools/fuzz/seeds,
// or the folder given; the assets folder is found as the game finds it, e.g. through
// QUILLBY_ASSETS), and Base64 cipher texts.
//     quillby_fuzz_seeds OUT_DIR [SEEDS_DIR]
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "catalogue/RideManager.h"
#include "data/GameDataManager.h"
#include "data/RecordSerializer.h"
#include "engine/io/Resources.h"
#include "tools/fuzz/FuzzHarness.h"

namespace fs = std::filesystem;

namespace {
// An output stream does not create folders, so the parent must exist first. The temporary stream
// closes at the end of its statement, which flushes the bytes before the next seed is written.
void Write(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// Looks at the top level of the folder only and compares the extension with its dot and letter
// case. A missing source folder throws and ends the program; overwriting lets the tool run again
// into the same output.
void CopyFiles(const fs::path& from, const std::string& extension, const fs::path& to) {
    fs::create_directories(to);
    for (const auto& entry : fs::directory_iterator(from))
        if (entry.path().extension() == extension)
            fs::copy_file(entry.path(), to / entry.path().filename(), fs::copy_options::overwrite_existing);
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: quillby_fuzz_seeds OUT_DIR [SEEDS_DIR]\n");
        return 2;
    }
    const fs::path out = argv[1];
    FuzzHarness::Init();
    if (!RideManager::Init()) return 1;
    GameDataManager& data = GameDataManager::GetSharedInstance();

    data.CreateFirstRunPlayerStatistics();
    Write(out / "RecordFuzz" / "first-run", RecordSerializer::ObjectToByteArray(data._playerStat));
    PlayerStatistics& stat = data._playerStat;
    stat._foundTier = RideManager::GetSharedInstance().GetRideCount();
    stat._selectedSkinIndexList.back() = 1;
    stat._skinLevelList[0][2] = 5;
    stat._skinCurrentCountList[1][1] = 3;
    stat._skillPoint = 123456.5f;
    stat._isFeverMode = stat._isTutorialClear = true;
    stat._cumulativeGatchaCount = 10;
    Write(out / "RecordFuzz" / "played", RecordSerializer::ObjectToByteArray(stat));
    stat._skinLevelList.pop_back();  // an older catalogue's record, one tier short
    stat._skinCurrentCountList.pop_back();
    stat._skinNewList.pop_back();
    stat._selectedSkinIndexList.pop_back();
    stat._foundTier = 3;
    Write(out / "RecordFuzz" / "older", RecordSerializer::ObjectToByteArray(stat));

    PrevData history;
    Write(out / "HistoryFuzz" / "empty", RecordSerializer::ObjectToByteArray(history));
    for (int turn = 0; turn < 25; ++turn) {
        std::vector<int32_t> board(16, 0);
        for (int cell = 0; cell <= turn % 16; ++cell) board[static_cast<size_t>(cell)] = 1 + (cell + turn) % 12;
        history._prevRideIndexList.push_back(board);
        history._prevScoreList.push_back(turn * 40);
        if (turn == 0 || turn == 24)
            Write(out / "HistoryFuzz" / ("turns-" + std::to_string(turn + 1)),
                  RecordSerializer::ObjectToByteArray(history));
    }

    const fs::path assets = Resources::FindAssetsRoot({});
    CopyFiles(assets / "RideData", ".xml", out / "CatalogueFuzz");
    CopyFiles(assets / "Scenes", ".json", out / "SceneFuzz");
    CopyFiles(assets / "Prefabs", ".json", out / "SceneFuzz");
    CopyFiles(assets / "LocalizationXML", ".xml", out / "StringTableFuzz");
    const fs::path seeds = argc == 3 ? fs::path(argv[2]) : fs::path("tools/fuzz/seeds");
    CopyFiles(seeds / "ScriptFuzz", ".txt", out / "ScriptFuzz");
    CopyFiles(assets / "Audio" / "Sfx", ".ogg", out / "AudioDecoderFuzz");
    Write(out / "CipherFuzz" / "encrypted", "Iq/9l3hSRmd4rrWdRvlCSM+DqFkmHcZV6XtavNz18mqS/RJ6mn2qCuCG3FN4KCmZ");
    Write(out / "CipherFuzz" / "padded", "Zm9vYg==");
    std::printf("fuzz seeds written to %s\n", out.c_str());
    return 0;
}
