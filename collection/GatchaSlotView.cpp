#include "collection/GatchaSlotView.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

void GatchaSlotView::Bind(GameObject* tab) {
    for (int k = 0; k < kSlotCount; ++k)
        _slotImage[static_cast<size_t>(k)] = tab->RequireObject("DefiniteReward/Set/Full/" + std::to_string(k + 1));
    _countText = tab->RequireComponent<Text>("DefiniteReward/Set/SpecialBox/Text_Count");
}

void GatchaSlotView::Show(int count) {
    for (int k = 0; k < kSlotCount; ++k) SetSlot(k, k < count);
    if (_countText) _countText->SetText(std::to_string(count) + " / " + std::to_string(kSlotCount));
}

void GatchaSlotView::ShowEmptying() {
    if (_countText) _countText->SetText("0 / " + std::to_string(kSlotCount));
}

void GatchaSlotView::SetSlot(int index, bool isOn) {
    if (index < 0 || index >= kSlotCount) return;
    if (GameObject* slot = _slotImage[static_cast<size_t>(index)]) slot->SetActive(isOn);
}

GameObject* GatchaSlotView::GetSlotFilledBy(int count) const {
    return _slotImage[static_cast<size_t>(std::clamp(count, 1, kSlotCount) - 1)];
}
