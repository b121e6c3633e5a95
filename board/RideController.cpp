#include "board/RideController.h"

#include "catalogue/RideManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"

QUILLBY_REGISTER_COMPONENT(RideController)

namespace {
constexpr const char* kTierCanvasPath = "Canvas";
constexpr const char* kTierTextPath = "Canvas/TierText";

// The same component on the copy of its object, or null when the object was not copied.
template <class T>
T* Remapped(T* component, const CloneMap& map) {
    if (!component) return nullptr;
    auto it = map.find(component->GetGameObject());
    return it == map.end() ? nullptr : it->second->template GetComponent<T>();
}
}  // namespace

void RideController::Awake() {
    GameObject* self = GetGameObject();
    _rideSprite = self->GetComponentInChildren<SpriteRenderer>(true);
    if (!_rideSprite) self->ReportMissingBinding("", SpriteRenderer::kTypeName);
    _rideTierCanvas = self->RequireObject(kTierCanvasPath);
    _tierText = self->RequireComponent<Text>(kTierTextPath);
}

// A part whose object is not in the map becomes null, so the copy does not go on driving the
// original's picture or label.
void RideController::RemapReferences(const CloneMap& map) {
    _rideSprite = Remapped(_rideSprite, map);
    _tierText = Remapped(_tierText, map);
    auto it = map.find(_rideTierCanvas);
    _rideTierCanvas = it == map.end() ? nullptr : it->second;
}

void RideController::SetTierImmediate(int tier, int skinIndex) {
    SetTier(tier, skinIndex);
    if (tier == 0) {
        // The shown skin is 0 here whatever skinIndex was passed, while _skinIndex keeps the
        // passed value.
        _shownTier = 0;
        _shownSkinIndex = 0;
        if (_rideSprite) _rideSprite->SetEnabled(false);
        return;
    }
    _shownTier = tier;
    _shownSkinIndex = skinIndex;
    if (_rideSprite) {
        // The sprite look-up is bounds-checked and throws for a tier or skin the catalogue lacks,
        // so the catalogue must be loaded first.
        _rideSprite->SetSprite(RideManager::GetSharedInstance().GetRideSprite(tier, skinIndex));
        _rideSprite->SetEnabled(true);
    }
}

void RideController::SetTier(int tier, int skinIndex) {
    _skinIndex = skinIndex;
    _tier = tier;
}

void RideController::ApplyTier() { SetTierImmediate(_tier, _skinIndex); }

void RideController::SetRideColor(Color color) {
    if (_rideSprite) _rideSprite->SetColor(color);
}

Color RideController::GetRideColor() const { return _rideSprite ? _rideSprite->GetColor() : Color::White(); }

void RideController::SetOnOffTierText(bool isOn) {
    // Written only when switching on: a label left on through a later SetTier keeps the old number
    // until the next call with true.
    if (isOn && _tierText) _tierText->SetText(std::to_string(_tier));
    if (_rideTierCanvas) _rideTierCanvas->SetActive(isOn);
}

bool RideController::IsTierTextOn() const { return _rideTierCanvas && _rideTierCanvas->IsActiveSelf(); }

std::string RideController::GetTierLabel() const { return _tierText ? _tierText->GetText() : std::string(); }

bool RideController::IsPictureShown() const {
    return _rideSprite && _rideSprite->IsEnabled() && _rideSprite->GetSprite();
}
