#pragma once
// The game scene with its panels, the English string table loaded first (as the game does before
// the scene), and helpers that read a panel's pose and the back-key stack. Any error logged fails
// the test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/AnimationPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "gameui/AndroidBackButtonManager.h"
#include "gameui/PanelController.h"
#include "services/LocalizationManager.h"
#include "tests/board/BoardRulesFixture.h"

namespace paneltest {

constexpr int kEnglish = 10;

class PanelFixture : public boardrules::BoardRulesFixture {
protected:
    void SetUp() override {
        LocalizationManager::GetSharedInstance().LoadScript(kEnglish);
        BoardRulesFixture::SetUp();
    }
    void TearDown() override { EXPECT_EQ(_game.GetLog().GetUnexpectedErrors(), std::vector<std::string>{}); }

    static GameObject* Object(const std::string& path) {
        GameObject* object = GameObject::FindGlobal(path);
        EXPECT_NE(object, nullptr) << path;
        return object;
    }
    static const PanelController* PanelOf(const GameObject* panel) {
        for (const auto& component : panel->GetComponents())
            if (auto* controller = dynamic_cast<const PanelController*>(component.get())) return controller;
        return nullptr;
    }
    static float Alpha(const GameObject* panel) { return panel->GetComponent<CanvasGroup>()->GetAlpha(); }
    static float PopupScale(const GameObject* panel) { return panel->Find("Popup")->GetLocalScale().x; }
    static bool IsParked(const GameObject* panel) {
        Vec3 p = panel->GetLocalPosition();
        return p.x == 0 && p.y == PanelController::kParkedY && p.z == 0;
    }
    static bool IsPlacedAtOrigin(const GameObject* panel) {
        Vec3 p = panel->GetLocalPosition();
        return p.x == 0 && p.y == 0 && p.z == 0;
    }
    static std::string TextAt(const std::string& path) { return Object(path)->GetComponent<Text>()->GetText(); }
    static std::string TableText(const std::string& id) {
        const std::string* text = LocalizationManager::GetSharedInstance().GetLocalizedString(id);
        return text ? *text : "(" + id + " missing)";
    }
    static const std::vector<AndroidBackButtonManager::VoidCallback>& BackStack() {
        return AndroidBackButtonManager::GetSharedInstance().GetBackButtonEventList();
    }
    // The operations on the stack, bottom first.
    static std::vector<std::string> BackStackOperations() {
        std::vector<std::string> names;
        for (const auto& entry : BackStack()) names.emplace_back(entry._operation);
        return names;
    }
    // Seconds of game time, in whole frames of 1/60 s.
    void StepFor(float seconds) { _game.Step(static_cast<int>(seconds / HeadlessGame::kFrameTime + 0.5f)); }
};

}  // namespace paneltest
