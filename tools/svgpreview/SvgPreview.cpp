// svgpreview: rasterizes every SVG under a folder (recursively, sorted by path) through SDL_image
// and lays them out on one PNG contact sheet, each cell labelled with its file name.
//
//   svgpreview <folder> <out.png> [--scale S] [--cell N] [--cols C] [--filter TEXT]
//              [--bg RRGGBB] [--font FILE] [--nolabel]
//
// --scale S rasterizes every picture at S times its own size (0.55 shows a 256 px ride the way a
// phone shows it); without it each picture is fitted into an N x N cell (default 160).
// Exit code 1 when any picture fails to load, so the tool doubles as a quick check.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Settings shared by parsing, rasterizing and layout. A scale of 0 selects fit-to-cell mode, cols
// of 0 or less lets main pick the column count, and background is packed as 0xRRGGBB.
struct Options {
    std::string folder;
    std::string output;
    float scale = 0.0f;
    int cell = 160;
    int cols = 0;
    std::string filter;
    Uint32 background = 0x9fc6e0;
    std::string font = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";
    bool isLabel = true;
};

// Holds a bare pointer with no destructor, so copies share one surface and main frees each once at
// the end. A null surface marks a picture that failed to load.
struct Picture {
    std::string name;
    SDL_Surface* surface = nullptr;
};

// Returns false, which makes main print the usage, unless exactly two positional arguments remain
// and the cell size is positive. An unknown option counts as positional, so a mistyped flag beside
// both paths gives three and is rejected.
bool ParseOptions(int argc, char** argv, Options& options) {
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Consumes the following argument by advancing i, so the loop doesn't see it again. With
        // nothing left it yields an empty string, which turns a trailing --cell into 0 and fails
        // the check below.
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
        if (arg == "--scale") options.scale = std::strtof(next().c_str(), nullptr);
        else if (arg == "--cell") options.cell = std::atoi(next().c_str());
        else if (arg == "--cols") options.cols = std::atoi(next().c_str());
        else if (arg == "--filter") options.filter = next();
        else if (arg == "--bg") options.background = static_cast<Uint32>(std::strtoul(next().c_str(), nullptr, 16));
        else if (arg == "--font") options.font = next();
        else if (arg == "--nolabel") options.isLabel = false;
        else positional.push_back(arg);
    }
    if (positional.size() != 2 || options.cell <= 0) return false;
    options.folder = positional[0];
    options.output = positional[1];
    return true;
}

// Returns a new RGBA32 surface that the caller must free, or null when opening, parsing or
// converting fails.
SDL_Surface* Rasterize(const std::string& path, const Options& options) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return nullptr;
    SDL_Surface* surface = nullptr;
    if (options.scale > 0.0f) {
        // Read the picture's own size first, then rasterize again at the requested scale.
        SDL_Surface* native = IMG_LoadSVG_RW(rw);
        if (native) {
            // Adding 0.5 rounds to the nearest pixel: 256 at scale 0.55 is 140.8, which becomes
            // 141. The minimum of 1 keeps a tiny scale from asking for a zero size.
            int w = std::max(1, static_cast<int>(native->w * options.scale + 0.5f));
            int h = std::max(1, static_cast<int>(native->h * options.scale + 0.5f));
            SDL_FreeSurface(native);
            // The first load has already read the stream, so it must be rewound before the second
            // parse.
            SDL_RWseek(rw, 0, RW_SEEK_SET);
            surface = IMG_LoadSizedSVG_RW(rw, w, h);
        }
    } else {
        surface = IMG_LoadSizedSVG_RW(rw, options.cell, options.cell);
    }
    SDL_RWclose(rw);
    if (!surface) return nullptr;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    return converted;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: svgpreview <folder> <out.png> [--scale S] [--cell N] [--cols C] "
                     "[--filter TEXT] [--bg RRGGBB] [--font FILE] [--nolabel]\n");
        return 2;
    }
    if (SDL_Init(0) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "svgpreview: SDL init failed: %s\n", SDL_GetError());
        return 2;
    }
    std::vector<std::string> paths;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(options.folder, error); !error && it != fs::end(it);
         it.increment(error)) {
        if (!it->is_regular_file() || it->path().extension() != ".svg") continue;
        std::string path = it->path().string();
        if (!options.filter.empty() && path.find(options.filter) == std::string::npos) continue;
        paths.push_back(path);
    }
    if (error) {
        std::fprintf(stderr, "svgpreview: cannot read folder %s: %s\n", options.folder.c_str(),
                     error.message().c_str());
        return 2;
    }
    std::sort(paths.begin(), paths.end());
    if (paths.empty()) {
        std::fprintf(stderr, "svgpreview: no SVG under %s\n", options.folder.c_str());
        return 2;
    }

    int failures = 0;
    std::vector<Picture> pictures;
    int cellW = options.cell, cellH = options.cell;
    for (const auto& path : paths) {
        Picture picture{fs::path(path).stem().string(), Rasterize(path, options)};
        if (!picture.surface) {
            std::fprintf(stderr, "svgpreview: failed to load %s: %s\n", path.c_str(), IMG_GetError());
            ++failures;
        } else if (options.scale > 0.0f) {
            cellW = std::max(cellW, picture.surface->w);
            cellH = std::max(cellH, picture.surface->h);
        }
        pictures.push_back(picture);
    }

    TTF_Font* font = options.isLabel ? TTF_OpenFont(options.font.c_str(), 11) : nullptr;
    const int labelH = font ? 14 : 0;
    const int pad = 4;
    int cols =
        options.cols > 0 ? options.cols : std::max(1, static_cast<int>(std::ceil(std::sqrt(pictures.size() * 1.6))));
    int rows = static_cast<int>((pictures.size() + cols - 1) / cols);
    int sheetW = cols * (cellW + pad) + pad;
    int sheetH = rows * (cellH + labelH + pad) + pad;
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, sheetW, sheetH, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, 0x40, 0x40, 0x48));
    Uint32 cellColor = SDL_MapRGB(sheet->format, (options.background >> 16) & 0xff, (options.background >> 8) & 0xff,
                                  options.background & 0xff);
    for (size_t i = 0; i < pictures.size(); ++i) {
        int x = pad + static_cast<int>(i % cols) * (cellW + pad);
        int y = pad + static_cast<int>(i / cols) * (cellH + labelH + pad);
        SDL_Rect cellRect{x, y, cellW, cellH};
        SDL_FillRect(sheet, &cellRect, cellColor);
        if (SDL_Surface* s = pictures[i].surface) {
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
            SDL_Rect dst{x + (cellW - s->w) / 2, y + (cellH - s->h) / 2, s->w, s->h};
            SDL_BlitSurface(s, nullptr, sheet, &dst);
        }
        if (font) {
            SDL_Color white{255, 255, 255, 255};
            if (SDL_Surface* label = TTF_RenderUTF8_Blended(font, pictures[i].name.c_str(), white)) {
                SDL_Rect src{0, 0, std::min(label->w, cellW), label->h};
                SDL_Rect dst{x, y + cellH, src.w, src.h};
                SDL_BlitSurface(label, &src, sheet, &dst);
                SDL_FreeSurface(label);
            }
        }
    }
    int rc = IMG_SavePNG(sheet, options.output.c_str()) == 0 ? 0 : 2;
    if (rc != 0) std::fprintf(stderr, "svgpreview: cannot write %s: %s\n", options.output.c_str(), IMG_GetError());
    std::printf("svgpreview: %zu pictures, %d failed, sheet %dx%d -> %s\n", pictures.size(), failures, sheetW, sheetH,
                options.output.c_str());
    for (auto& p : pictures) SDL_FreeSurface(p.surface);
    SDL_FreeSurface(sheet);
    if (font) TTF_CloseFont(font);
    TTF_Quit();
    SDL_Quit();
    return rc != 0 ? rc : (failures > 0 ? 1 : 0);
}
