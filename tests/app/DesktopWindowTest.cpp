// The desktop window: the phone-shaped view letterboxed in the scene's own background colour,
// and the window's last size kept in the data folder for the next start (a damaged file is
// read as none).
#include <gtest/gtest.h>

#include <SDL.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Window.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderer.h"
#include "tests/support/TempDir.h"

namespace {

TEST(DesktopWindowTest, TheBarsAroundTheViewTakeTheBackgroundColour) {
    std::unique_ptr<Window> window = Window::CreateSdl("test", 800, 600);
    ASSERT_NE(window, nullptr);
    std::unique_ptr<Renderer> renderer = window->CreateRenderer();
    ASSERT_NE(renderer, nullptr);
    auto* sdl = static_cast<SdlRenderer*>(renderer.get());
    const Color sky{159 / 255.0f, 211 / 255.0f, 240 / 255.0f, 1};
    sdl->BeginFrame(sky);
    // A bar at the left edge, then the view's middle.
    const Rect view = window->GetViewRect();
    ASSERT_GT(view.x, 10);
    std::array<uint8_t, 4> bar{}, middle{};
    SDL_RenderSetViewport(sdl->GetSdlRenderer(), nullptr);
    SDL_Rect barPixel{2, 300, 1, 1}, middlePixel{400, 300, 1, 1};
    ASSERT_EQ(SDL_RenderReadPixels(sdl->GetSdlRenderer(), &barPixel, SDL_PIXELFORMAT_RGBA32, bar.data(), 4), 0);
    ASSERT_EQ(SDL_RenderReadPixels(sdl->GetSdlRenderer(), &middlePixel, SDL_PIXELFORMAT_RGBA32, middle.data(), 4), 0);
    EXPECT_EQ(bar, (std::array<uint8_t, 4>{159, 211, 240, 255}));
    EXPECT_EQ(middle, bar);
    renderer.reset();
    window.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int RunGame(const std::string& arguments, std::string& output) {
    const std::string command =
        "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + std::string(QUILLBY_BINARY) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    std::array<char, 4096> buffer{};
    size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) output.append(buffer.data(), n);
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

nlohmann::json ReadPlacement(const TempDir& dir) {
    std::ifstream in(dir.File("window.json"));
    return nlohmann::json::parse(in, nullptr, false);
}

TEST(DesktopWindowTest, TheWindowOpensAtItsLastSize) {
    TempDir dir;
    std::string output;
    ASSERT_EQ(RunGame("--frames 3 --data-dir " + dir.GetPath() + " --window 500x900", output), 0) << output;
    nlohmann::json placement = ReadPlacement(dir);
    ASSERT_TRUE(placement.is_object()) << output;
    EXPECT_EQ(placement["width"], 500);
    EXPECT_EQ(placement["height"], 900);

    // The next start without --window opens at that size (and keeps it).
    ASSERT_EQ(RunGame("--frames 3 --data-dir " + dir.GetPath(), output), 0) << output;
    placement = ReadPlacement(dir);
    EXPECT_EQ(placement["width"], 500);
    EXPECT_EQ(placement["height"], 900);

    // A damaged file is read as none: the first size, said in a plain line.
    std::ofstream(dir.File("window.json")) << "{\"x\": 1, \"width\": \"wide\"";
    output.clear();
    ASSERT_EQ(RunGame("--frames 3 --data-dir " + dir.GetPath(), output), 0) << output;
    EXPECT_NE(output.find("window.json\" cannot be read"), std::string::npos) << output;
    placement = ReadPlacement(dir);
    ASSERT_TRUE(placement.is_object());
    EXPECT_LT(placement["width"].get<int>(), placement["height"].get<int>()) << "phone-shaped";
}

// The game writes this file itself, so one it cannot use must not keep it from starting: a
// placement nested 200,000 deep (390 KiB) is set aside and the window opens at its first size.
TEST(DesktopWindowTest, ADeeplyNestedPlacementIsSetAsideAndTheGameStarts) {
    TempDir dir;
    std::ofstream(dir.File("window.json")) << "{\"x\":" << std::string(200000, '[') << std::string(200000, ']') << "}";
    std::string output;
    ASSERT_EQ(RunGame("--frames 3 --data-dir " + dir.GetPath(), output), 0) << output.substr(0, 2000);
    EXPECT_NE(output.find("window.json\" cannot be read (nested deeper than 64 levels)"), std::string::npos)
        << output.substr(0, 2000);
    size_t asideCount = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.GetPath()))
        asideCount += entry.path().filename().string().rfind("window.json.damaged", 0) == 0;
    EXPECT_EQ(asideCount, 1u) << "kept for a person to look at";
    const nlohmann::json placement = ReadPlacement(dir);
    ASSERT_TRUE(placement.is_object()) << "the next start finds the placement this run wrote";
    EXPECT_LT(placement["width"].get<int>(), placement["height"].get<int>());
}

}  // namespace
