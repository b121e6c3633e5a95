#include "collection/RideInfoUIController.h"

#include <cmath>
#include <string>

#include "board/PlayBoardController.h"
#include "catalogue/RideManager.h"
#include "collection/RideItemUIController.h"
#include "data/GameDataManager.h"
#include "engine/core/AnimationPlayer.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/ScopedTween.h"
#include "engine/core/Sequence.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerArea.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "gameui/HudListener.h"
#include "services/LocalizationManager.h"
#include "services/TesselAudioManager.h"

QUILLBY_REGISTER_COMPONENT(RideInfoUIController)

namespace {
constexpr const char* kScrollPath = "Scroll View_Horizontal";
constexpr const char* kContentPath = "Scroll View_Horizontal/Viewport/Content";
constexpr const char* kBaseRideItemPath = "Scroll View_Horizontal/Viewport/Content/RideItem";
constexpr const char* kStartPosAnchorPath = "Scroll View_Horizontal/Viewport/StartPosAnchor";
constexpr const char* kPickImagePath = "Scroll View_Horizontal/Viewport/PickImage";
constexpr const char* kPointerAreaPath = "Scroll View_Horizontal/Viewport/PointerArea";
constexpr const char* kSkinAnchorPath = "Bg_Lower/SkinItemAnchor";
constexpr const char* kFocusClip = "RideInfoItemFocusedAnimation";
constexpr const char* kHighlightClip = "CardHighlight";
constexpr const char* kSkinShowClip = "Card_Show_align";

GameDataManager& Data() { return GameDataManager::GetSharedInstance(); }
const RideManager& Catalogue() { return RideManager::GetSharedInstance(); }

void PlayFocus(RideItemUIController* card) {
    if (!card) return;
    if (auto* animation = card->GetGameObject()->GetComponent<AnimationPlayer>()) animation->Play(kFocusClip);
}

void SetScale(RideItemUIController* card, float scale) {
    if (card) card->GetGameObject()->SetLocalScale({scale, scale, 1});
}
}  // namespace

void RideInfoUIController::Awake() {
    ClaimSharedInstance();
    GameObject* self = GetGameObject();
    _scrollRect = self->RequireComponent<ScrollView>(kScrollPath);
    _contentRect = self->RequireComponent<RectTransform>(kContentPath);
    _baseRideItem = self->RequireObject(kBaseRideItemPath);
    _nameText = self->RequireComponent<Text>("NameText");
    _startPosAnchor = self->RequireComponent<RectTransform>(kStartPosAnchorPath);
    _skinAnchor = self->RequireObject(kSkinAnchorPath);
    _skinAnchorAni = self->RequireComponent<AnimationPlayer>(kSkinAnchorPath);
    for (int k = 0; k < kSkinSlotCount; ++k) {
        const std::string path = std::string(kSkinAnchorPath) + "/SkinItem" + std::to_string(k);
        Button* button = self->RequireComponent<Button>(path);
        _skinItemButton.Get()[static_cast<size_t>(k)] = button;
        _skinItemList.Get()[static_cast<size_t>(k)] = self->RequireComponent<RideItemUIController>(path);
        if (RideItemUIController* item = _skinItemList.Get()[static_cast<size_t>(k)]) item->SetCompact(true);
        Button::Bind(button, path, [this, k] { OnSkinItemButton(k); });
    }
    _selectedImage = self->RequireComponent<RectTransform>("Bg_Lower/Image_Selected");
    _highlightImage = self->RequireComponent<AnimationPlayer>("Image_Highlight");
    _foundSkinCountText = self->RequireComponent<Text>("FOUND/Text_Count");
    _pickImage = self->RequireComponent<RectTransform>(kPickImagePath);
    if (auto* area = self->RequireComponent<PointerArea>(kPointerAreaPath)) {
        area->AddPointerDownListener([this](Vec2 point) { PointerDown(point); });
        area->AddClickListener([this](Vec2 point) { PointerClick(point); });
    }
}

void RideInfoUIController::Start() { BuildCarousel(); }

void RideInfoUIController::OnDestroy() { ReleaseSharedInstance(); }

// --- Building and drawing -----------------------------------------------------------------------

void RideInfoUIController::BuildCarousel() {
    if (_isBuilt) return;
    const int tierCount = Catalogue().GetRideCount();
    GameObject* base = _baseRideItem;
    if (!base || !_contentRect) return;  // the binding error is logged already
    // The cards read the catalogue and the record; without them (a scene opened before either
    // is loaded) the carousel is built when the tab is next drawn.
    const PlayerStatistics& record = Data()._playerStat;
    if (tierCount <= 0 || static_cast<int>(record._skinLevelList.size()) < tierCount ||
        static_cast<int>(record._selectedSkinIndexList.size()) < tierCount) {
        Log::Info("RIDEINFO: no catalogue or player record yet; the collection is built when it is drawn");
        return;
    }
    _isBuilt = true;
    auto* baseRect = base->GetComponent<RectTransform>();
    if (baseRect && _startPosAnchor) baseRect->SetCanvasPosition(_startPosAnchor->GetCanvasPosition());
    const Vec2 basePosition = baseRect ? baseRect->GetAnchoredPosition() : Vec2{};
    _startPosOffset = basePosition.x;
    std::vector<RideItemUIController*>& cards = _rideItemList;
    cards.clear();
    for (int i = 0; i < tierCount; ++i) {
        GameObject* card = i == 0 ? base : GameObject::Instantiate(base, base->GetParent());
        card->SetLocalScale({1, 1, 1});
        if (auto* rect = card->GetComponent<RectTransform>())
            rect->SetAnchoredPosition({basePosition.x + _rideItemDistX * static_cast<float>(i), basePosition.y});
        card->SetName("RideItem" + std::to_string(i));
        cards.push_back(card->GetComponent<RideItemUIController>());
    }
    const Vec2 size = _contentRect->GetSizeDelta();
    _contentRect->SetSizeDelta(
        {_startPosOffset + basePosition.x + _rideItemDistX * static_cast<float>(tierCount - 1), size.y});

    _selectedTier = std::clamp(Data()._playerStat._foundTier, 1, tierCount);
    RefreshRideInfoUI();
    SetContentX(GetRestPosition(_selectedTier));
    SetNameText(_selectedTier);
    MoveSelectedImage(Data().GetSelectedSkinIndex(_selectedTier));
    SetSkinInfo(_selectedTier, false);
}

void RideInfoUIController::RefreshRideInfoUI() {
    if (!_isBuilt) {
        BuildCarousel();  // builds, then draws
        return;
    }
    if (GetRideItemCount() == 0) return;
    const GameDataManager& data = Data();
    const RideManager& catalogue = Catalogue();
    const int tierCount = std::min(catalogue.GetRideCount(), GetRideItemCount());
    int foundCount = 0, totalCount = 0;
    for (int tier = 1; tier <= tierCount; ++tier) {
        const int skinCount = catalogue.GetSkinCount(tier);
        bool isNewRide = false;
        for (int skin = 0; skin < skinCount; ++skin) {
            if (data.GetSkinLevelIndex(tier, skin) > 0) ++foundCount;
            if (data.GetIsNewSkin(tier, skin)) isNewRide = true;
        }
        totalCount += skinCount;
        RideItemUIController* card = GetRideItem(tier - 1);
        if (!card) continue;
        card->SetItemUI(tier, data.GetSelectedSkinIndex(tier), isNewRide, false);
        if (tier == _selectedTier) {
            SetScale(card, kSelectedScale);
            card->SetSelectedImageAlpha(1);
            PlayFocus(card);
            // The glow loops; a redraw does not restart it.
            if (_highlightImage && !_highlightImage->IsPlaying(kHighlightClip)) _highlightImage->Play(kHighlightClip);
        } else {
            SetScale(card, 1);
            card->SetSelectedImageAlpha(0);
        }
    }
    if (_foundSkinCountText)
        _foundSkinCountText->SetText(": " + std::to_string(foundCount) + " / " + std::to_string(totalCount));
}

void RideInfoUIController::GatchaNewNotiRefresh(int tier) {
    RefreshRideInfoUI();
    if (!_isBuilt) return;
    if (tier != _selectedTier) return;
    SetSkinInfo(tier, false);
    MoveSelectedImage(Data().GetSelectedSkinIndex(tier));
    SetNameText(tier);
}

void RideInfoUIController::SetSkinInfo(int tier, bool isAnimation) {
    if (!_isBuilt) return;
    if (isAnimation && _skinAnchorAni) _skinAnchorAni->Play(kSkinShowClip);
    const int skinCount = Catalogue().GetSkinCount(tier);
    const GameDataManager& data = Data();
    for (int k = 0; k < kSkinSlotCount; ++k) {
        RideItemUIController* slot = _skinItemList.Get()[static_cast<size_t>(k)];
        if (!slot) continue;
        if (k < skinCount) slot->SetItemUI(tier, k, false, data.GetIsNewSkin(tier, k));
        else slot->SetClose();
    }
}

void RideInfoUIController::SetNameText(int tier) {
    if (!_nameText) return;
    const LocalizationManager& texts = LocalizationManager::GetSharedInstance();
    const GameDataManager& data = Data();
    std::string name;
    const std::string* text = nullptr;
    if (data.GetSkinLevelIndex(tier, 0) > 0)
        text = texts.GetLocalizedString(Catalogue().GetRideName(tier, data.GetSelectedSkinIndex(tier)));
    else text = texts.GetLocalizedString("RIde_Text01");
    if (text) name = *text;
    std::string line =
        texts.GetLocalizedString("RIde_Name") ? *texts.GetLocalizedString("RIde_Name") : std::string("* @");
    if (size_t at = line.find('*'); at != std::string::npos) line.replace(at, 1, std::to_string(tier));
    if (size_t at = line.find('@'); at != std::string::npos) line.replace(at, 1, name);
    _nameText->SetText(line);
}

void RideInfoUIController::MoveSelectedImage(int skinIndex) {
    if (!_selectedImage || skinIndex < 0 || skinIndex >= kSkinSlotCount) return;
    Button* slot = _skinItemButton.Get()[static_cast<size_t>(skinIndex)];
    if (!slot) return;
    if (auto* slotRect = slot->GetGameObject()->GetComponent<RectTransform>())
        _selectedImage->SetCanvasPosition(slotRect->GetCanvasPosition());
}

// --- Choosing a skin ----------------------------------------------------------------------------

void RideInfoUIController::OnSkinItemButton(int skinIndex) {
    if (!_isBuilt) return;
    const int tier = _selectedTier;
    if (skinIndex < 0 || skinIndex >= Catalogue().GetSkinCount(tier)) return;
    GameDataManager& data = Data();
    if (data.GetSkinLevelIndex(tier, skinIndex) <= 0) return;
    TesselAudioManager::Cue(SfxType::SkinSet);
    MoveSelectedImage(skinIndex);
    data.SetSelectedSkinIndex(tier, skinIndex);
    if (PlayBoardController* board = PlayBoardController::_sharedInstance) board->SetRideSkinState(tier, skinIndex);
    SetNameText(tier);
    RefreshRideInfoUI();
    SetSkinInfo(tier, false);
}

// --- Carousel motion ----------------------------------------------------------------------------

float RideInfoUIController::GetContentX() const { return _contentRect ? _contentRect->GetAnchoredPosition().x : 0; }

void RideInfoUIController::SetContentX(float x) {
    if (!_contentRect) return;
    _contentRect->SetAnchoredPosition({x, _contentRect->GetAnchoredPosition().y});
}

RideItemUIController* RideInfoUIController::GetRideItem(int index) const {
    const std::vector<RideItemUIController*>& cards = _rideItemList;
    return index >= 0 && index < static_cast<int>(cards.size()) ? cards[static_cast<size_t>(index)] : nullptr;
}

RideItemUIController* RideInfoUIController::GetSkinItem(int index) const {
    return index >= 0 && index < kSkinSlotCount ? _skinItemList.Get()[static_cast<size_t>(index)] : nullptr;
}

int RideInfoUIController::GetCenteredTier(float x) const {
    const int tierCount = std::max(1, Catalogue().GetRideCount());
    // Rest positions are -346 (t - 1): the nearest t, halves going to the lower tier.
    const float steps = -x / _rideItemDistX;
    int tier = static_cast<int>(std::ceil(steps - 0.5f)) + 1;
    return std::clamp(tier, 1, tierCount);
}

bool RideInfoUIController::IsSettling() const {
    return SequenceScheduler::IsRunning(_snapHandle) || SequenceScheduler::IsRunning(_fixHandle) ||
           SequenceScheduler::IsRunning(_tapHandle);
}

void RideInfoUIController::StopMotion() {
    for (SequenceHandle* handle : {&_scrollHandle.Get(), &_snapHandle.Get(), &_fixHandle.Get(), &_tapHandle.Get()}) {
        StopSequence(*handle);
        *handle = {};
    }
}

void RideInfoUIController::PointerDown(Vec2 screenPoint) {
    if (!_isBuilt) return;
    _currPos = screenPoint;
    _oldPos = screenPoint;
    if (RideItemUIController* card = GetRideItem(GetCenteredTier(GetContentX()) - 1)) card->SetSelectedImageAlpha(0);
    StopMotion();
    _scrollHandle = StartSequence(ScrollWatcher());
}

void RideInfoUIController::PointerDrag() {
    if (!_scrollRect || _scrollRect->GetVelocity().x == 0) return;
    // One snap watcher at a time: the drags of one gesture share it, and one fix settles.
    if (SequenceScheduler::IsRunning(_snapHandle) || SequenceScheduler::IsRunning(_fixHandle)) return;
    _snapHandle = StartSequence(SnapWatcher());
}

void RideInfoUIController::PointerClick(Vec2 screenPoint) {
    if (!_isBuilt) return;
    _currPos = screenPoint;
    if (!_scrollRect || _scrollRect->GetVelocity().x != 0) return;
    const Vec2 oldPos = _oldPos;
    if (std::hypot(screenPoint.x - oldPos.x, screenPoint.y - oldPos.y) >= kTapDistance) return;
    if (!_pickImage) return;
    // The probe goes to the tapped point; the card nearest to it (ties to the lower index) is
    // the target.
    const Vec2 canvasPoint = Canvas::ScreenToCanvasPoint(screenPoint);
    _pickImage->SetCanvasPosition({canvasPoint.x, _pickImage->GetCanvasPosition().y});
    const float pickX = _pickImage->GetCanvasPosition().x;
    int nearest = -1;
    float nearestDistance = 0;
    for (int i = 0; i < GetRideItemCount(); ++i) {
        auto* rect = GetRideItem(i)->GetGameObject()->GetComponent<RectTransform>();
        if (!rect) continue;
        const float distance = std::abs(rect->GetCanvasPosition().x - pickX);
        if (nearest < 0 || distance < nearestDistance) {
            nearest = i;
            nearestDistance = distance;
        }
    }
    if (nearest < 0) return;
    StopSequence(_tapHandle);
    StopSequence(_fixHandle);
    _fixHandle = SequenceHandle{};
    _tapHandle = StartSequence(PositionFix(GetRestPosition(nearest + 1), kTapSpeedUp, false));
}

void RideInfoUIController::ScaleCards(float contentX) {
    const int count = GetRideItemCount();
    for (int i = 0; i < count; ++i) {
        // Card i stands on the anchor when the content is at its rest position.
        const float distance = std::abs(contentX + _rideItemDistX * static_cast<float>(i));
        const float scale =
            distance < kScaleRange ? 1 + (kSelectedScale - 1) * (kScaleRange - distance) / kScaleRange : 1;
        SetScale(GetRideItem(i), scale);
    }
}

Sequence RideInfoUIController::ScrollWatcher() {
    for (;;) {
        const float x = GetContentX();
        const int tier = GetCenteredTier(x);
        if (tier != _prevScrollTier) {
            TesselAudioManager::Cue(SfxType::SkinSwipe);
            _prevScrollTier = tier;
        }
        ScaleCards(x);
        if (_scrollRect && _scrollRect->IsDragging()) PointerDrag();
        co_await NextFrame();
    }
}

Sequence RideInfoUIController::SnapWatcher() {
    // The content glides on its own: once it is released and slower than 300 it is fixed.
    while (_scrollRect && (_scrollRect->IsDragging() || std::abs(_scrollRect->GetVelocity().x) >= kSnapSpeed))
        co_await NextFrame();
    if (_scrollRect) _scrollRect->StopMovement();
    const float target = GetRestPosition(GetCenteredTier(GetContentX()));
    _fixHandle = StartSequence(PositionFix(target, 1, true));
    _snapHandle = SequenceHandle{};
}

Sequence RideInfoUIController::PositionFix(float target, float speed, bool isFix) {
    const float start = GetContentX();
    const float duration = std::abs(target - start) / _rideItemDistX / speed;  // a card width a second at speed 1
    if (duration > 0) {
        SetContentX(start);
        ScopedTween slide(Tween::Value(
            GetGameObject(), start, target, duration,
            [this](float x) {
                if (_scrollRect) _scrollRect->StopMovement();
                SetContentX(x);
            },
            "easeInOutQuad"));
        co_await WaitUntil([&slide] { return !slide.IsRunning(); });
    }
    SetContentX(target);
    if (isFix) {
        StopSequence(_scrollHandle);
        _scrollHandle = SequenceHandle{};
        TesselAudioManager::Cue(SfxType::SkinSwipe);
        ScaleCards(target);
    }
    Settle(GetCenteredTier(target));
    if (isFix) _fixHandle = SequenceHandle{};
    else _tapHandle = SequenceHandle{};
}

void RideInfoUIController::Settle(int tier) {
    SetNameText(tier);
    GameDataManager& data = Data();
    MoveSelectedImage(data.GetSelectedSkinIndex(tier));
    _selectedTier = tier;
    if (RideItemUIController* card = GetRideItem(tier - 1)) {
        PlayFocus(card);
        card->SetSelectedImageAlpha(1);
    }
    SetSkinInfo(tier, true);
    const RideManager& catalogue = Catalogue();
    for (int skin = 0; skin < catalogue.GetSkinCount(tier); ++skin) data.SetIsNewSkin(tier, skin, false);
    RefreshRideInfoUI();
    for (int t = 1; t <= catalogue.GetRideCount(); ++t)
        for (int skin = 0; skin < catalogue.GetSkinCount(t); ++skin)
            if (data.GetIsNewSkin(t, skin)) return;
    HudListener::GetSharedInstance().SetOffRideInfoNoti();
}
