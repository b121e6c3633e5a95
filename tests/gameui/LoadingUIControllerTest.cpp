// The loading overlay: its spinner's two frames alternate every 0.1 s, and the back key does
// nothing while it shows, its handler staying on top exactly once.
#include <algorithm>

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "gameui/LoadingUIController.h"
#include "gameui/PopupUIController.h"
#include "tests/gameui/PanelFixture.h"

using namespace paneltest;

namespace {
class LoadingUIControllerTest : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        _loading = LoadingUIController::_sharedInstance;
        ASSERT_NE(_loading, nullptr);
    }
    static size_t CountOnStack(const void* target) {
        return static_cast<size_t>(std::count_if(BackStack().begin(), BackStack().end(),
                                                 [target](const auto& entry) { return entry._target == target; }));
    }
    LoadingUIController* _loading = nullptr;
};

TEST_F(LoadingUIControllerTest, BackKeyDoesNothingWhileTheOverlayShows) {
    _loading->SetOnUI();
    _loading->SetOnUI();  // a second pending operation: still one handler
    for (int press = 0; press < 3; ++press) {
        _game.PressBack();
        EXPECT_TRUE(_loading->IsPanelOn());
        EXPECT_EQ(CountOnStack(_loading), 1u);
        EXPECT_EQ(BackStack().back()._target, _loading) << "the overlay's handler is on top";
        EXPECT_FALSE(PopupUIController::_sharedInstance->IsPanelOn()) << "the root handler did not run";
    }
    _loading->CloseUI();
    EXPECT_EQ(CountOnStack(_loading), 0u);
    EXPECT_EQ(BackStackOperations(), std::vector<std::string>{"QuitBackButtonEvent"});
    _game.PressBack();
    EXPECT_TRUE(PopupUIController::_sharedInstance->IsPanelOn()) << "the root asks to quit again";
}

TEST_F(LoadingUIControllerTest, SpinnerFramesAlternateEveryTenthOfASecond) {
    const Image* spinner = Object("LoadingCanvas/LoadingUI/Popup/LoadingImage")->GetComponent<Image>();
    const Sprite* frames[2] = {Sprite::Get("Sprites/UI/Loading_0"), Sprite::Get("Sprites/UI/Loading_1")};
    _loading->SetOnUI();
    std::vector<int> switchFrames;
    const Sprite* shown = spinner->GetSprite();
    for (int frame = 1; frame <= 60; ++frame) {
        _game.Step();
        if (spinner->GetSprite() == shown) continue;
        switchFrames.push_back(frame);
        shown = spinner->GetSprite();
        EXPECT_EQ(shown, frames[_loading->GetIndex()]);
    }
    ASSERT_GE(switchFrames.size(), 9u);
    for (size_t k = 1; k < switchFrames.size(); ++k) EXPECT_EQ(switchFrames[k] - switchFrames[k - 1], 6) << k;
}
}  // namespace
