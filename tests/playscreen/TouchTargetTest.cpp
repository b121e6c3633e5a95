// Every enabled button a player meets on the main screens of the game scene is at least 44 pt
// (132 canvas units) on each side, as the UI report measures its hit area.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/UiReport.h"
#include "playscreen/PlaySceneUIController.h"
#include "tests/playscreen/StartGameFixture.h"

namespace startgametest {
namespace {
constexpr float kMinTargetUnits = 44 * UiReport::kUnitsPerPoint;
constexpr const char* kTabBar = "PlaySceneCanvas/PlaySceneUI/BottmTapMenu_UI/";
constexpr const char* kTopUI = "PlaySceneCanvas/PlaySceneUI/TabAnchor/InGameUIAnchor/TopUI/";

class TouchTargetTest : public StartGameFixture {
protected:
    // The buttons under 44 pt on the screen as it is now, with their size in points.
    std::vector<std::string> SmallTargets() {
        std::vector<std::string> found;
        for (const UiReport::Target& t : UiReport::Measure()._targetList)
            if (t._rect.w < kMinTargetUnits - 0.5f || t._rect.h < kMinTargetUnits - 0.5f)
                found.push_back(t._path + " " + std::to_string(t._widthPoints) + " x " +
                                std::to_string(t._heightPoints));
        return found;
    }
};

TEST_F(TouchTargetTest, MainScreensButtonsAreAtLeast44Points) {
    struct Screen {
        const char* name;
        std::vector<std::string> clicks;
        bool isBack = false;
    };
    const Screen screens[] = {
        {"play screen", {}},
        {"top menu", {std::string(kTopUI) + "RIGHT/TopButton"}},
        {"fever popup", {std::string(kTopUI) + "LEFT/Fever_Ads_View/Button_ViewAds"}},
        {"My Rides", {std::string(kTabBar) + "TabButton1"}},
        {"lottery", {std::string(kTabBar) + "TabButton3"}},
        {"settings", {std::string(kTabBar) + "TabButton4"}},
        {"language list",
         {std::string(kTabBar) + "TabButton4", "PlaySceneCanvas/PlaySceneUI/TabAnchor/SettingTab/LANGUAGE_Button"}},
        {"quit question", {}, true},
    };
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.name);
        for (const std::string& path : screen.clicks) {
            ASSERT_TRUE(_game.Click(path)) << path;
            _game.StepSeconds(1);
        }
        if (screen.isBack) {
            _game.PressBack();
            _game.StepSeconds(1);
        }
        _game.Step();
        EXPECT_FALSE(UiReport::Measure()._targetList.empty());
        EXPECT_EQ(SmallTargets(), std::vector<std::string>{});
        // Back to the park for the next screen.
        if (PlaySceneUIController* playScreen = PlaySceneUIController::_sharedInstance)
            playScreen->SetTab(TabState::Play);
        _game.PressBack();
        _game.StepSeconds(1);
    }
}
}  // namespace
}  // namespace startgametest
