#pragma once
// The one list of text ids (assets/LocalizationXML/TextIds.txt): one id per line, "#" starts a
// comment line, blank lines separate the screens.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/io/Resources.h"

inline std::filesystem::path TextIdListPath() {
    return std::filesystem::path(Resources::GetAssetsRoot()) / "LocalizationXML" / "TextIds.txt";
}

inline std::vector<std::string> ReadTextIdList() {
    std::vector<std::string> ids;
    std::ifstream in(TextIdListPath());
    for (std::string line; std::getline(in, line);) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (!line.empty() && line[0] != '#') ids.push_back(line);
    }
    return ids;
}
