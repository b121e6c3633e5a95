#pragma once
// The lottery tab's truck and box: the truck ("Direction_lift", AnimationPlayer: "TruckIdle",
// "Gatcha") brings the box ("Direction_lift/Set/Box", AnimationPlayer: "BoxEffect_Open"); below
// the box, its "BoxButton" (Button), the two looks "CommonBox" and "SpecialBox" (each an
// AnimationPlayer with "Box_Shake" and "Box_Open"), the drawn ride "Image_Ride" (Image) and the
// burst pictures "FX_Background/Image_Line_1", "Image_Line_2", "Image_Hexa_Outter"
// (SpriteChangeController, one picture per rarity). Only shows what it is told; every object is
// required.
#include <array>

#include "catalogue/RarityType.h"

class AnimationPlayer;
class Button;
class GameObject;
class Image;
class SpriteChangeController;

class GatchaBoxView {
public:
    // Finds the objects below tab (the lottery tab).
    void Bind(GameObject* tab);
    Button* GetButton() const { return _boxButton; }
    GameObject* GetButtonObject() const;

    // The truck idling without its box; the box cannot be tapped.
    void ShowIdle();
    void PlayTruckIdle();
    // The truck brings the box, closed and upright in its look (the special one for the
    // guaranteed draw), without the ride or the burst.
    void Arrive(bool isSpecial);
    // The box shakes and can be tapped.
    void Shake();
    void SetTappable(bool isTappable);
    // The box bursts open on the drawn skin, the burst in the rarity's colours.
    void Open(bool isSpecial, int tier, int skin);
    void SetBurstRarity(RarityType rarity);

private:
    AnimationPlayer* _truck = nullptr;
    AnimationPlayer* _box = nullptr;
    Button* _boxButton = nullptr;
    AnimationPlayer* _commonBox = nullptr;
    AnimationPlayer* _specialBox = nullptr;
    Image* _rideImage = nullptr;
    std::array<SpriteChangeController*, 3> _burst{};
};
