#include "board/PeopleController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "board/Constants.h"
#include "board/EffectManager.h"
#include "board/PlayBoardListener.h"
#include "board/TileController.h"
#include "board/VisitorHost.h"
#include "data/GameDataManager.h"
#include "data/RecordCounter.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"
#include "engine/core/Time.h"
#include "engine/io/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "services/TesselAudioManager.h"

QUILLBY_REGISTER_COMPONENT(PeopleController)

namespace {
constexpr float kTimeTolerance = 1e-4f;  // float sums of frame times against whole seconds
constexpr const char* kSpritePath = "Sprite";
constexpr const char* kCoinBalloonPath = "CoinBalloon";
constexpr const char* kSkillBalloonPath = "SkillBalloon";
constexpr float kCoinSoundTime = 1.0f;  // seconds
constexpr float kSkillPointDelay = 1.0f;

// Where a visitor type's pictures lie. A type owns two blocks of _actionOffset pictures, one for
// each facing, and the last picture of a block is the standing one. For {18, 7} the first block
// walks with 18 to 23 and stands with 24; the second walks with 25 to 30 and stands with 31.
struct TypeFrames {
    int _typeFrameOffset;
    int _actionOffset;
};
// Indexed by PeopleType.
constexpr TypeFrames kTypeFrames[] = {{0, 3}, {6, 3}, {12, 3}, {18, 7}};

bool IsSpecial(PeopleType type) { return type == PeopleType::Special_Coin || type == PeopleType::Special_Skill; }

void StopSfx(SfxType type) {
    if (TesselAudioManager::_sharedInstance) TesselAudioManager::_sharedInstance->StopSfx(type);
}

Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
}  // namespace

void PeopleController::Load(const nlohmann::json& props, LoadContext& ctx) {
    std::vector<std::string> paths;
    if (ctx.Read(props, "peopleSprite", paths)) {
        _peopleSprite.clear();
        for (const std::string& path : paths) _peopleSprite.push_back(Sprite::Get(path));
    }
    // InitPeople divides by the rate, so zero must not get through; a bad value is reported and
    // replaced by 30.
    if (ctx.Read(props, "frameRate", _frameRate) && _frameRate < 1) {
        ctx.Error("frameRate must be at least 1");
        _frameRate = 30;
    }
}

// A cloned visitor must draw through its own renderer, not the original's. The map leads from the
// old object to its copy; if it has no entry, the pointer becomes null until InitPeople looks the
// renderer up.
void PeopleController::RemapReferences(const CloneMap& map) {
    auto it = _spriteRenderer ? map.find(_spriteRenderer->GetGameObject()) : map.end();
    _spriteRenderer = it == map.end() ? nullptr : it->second->GetComponent<SpriteRenderer>();
}

PeopleController* PeopleController::CreatePeople(TileController* tile, PeopleType peopleType) {
    VisitorHost* board = VisitorHost::GetCurrent();
    GameObject* anchor = board ? board->GetPeopleAnchor() : nullptr;
    if (!anchor || !tile) {
        Log::Error("PEOPLE: no board \"PeopleAnchor\" or tile to create a visitor on");
        return nullptr;
    }
    GameObject* original = Resources::LoadPrefab(kPrefabPath);
    if (!original || !original->GetComponent<PeopleController>()) {
        Log::Error(std::string("PEOPLE: template \"") + kPrefabPath + "\" with a PeopleController is missing");
        return nullptr;
    }
    GameObject* figure = GameObject::Instantiate(original, anchor);
    figure->SetLocalScale(Vec3::One());
    PeopleController* people = figure->GetComponent<PeopleController>();
    people->InitPeople(tile, peopleType);
    return people;
}

void PeopleController::InitPeople(TileController* tile, PeopleType peopleType) {
    _tick = 1.0f / static_cast<float>(_frameRate);
    GetGameObject()->SetLocalPosition(tile->GetGameObject()->GetLocalPosition() + Vec3{0, 0, kDepthBehindTile});
    _currentTile = tile;
    _peopleType = peopleType;
    _isReward = false;
    _spriteRenderer = GetGameObject()->RequireComponent<SpriteRenderer>(kSpritePath);

    const auto typeIndex = static_cast<size_t>(peopleType);
    const TypeFrames frames = typeIndex < std::size(kTypeFrames) ? kTypeFrames[typeIndex] : kTypeFrames[0];
    _typeFrameOffset = frames._typeFrameOffset;
    _actionOffset = frames._actionOffset;
    _frameOffset = _typeFrameOffset;
    _currentFrameIndex = 0;
    // A special visitor cannot be tapped without its balloon.
    if (IsSpecial(peopleType)) GetGameObject()->RequireObject(GetBalloonPath());
    SetBalloonShown(IsSpecial(peopleType));
    ShowFrame(_frameOffset);

    StartSequence(WalkSequence(tile));
    StartSequence(LifetimeSequence());
}

void PeopleController::Update() {
    if (_isStop) return;
    // Time is tested before it is added, so the picture changes in the update after the sum
    // reaches _tick. At most one picture passes per update, and any surplus time is dropped.
    if (_animationTime + 1e-6f >= _tick) {
        _animationTime = 0;
        ++_currentFrameIndex;
        // The wrap comes one short of the block size to keep the standing picture out of the walk
        // cycle: with 7 pictures the index runs 0 to 5.
        if (_currentFrameIndex >= _actionOffset - 1) _currentFrameIndex = 0;
        ShowFrame(_frameOffset + _currentFrameIndex);
    } else {
        _animationTime += Time::GetDeltaTime();
    }
}

Sequence PeopleController::WalkSequence(TileController* tile) {
    TileController* from = tile;
    for (;;) {
        const auto direction = static_cast<Direction>(Random::Range(0, 4));
        TileController* next = from->GetNearbyTile(direction);
        if (!next) {
            co_await Wait(0.05f);
            continue;
        }
        SetFacing(direction);
        if (Random::Value() > 0.5f) StartSequence(PauseSequence(direction));

        GameObject* self = GetGameObject();
        const Vec3 start = self->GetLocalPosition();
        // z follows the walk from tile to tile, so the figure passes behind and in front of rides
        // by where it stands.
        const Vec3 end = next->GetGameObject()->GetLocalPosition() + Vec3{0, kWalkLift, kDepthBehindTile};
        float t = 0;
        while (t + kTimeTolerance < kWalkTime) {
            if (!_isStop) {
                self->SetLocalPosition(Lerp(start, end, t / kWalkTime));
                t += Time::GetDeltaTime();
            }
            co_await NextFrame();
        }
        self->SetLocalPosition(end);
        _currentTile = next;
        co_await Wait(0.1f);
        from = next;
    }
}

// Stops the visitor partway, turns it to a standing picture and then gives back the walking look.
// The scale is saved after the delay, so it holds the mirroring in use at the moment of stopping.
Sequence PeopleController::PauseSequence(Direction direction) {
    co_await Wait(kPauseDelay);
    _isStop = true;
    const Vec3 scale = GetGameObject()->GetLocalScale();
    const int firstStanding = _typeFrameOffset + _actionOffset - 1;
    const int secondStanding = firstStanding + _actionOffset;
    const bool isFirstChoice = Random::Value() < 0.5f;
    // The visitor turns across its path. Walking Upper or Lower, it gets the second block mirrored
    // or the first unmirrored, which SetFacing uses for Right and Left. Walking Left or Right, it
    // gets the first block mirrored or the second unmirrored, which are Lower and Upper.
    if (direction == Direction::Upper || direction == Direction::Lower) {
        SetMirrored(isFirstChoice);
        ShowFrame(isFirstChoice ? secondStanding : firstStanding);
    } else {
        SetMirrored(isFirstChoice);
        ShowFrame(isFirstChoice ? firstStanding : secondStanding);
    }
    co_await Wait(kPauseTime);
    GetGameObject()->SetLocalScale(scale);
    // Releases Update and the walk loop together; the scale must be back by now, or the walk would
    // go on with the pause's mirroring.
    _isStop = false;
    ShowFrame(_frameOffset + _currentFrameIndex);  // back to the walk at once, not at the next tick
}

// Ordinary visitors wait out a random time and leave. Special ones pay by themselves if nobody has
// collected the reward by kSpecialRewardTime, then stay for kSpecialLeaveDelay. _isResultPeople is
// read after each wait, because it can be set while the sequence sleeps.
Sequence PeopleController::LifetimeSequence() {
    if (!IsSpecial(_peopleType)) {
        const int lifetime = Random::Range(90, 180);
        co_await Wait(static_cast<float>(lifetime));
        if (!_isResultPeople) RemoveFromBoard();
        co_return;
    }
    co_await Wait(kSpecialRewardTime);
    if (!_isResultPeople && !_isReward) Reward();
    co_await Wait(kSpecialLeaveDelay);
    if (!_isResultPeople) RemoveFromBoard();
}

Sequence PeopleController::CoinSoundSequence() {
    TesselAudioManager::Cue(SfxType::Result_CoinUp);
    co_await Wait(kCoinSoundTime);
    StopSfx(SfxType::Result_CoinUp);
}

void PeopleController::SetFacing(Direction direction) {
    // Upper and Right face up (second block), Left and Lower down (first block); Right and
    // Lower are the mirrored views.
    const bool isSecondBlock = direction == Direction::Upper || direction == Direction::Right;
    _frameOffset = _typeFrameOffset + (isSecondBlock ? _actionOffset : 0);
    SetMirrored(direction == Direction::Right || direction == Direction::Lower);
}

// Sets the sign from the absolute value, so repeated calls do not flip the visitor back and its
// size is kept.
void PeopleController::SetMirrored(bool isMirrored) {
    GameObject* self = GetGameObject();
    Vec3 scale = self->GetLocalScale();
    scale.x = isMirrored ? -std::fabs(scale.x) : std::fabs(scale.x);
    self->SetLocalScale(scale);
}

// An index outside the list leaves the current picture in place. The error is logged once per
// visitor, as the animation would otherwise repeat it on every tick.
void PeopleController::ShowFrame(int index) {
    if (index < 0 || index >= static_cast<int>(_peopleSprite.size())) {
        if (!_isFrameErrorLogged)
            Log::Error("PEOPLE: no frame " + std::to_string(index) + " among " + std::to_string(_peopleSprite.size()) +
                       " visitor pictures");
        _isFrameErrorLogged = true;
        return;
    }
    _shownFrame = index;
    if (_spriteRenderer) _spriteRenderer->SetSprite(_peopleSprite[static_cast<size_t>(index)]);
}

const char* PeopleController::GetBalloonPath() const {
    if (_peopleType == PeopleType::Special_Coin) return kCoinBalloonPath;
    if (_peopleType == PeopleType::Special_Skill) return kSkillBalloonPath;
    return nullptr;
}

GameObject* PeopleController::GetBalloon() const {
    const char* path = GetBalloonPath();
    return path ? GetGameObject()->Find(path) : nullptr;
}

// Hides both balloons first, since the prefab may carry either, then switches the one for this
// type. Ordinary types have no balloon path and end with none shown.
void PeopleController::SetBalloonShown(bool isShown) {
    for (const char* path : {kCoinBalloonPath, kSkillBalloonPath})
        if (GameObject* balloon = GetGameObject()->Find(path)) balloon->SetActive(false);
    if (GameObject* balloon = GetBalloon()) balloon->SetActive(isShown);
}

bool PeopleController::IsBalloonShown() const {
    GameObject* balloon = GetBalloon();
    return balloon && balloon->IsActiveSelf();
}

// The flag makes the running lifetime sequence skip both reward and removal, and makes
// RewardImmediate return early. The walk is not affected.
void PeopleController::SetIsResultPeople() {
    _isResultPeople = true;
    SetBalloonShown(false);
}

// Pays a special visitor ahead of its timer. Since Reward sets _isReward, a second call does
// nothing and the lifetime sequence does not pay again.
void PeopleController::RewardImmediate() {
    if (_isResultPeople || _isReward || !IsSpecial(_peopleType)) return;
    Reward();
}

void PeopleController::Reward() {
    if (_peopleType == PeopleType::Special_Coin) {
        _isReward = true;
        PlayerStatistics& record = GameDataManager::GetSharedInstance()._playerStat;
        record._coin = RecordCounter::Add(record._coin, Constants::_specialPeopleCoinValue);
        PlayBoardListener::GetSharedInstance().OnCoinChanged(record._coin);
        StopSequence(_coinSoundHandle);
        _coinSoundHandle = StartSequence(CoinSoundSequence());
        EffectManager::GetSharedInstance().PlaySpecialPeopleEffect(GetGameObject()->GetParent(),
                                                                   GetGameObject()->GetWorldPosition());
        SetBalloonShown(false);
    } else if (_peopleType == PeopleType::Special_Skill) {
        _isReward = true;
        DelaySkillPointUp();
        SetBalloonShown(false);
    }
}

void PeopleController::DelaySkillPointUp() {
    if (PlayBoardListener::GetSharedInstance().DelaySkillPointUp(kSkillPointDelay)) return;
    // No play screen to land the cell on (a scene without the HUD): credit the record at once.
    if (VisitorHost* board = VisitorHost::GetCurrent())
        board->CreditRecordSkillPoint(static_cast<float>(Constants::_skillPointValue));
    else Log::Info("PEOPLE: no board to credit a visitor's energy to");
}

// Cancels the sequence that would have stopped the sound later and stops it now. The handle is
// cleared so that it no longer refers to a cancelled sequence.
void PeopleController::CoinSoundOff() {
    StopSequence(_coinSoundHandle);
    _coinSoundHandle = {};
    StopSfx(SfxType::Result_CoinUp);
}

void PeopleController::RemoveFromBoard() {
    // The board takes the visitor out of its list before it is destroyed.
    VisitorHost* board = VisitorHost::GetCurrent();
    if (!board) {
        if (IsSpecial(_peopleType)) CoinSoundOff();
        GameObject::Destroy(GetGameObject());
    } else if (IsSpecial(_peopleType)) {
        board->RemoveSpecialPeople(this);
    } else {
        board->RemovePeople(this);
    }
}

TileController* PeopleController::GetRandomEntranceTile() {
    const VisitorHost* board = VisitorHost::GetCurrent();
    if (!board || board->GetMapSize() < 2) return nullptr;
    const int row = Random::Range(0, board->GetMapSize() - 1);
    const int column = Random::Range(0, board->GetMapSize() - 1);
    return board->GetTile(row, column);
}

// Makes one entrance attempt when the score has passed the threshold; an equal score is not
// enough. Returns the visitor added to the list, or null.
PeopleController* PeopleController::CheckPeopleEntrance(int32_t score, int32_t& peopleCreateScore,
                                                        std::vector<PeopleController*>& peopleList) {
    if (!(peopleCreateScore < score)) return nullptr;
    // The threshold moves on before the cap and the odds are checked, so a failed attempt is not
    // repeated at the same threshold. It moves one step per call, so a score that jumps several
    // steps needs several calls to catch up.
    peopleCreateScore += kPeopleCreateStep;
    // For a score of 1200 the thresholds 100, 500, 750 and 1000 lie below it, so the cap is 4.
    const int cap = Constants::GetMaxPeopleCount(score);
    if (static_cast<int>(peopleList.size()) >= cap || !(Random::Value() < kPeopleEntrancePer)) return nullptr;
    TileController* tile = GetRandomEntranceTile();
    const PeopleType type = Random::Value() <= 0.5f ? PeopleType::Normal_Female : PeopleType::Normal_Male;
    PeopleController* people = tile ? CreatePeople(tile, type) : nullptr;
    if (people) peopleList.push_back(people);
    return people;
}

// Works like the ordinary check but has no cap, and its odds come from the highest tier. Tier 10
// falls in band 3: a visitor enters with chance 0.28 and is then an energy visitor with chance
// 0.69, which makes about 0.19 for energy and 0.09 for coins per attempt.
PeopleController* PeopleController::CheckSpecialPeopleEntrance(int32_t score, int currentMaxTier,
                                                               int32_t& specialPeopleCreateScore,
                                                               std::vector<PeopleController*>& specialPeopleList) {
    if (!(specialPeopleCreateScore < score)) return nullptr;
    specialPeopleCreateScore += kSpecialPeopleCreateStep;
    const auto band = static_cast<size_t>(Constants::GetPeopleBandIndex(currentMaxTier));
    if (!(Random::Value() < Constants::_peopleEntrancePer[band])) return nullptr;
    const float u = Random::Value();
    TileController* tile = GetRandomEntranceTile();
    const PeopleType type = u < Constants::_skillPeoplePer[band] ? PeopleType::Special_Skill : PeopleType::Special_Coin;
    PeopleController* people = tile ? CreatePeople(tile, type) : nullptr;
    if (people) specialPeopleList.push_back(people);
    return people;
}

// Gives the first multiple of the step strictly above the score, so that thresholds already passed
// are not drawn again after a resume. If the step were 100, 250 would give 300 and 300 would give
// 400.
int32_t PeopleController::GetResumePeopleCreateScore(int32_t score) {
    return score - score % kPeopleCreateStep + kPeopleCreateStep;
}

int32_t PeopleController::GetResumeSpecialPeopleCreateScore(int32_t score) {
    return score - score % kSpecialPeopleCreateStep + kSpecialPeopleCreateStep;
}

void PeopleController::SetResultPeople(int32_t score, std::vector<PeopleController*>& peopleList,
                                       std::vector<PeopleController*>& specialPeopleList) {
    for (PeopleController* people : peopleList) people->SetIsResultPeople();
    for (PeopleController* people : specialPeopleList) people->SetIsResultPeople();

    const int cap = Constants::GetMaxPeopleCount(score);
    while (static_cast<int>(peopleList.size()) < cap) {
        TileController* tile = GetRandomEntranceTile();
        const PeopleType type = Random::Value() <= 0.5f ? PeopleType::Normal_Female : PeopleType::Normal_Male;
        PeopleController* people = tile ? CreatePeople(tile, type) : nullptr;
        if (!people) return;  // no board or template: logged by CreatePeople
        peopleList.push_back(people);
    }
    for (PeopleType type : {PeopleType::Special_Coin, PeopleType::Special_Skill}) {
        const bool isPresent =
            std::any_of(specialPeopleList.begin(), specialPeopleList.end(),
                        [type](PeopleController* people) { return people->GetPeopleType() == type; });
        if (isPresent) continue;
        TileController* tile = GetRandomEntranceTile();
        PeopleController* people = tile ? CreatePeople(tile, type) : nullptr;
        if (!people) return;
        people->SetIsResultPeople();
        specialPeopleList.push_back(people);
    }
}
