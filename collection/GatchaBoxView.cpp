#include "collection/GatchaBoxView.h"

#include <string>

#include "catalogue/RideManager.h"
#include "engine/core/AnimationPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "gameui/SpriteChangeController.h"

namespace {
constexpr const char* kTruckIdle = "TruckIdle";
constexpr const char* kTruckGatcha = "Gatcha";
constexpr const char* kBoxShake = "Box_Shake";
constexpr const char* kBoxOpen = "Box_Open";
constexpr const char* kBoxEffectOpen = "BoxEffect_Open";
constexpr const char* kBoxPath = "Direction_lift/Set/Box/";

void SetOnOff(GameObject* object, bool isOn) {
    if (object) object->SetActive(isOn);
}

GameObject* ObjectOf(Component* component) { return component ? component->GetGameObject() : nullptr; }
}  // namespace

void GatchaBoxView::Bind(GameObject* tab) {
    const std::string box = kBoxPath;
    _truck = tab->RequireComponent<AnimationPlayer>("Direction_lift");
    _box = tab->RequireComponent<AnimationPlayer>("Direction_lift/Set/Box");
    _boxButton = tab->RequireComponent<Button>(box + "BoxButton");
    _commonBox = tab->RequireComponent<AnimationPlayer>(box + "CommonBox");
    _specialBox = tab->RequireComponent<AnimationPlayer>(box + "SpecialBox");
    _rideImage = tab->RequireComponent<Image>(box + "Image_Ride");
    const char* burstPaths[] = {"FX_Background/Image_Line_1", "FX_Background/Image_Line_2",
                                "FX_Background/Image_Hexa_Outter"};
    for (size_t k = 0; k < _burst.size(); ++k)
        _burst[k] = tab->RequireComponent<SpriteChangeController>(box + burstPaths[k]);
}

GameObject* GatchaBoxView::GetButtonObject() const { return ObjectOf(_boxButton); }

void GatchaBoxView::ShowIdle() {
    PlayTruckIdle();
    SetTappable(false);
    SetOnOff(ObjectOf(_box), false);
}

void GatchaBoxView::PlayTruckIdle() {
    if (_truck) _truck->Play(kTruckIdle);
}

void GatchaBoxView::Arrive(bool isSpecial) {
    SetOnOff(ObjectOf(_box), true);
    if (_truck) _truck->Play(kTruckGatcha);
    if (_box) _box->Stop();
    SetOnOff(ObjectOf(_rideImage), false);
    if (SpriteChangeController* burst = _burst[0]) SetOnOff(burst->GetGameObject()->GetParent(), false);
    // Both looks back to their closed, upright pose until the shake starts.
    for (AnimationPlayer* look : {_commonBox, _specialBox}) {
        if (!look) continue;
        look->Play(kBoxShake);
        look->Stop();
    }
    SetOnOff(ObjectOf(_specialBox), isSpecial);
    SetOnOff(ObjectOf(_commonBox), !isSpecial);
}

void GatchaBoxView::Shake() {
    for (AnimationPlayer* look : {_commonBox, _specialBox})
        if (look) look->Play(kBoxShake);
    SetTappable(true);
}

void GatchaBoxView::SetTappable(bool isTappable) {
    if (_boxButton) _boxButton->SetInteractable(isTappable);
}

void GatchaBoxView::Open(bool isSpecial, int tier, int skin) {
    const RideManager& rides = RideManager::GetSharedInstance();
    if (_box) _box->Play(kBoxEffectOpen);
    if (AnimationPlayer* look = isSpecial ? _specialBox : _commonBox) look->Play(kBoxOpen);
    // The burst takes the rarity's colours as it opens (and again with the stats).
    SetBurstRarity(rides.GetRideSkinRarity(tier, skin));
    if (_rideImage) {
        SetOnOff(ObjectOf(_rideImage), true);
        _rideImage->SetSprite(rides.GetRideSprite(tier, skin));
        _rideImage->SetNativeSize();
    }
}

void GatchaBoxView::SetBurstRarity(RarityType rarity) {
    for (SpriteChangeController* burst : _burst)
        if (burst) burst->SetSprite(static_cast<int>(rarity), false);
}
