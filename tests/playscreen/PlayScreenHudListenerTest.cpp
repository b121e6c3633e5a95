// The screens' seam to the HUD: each operation the play screen's listener takes reaches the HUD
// (or the help pages), and without that listener the same calls change nothing.
#include <gtest/gtest.h>

#include <string>

#include "board/ItemType.h"
#include "board/PlayBoardController.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/util/DateTime.h"
#include "gameui/HudListener.h"
#include "playscreen/PlaySceneUIController.h"
#include "tests/board/PlaySceneFixture.h"
#include "tutorial/TutorialInfoUIController.h"

namespace {
using playscenetest::PlaySceneFixture;

const std::string kCoinText = "PlaySceneCanvas/PlaySceneUI/TabAnchor/InGameUIAnchor/TopUI/LEFT/GoldImage/Set/CoinText";

class PlayScreenHudListenerTest : public PlaySceneFixture {
protected:
    void SetUp() override {
        PlaySceneFixture::SetUp();
        if (HasFatalFailure()) return;
        _game.StepSeconds(PlayBoardController::kItemDelay + 0.1f);
        ASSERT_NE(Hud(), nullptr);
        ASSERT_NE(TutorialInfoUIController::_sharedInstance, nullptr);
        Record()._feverModeExpireTime = DateTime::Now().AddMinutes(5);  // a fever look that stays on
    }
    static PlaySceneUIController* Hud() { return PlaySceneUIController::_sharedInstance; }
    static std::string CoinText() { return GameObject::FindGlobal(kCoinText)->GetComponent<Text>()->GetText(); }

    // What the calls below change, read from the HUD and the help pages.
    struct Shown {
        std::string _coinText;
        GatchaTabButtonNotiState _badge;
        bool _isFeverLook, _isSortOffer, _isHelpOn;
    };
    static Shown Read() {
        return {CoinText(), Hud()->GetGatchaTabButtonState(), Hud()->IsFeverModeUIOn(), Hud()->IsSortUIOn(),
                TutorialInfoUIController::_sharedInstance->IsOnUI()};
    }
    static void Tell(HudListener& hud) {
        hud.SetCoinText(4321);
        hud.SetGatchaTabButtonState(GatchaTabButtonNotiState::FreeGatcha);
        hud.SetOnOffFeverModeUI(true);
        hud.SetOnOffAdSortUI(true);
        hud.OpenHelp();
    }
};

TEST_F(PlayScreenHudListenerTest, EachCallReachesTheHudOrTheHelpPages) {
    const Shown before = Read();
    ASSERT_NE(before._coinText, "4321");
    ASSERT_NE(before._badge, GatchaTabButtonNotiState::FreeGatcha);
    ASSERT_FALSE(before._isFeverLook || before._isSortOffer || before._isHelpOn);

    Tell(HudListener::GetSharedInstance());
    const Shown after = Read();
    EXPECT_EQ(after._coinText, "4321");
    EXPECT_EQ(after._badge, GatchaTabButtonNotiState::FreeGatcha);
    EXPECT_TRUE(after._isFeverLook);
    EXPECT_TRUE(after._isSortOffer);
    EXPECT_TRUE(after._isHelpOn);
    for (ItemType item : {ItemType::Undo, ItemType::Cleaner, ItemType::MagicStick, ItemType::Hammer})
        EXPECT_EQ(HudListener::GetSharedInstance().CheckItemAvailable(item), Hud()->CheckItemAvailable(item));
}

TEST_F(PlayScreenHudListenerTest, WithoutThePlayScreensListenerTheCallsChangeNothing) {
    HudListener* previous = HudListener::SetListener(nullptr);
    const Shown before = Read();
    Tell(HudListener::GetSharedInstance());
    const Shown after = Read();
    EXPECT_EQ(after._coinText, before._coinText);
    EXPECT_EQ(after._badge, before._badge);
    EXPECT_EQ(after._isFeverLook, before._isFeverLook);
    EXPECT_EQ(after._isSortOffer, before._isSortOffer);
    EXPECT_EQ(after._isHelpOn, before._isHelpOn);
    EXPECT_FALSE(HudListener::GetSharedInstance().CheckItemAvailable(ItemType::Undo));
    EXPECT_EQ(HudListener::SetListener(previous), nullptr);
}
}  // namespace
