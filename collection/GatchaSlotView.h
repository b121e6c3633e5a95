#pragma once
// The lottery tab's counter toward the guaranteed draw: ten slot pictures
// ("DefiniteReward/Set/Full/1".."10") lit up to the count, and the count
// ("DefiniteReward/Set/SpecialBox/Text_Count", "n / 10"). Every object is required.
#include <array>

class GameObject;
class Text;

class GatchaSlotView {
public:
    static constexpr int kSlotCount = 10;

    void Bind(GameObject* tab);
    void Show(int count);
    // The count text at 0 as the guaranteed draw empties the slots one by one.
    void ShowEmptying();
    void SetSlot(int index, bool isOn);
    // The slot the count fills (1 to 10), for the coin that flies there.
    GameObject* GetSlotFilledBy(int count) const;

private:
    std::array<GameObject*, kSlotCount> _slotImage{};
    Text* _countText = nullptr;
};
