#pragma once
// Board items bought with energy, and the one table that says what each item is: its energy
// price, its button on the play screen, the "skill_use" value of its analytics event and the
// achievement a use reports. Every user reads this table (the board, the turn controller, the
// HUD, tests); the value of ItemType indexes it and Constants::_itemSkillPoint.
#include <array>
#include <cstddef>
#include <cstdint>

enum class ItemType : int32_t { Undo = 0, Cleaner = 1, MagicStick = 2, Hammer = 3 };

constexpr int kItemTypeCount = 4;

struct ItemInfo {
    ItemType _type;
    int32_t _skillPoint;          // energy price
    const char* _buttonPath;      // the item's Button, below the HUD (PlaySceneUIController) object
    const char* _skillUseName;    // "skill_use" of the event "skill" sent after a use
    const char* _achievementKey;  // settings key of the achievement reported after a use
    const char* _achievementId;   // that achievement's id when the settings name none
};

// In ItemType order.
inline constexpr std::array<ItemInfo, kItemTypeCount> kItemInfoList = {{
    {ItemType::Undo, 20000, "TabAnchor/InGameUIAnchor/BottomUI/UndoButton", "undo", "AchievementMagicPower",
     "achievement_magic_power"},
    {ItemType::Cleaner, 100000, "TabAnchor/InGameUIAnchor/BottomUI/CleanerButton", "cleaner", "AchievementMagicPower",
     "achievement_magic_power"},
    {ItemType::MagicStick, 200000, "TabAnchor/InGameUIAnchor/BottomUI/MagicWandButton", "magic_wand",
     "AchievementMagicPower", "achievement_magic_power"},
    {ItemType::Hammer, 60000, "TabAnchor/InGameUIAnchor/BottomUI/HammerButton", "hammer", "AchievementMagicPower",
     "achievement_magic_power"},
}};

constexpr const ItemInfo& GetItemInfo(ItemType type) { return kItemInfoList[static_cast<size_t>(type)]; }
