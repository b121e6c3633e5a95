#pragma once
// The start-item screen, opened before a new game when the player holds any start item: three
// item buttons that toggle a selection (an item the player holds none of stays deselected), each
// with its count, a line naming the selected items' effects, and the Start button that consumes
// the selected items and starts the new game with them:
//   NO_LEVEL_1         no tier-1 ride appears in that game (its two first rides and every new
//                      ride are tier 2);
//   BUILD_TOP_LEVEL    a ride of the highest tier ever found is placed on the new board;
//   FEVER_SKILL_GAUGE  that game's rides yield fever's doubled energy to the gauge.
// The first and the last are kept with the game's undo history, so a resumed game keeps them.
//
// Scene object: "Popup/StartButton", "Popup/StartItem_0" to "Popup/StartItem_2" (Buttons, each
// with the children "Text_ItemCount" and "SelectedImage"), "Popup/Select_Item_Info".
#include <array>

#include "data/StartItemType.h"
#include "engine/core/SharedInstance.h"
#include "gameui/PanelController.h"

class Button;
class Image;
class Text;

class StartUIController : public PanelController, public SharedInstance<StartUIController, SharedLifetime::Scene> {
    QUILLBY_COMPONENT(StartUIController)
public:
    StartUIController() = default;
    StartUIController(const StartUIController&) = default;

    void Awake() override;
    void OnDestroy() override;

    // Counts shown, nothing selected, the info line cleared, the panel shown. No back handler.
    void SetOnUI();
    void CloseUI();
    void SetItemCount();
    void OnStartItemButton(StartItemType itemType);
    void OnStartButton();

    bool IsSelected(StartItemType itemType) const;
    // The record holds at least one start item: the screen is offered before a new game.
    static bool IsAnyStartItemHeld();

private:
    void SetSelected(StartItemType itemType, bool isSelected);
    void RefreshItemInfoText();

    InstanceState<Button*> _startButton;
    InstanceState<std::array<Button*, kStartItemTypeCount>> _startItemButton{};
    InstanceState<std::array<Text*, kStartItemTypeCount>> _startItemCountText{};
    InstanceState<std::array<Image*, kStartItemTypeCount>> _selectedImage{};
    InstanceState<Text*> _itemInfoText;
};
