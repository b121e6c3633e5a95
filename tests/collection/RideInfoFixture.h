#pragma once
// The game scene on a catalogue of 18 tiers (tier 1 has 3 skins, tier 18 has 4, the others 8),
// the English texts, a record past every tutorial, the collection tab placed in view and built.
//
// Record: only tier 1's first skin owned, nothing new.
// Catalogue values: level L of every skin needs 4 copies at level 2 and 2 otherwise to level up;
// its fee is 2.5 % at level 1 and L x 10 % above; its energy yield is 100 tier + 10 skin + L.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/PlayBoardController.h"
#include "catalogue/RideManager.h"
#include "collection/RideInfoUIController.h"
#include "collection/RideItemUIController.h"
#include "data/GameDataManager.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/LocalizationManager.h"
#include "services/SfxType.h"
#include "services/TesselAudioManager.h"
#include "tests/support/GameSceneFixture.h"
#include "tests/support/TestCatalogue.h"

namespace rideinfotest {

constexpr int kTierCount = 18;
constexpr const char* kTab = "PlaySceneCanvas/PlaySceneUI/TabAnchor/RideInfoTab";

inline std::vector<int> SkinCounts() {
    std::vector<int> counts(kTierCount, 8);
    counts.front() = 3;
    counts.back() = 4;
    return counts;
}

inline std::string MakeCatalogue() {
    TestCatalogueOptions options;
    options._name = [](int t, int s) {
        return "Ride_Name_T" + std::string(t < 10 ? "0" : "") + std::to_string(t) + "_S" + std::to_string(s);
    };
    options._level = [](int t, int s, int level) {
        TestSkinLevel v;
        v._exp = level == 2 ? "4" : "2";
        v._coin = level == 1 ? "2.5" : std::to_string(level * 10);
        v._skill = std::to_string(100 * t + 10 * s + level);
        return v;
    };
    return MakeTestCatalogue(SkinCounts(), options);
}

class RideInfoFixture : public GameSceneFixture {
protected:
    RideInfoFixture() {
        SceneSetup()
            .WithLanguage(10 /* English */)
            .WithCatalogue(MakeCatalogue(), "collection catalogue")
            .WithRecord([](PlayerStatistics& record) {
                record._isTutorialClear = record._isGatchTutorial = record._isBoostTutorial = true;
                // Only tier 1's first skin owned (the first-run theme skins taken back), nothing new.
                for (size_t t = 0; t < record._skinLevelList.size(); ++t)
                    for (size_t s = 0; s < record._skinLevelList[t].size(); ++s) {
                        record._skinLevelList[t][s] = t == 0 && s == 0 ? 1 : 0;
                        record._skinCurrentCountList[t][s] = 0;
                        record._skinNewList[t][s] = false;
                    }
            })
            .WithBoard(4)
            .BeforeFirstFrame([] {
                GameObject::FindGlobal(kTab)->SetLocalPosition({0, 0, 0});
            });
    }
    void SetUp() override {
        // The pictures of an earlier, smaller catalogue of this test program are reported once.
        _game.AllowError("ride pictures supplied for");
        PrepareScene();
    }
    void TearDown() override { EXPECT_EQ(_game.GetLog().GetUnexpectedErrors(), std::vector<std::string>{}); }

    // Loads the scene with the record as the test set it, the tab in view, and runs a frame.
    void OpenScene() {
        ASSERT_NO_FATAL_FAILURE(LoadScene());
        _info = RideInfoUIController::_sharedInstance;
        ASSERT_NE(_info, nullptr);
        _audio->ClearLog();
    }

    void Own(int tier, int skin, int level, int copies = 0) {
        ASSERT_LT(skin, SkinCounts()[static_cast<size_t>(tier - 1)]);
        Record()._skinLevelList[static_cast<size_t>(tier - 1)][static_cast<size_t>(skin)] = level;
        Record()._skinCurrentCountList[static_cast<size_t>(tier - 1)][static_cast<size_t>(skin)] = copies;
    }
    void MarkNew(int tier, int skin) { GameDataManager::GetSharedInstance().SetIsNewSkin(tier, skin, true); }
    size_t Plays(SfxType type) const { return _audio->CountPlays("Audio/Sfx/" + std::string(GetSfxTypeName(type))); }

    static GameObject* Object(const std::string& path) {
        GameObject* object = GameObject::FindGlobal(std::string(kTab) + "/" + path);
        EXPECT_NE(object, nullptr) << path;
        return object;
    }
    static std::string TextAt(const std::string& path) { return Object(path)->GetComponent<Text>()->GetText(); }
    static bool IsShown(const std::string& path) { return Object(path)->IsActiveSelf(); }
    static std::string Card(int index) {
        return "Scroll View_Horizontal/Viewport/Content/RideItem" + std::to_string(index);
    }
    static std::string Slot(int index) { return "Bg_Lower/SkinItemAnchor/SkinItem" + std::to_string(index); }
    static std::string TableText(const std::string& id) {
        const std::string* text = LocalizationManager::GetSharedInstance().GetLocalizedString(id);
        return text ? *text : "(" + id + " missing)";
    }
    // A screen point at a canvas point of the 1125 x 2436 canvas.
    static Vec2 Screen(Vec2 canvas) { return Canvas::CanvasToScreenPoint(canvas); }
    // The carousel's centre line in canvas units.
    Vec2 CarouselPoint(float x) const {
        const Vec2 anchor =
            GameObject::FindGlobal(std::string(kTab) + "/Scroll View_Horizontal/Viewport/StartPosAnchor")
                ->GetComponent<RectTransform>()
                ->GetCanvasPosition();
        return {anchor.x + x, anchor.y};
    }
    // Drags the carousel by dx canvas units over `frames` frames, then releases it.
    void Fling(float dx, int frames) {
        const Vec2 from = CarouselPoint(0);
        _game.Press(Screen(from));
        for (int k = 1; k <= frames; ++k) _game.DragTo(Screen({from.x + dx * static_cast<float>(k) / frames, from.y}));
        _game.Release(Screen({from.x + dx, from.y}));
    }

    RideInfoUIController* _info = nullptr;
};

}  // namespace rideinfotest
