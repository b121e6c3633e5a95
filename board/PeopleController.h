#pragma once
// One park visitor: a small figure that walks from tile to tile with a frame animation, pauses
// now and then, and leaves after its lifetime. Ordinary visitors are scenery; special visitors
// carry a balloon (tagged "SpeechBubble") and bring a reward, 100 coins or one energy cell, paid
// when the balloon is tapped or by itself after 9 s; a special visitor leaves after 10 s either
// way. A result-view visitor (the crowd shown with the result) no longer pays or leaves.
//
// Frames (_peopleSprite): each type owns two facing blocks of _actionOffset frames, the first
// facing down-left, the second up-left; the last frame of a block is the standing pose, the
// others the walk cycle. Mirroring the figure (scale x = -1) gives the right-facing views.
// Types in order: Normal_Male (offset 0, 3 per block), Normal_Female (6, 3), Special_Coin (12, 3,
// "CoinBalloon"), Special_Skill (18, 7, "SkillBalloon").
//
// Template "Prefabs/People": the figure's origin is its feet; the picture is the SpriteRenderer
// on the child "Sprite"; the balloon children "CoinBalloon" and "SkillBalloon" start hidden.
// Scene properties: `peopleSprite` (32 picture paths in the order above), `frameRate` (30).
//
// The board owns the visitor lists; the entrance checks of a settled turn and the result crowd
// are class-wide operations here that work on those lists.
#include <cstdint>
#include <vector>

#include "board/Direction.h"
#include "board/PeopleType.h"
#include "engine/core/Component.h"
#include "engine/util/Math.h"

class GameObject;
class Sprite;
class SpriteRenderer;
class TileController;

class PeopleController : public Component {
    QUILLBY_COMPONENT(PeopleController)
public:
    static constexpr const char* kPrefabPath = "Prefabs/People";
    static constexpr float kWalkTime = 5.0f;   // seconds from tile to tile
    static constexpr float kWalkLift = 0.15f;  // world units above a tile's position
    // Depth behind the tile it stands on: a ride's z is its tile's, so a visitor on a ride's
    // tile is drawn behind that ride and in front of the rides one row farther back.
    static constexpr float kDepthBehindTile = 0.4f;
    static constexpr float kPauseDelay = 2.5f;            // seconds into a walk before a pause
    static constexpr float kPauseTime = 3.0f;             // seconds
    static constexpr float kSpecialRewardTime = 9.0f;     // seconds until a special visitor pays
    static constexpr float kSpecialLeaveDelay = 1.0f;     // seconds after that until it leaves
    static constexpr int kPeopleCreateStep = 100;         // population between ordinary checks
    static constexpr int kSpecialPeopleCreateStep = 170;  // population between special checks
    static constexpr float kPeopleEntrancePer = 0.1f;     // chance of an ordinary visitor per check

    PeopleController() = default;

    void Load(const nlohmann::json& props, LoadContext& ctx) override;
    void RemapReferences(const CloneMap& map) override;
    void Update() override;

    // A copy of "Prefabs/People" under the board's "PeopleAnchor", scale 1, standing on the tile.
    // Null (logged) without a board or template.
    static PeopleController* CreatePeople(TileController* tile, PeopleType peopleType);

    // Marks the visitor for the result view: it no longer pays or leaves; its balloon hides.
    void SetIsResultPeople();
    PeopleType GetPeopleType() const { return _peopleType; }
    // Pays a special visitor's reward at once (a tap on its balloon); nothing for an ordinary,
    // an already rewarded or a result-view visitor.
    void RewardImmediate();
    // Stops the coin sound of the reward (before the figure is removed).
    void CoinSoundOff();

    bool GetIsReward() const { return _isReward; }
    bool GetIsResultPeople() const { return _isResultPeople; }
    bool GetIsStop() const { return _isStop; }
    bool IsBalloonShown() const;
    int GetShownFrame() const { return _shownFrame; }  // index into _peopleSprite, -1 before any
    TileController* GetCurrentTile() const { return _currentTile; }

    // Entrance checks of a settled turn, on the board's lists; each returns the visitor that
    // entered (already appended) or null. The ordinary check runs only when score is above
    // peopleCreateScore, moves that on by 100, and lets a visitor in with chance 0.1 while fewer
    // are present than thresholds of Constants::_maxPeople lie below score. The special check
    // runs when score is above specialPeopleCreateScore, moves that on by 170, and lets a
    // special visitor in with the entrance chance of the highest tier's band, an energy visitor
    // with that band's chance, a coin visitor otherwise.
    static PeopleController* CheckPeopleEntrance(int32_t score, int32_t& peopleCreateScore,
                                                 std::vector<PeopleController*>& peopleList);
    static PeopleController* CheckSpecialPeopleEntrance(int32_t score, int currentMaxTier,
                                                        int32_t& specialPeopleCreateScore,
                                                        std::vector<PeopleController*>& specialPeopleList);
    // Thresholds of a resumed game of population score: the next multiple of 100 (of 170) above it.
    static int32_t GetResumePeopleCreateScore(int32_t score);
    static int32_t GetResumeSpecialPeopleCreateScore(int32_t score);
    // The crowd of the result view: every visitor present becomes a result-view visitor; ordinary
    // visitors are added up to the cap of score, and one coin and one energy visitor when absent.
    static void SetResultPeople(int32_t score, std::vector<PeopleController*>& peopleList,
                                std::vector<PeopleController*>& specialPeopleList);
    // A tile whose row and column are drawn from 0 to size - 2; null without a board.
    static TileController* GetRandomEntranceTile();

private:
    void InitPeople(TileController* tile, PeopleType peopleType);
    Sequence WalkSequence(TileController* tile);
    Sequence PauseSequence(Direction direction);
    Sequence LifetimeSequence();
    Sequence CoinSoundSequence();
    void Reward();
    void SetFacing(Direction direction);
    void SetMirrored(bool isMirrored);
    void ShowFrame(int index);
    void SetBalloonShown(bool isShown);
    const char* GetBalloonPath() const;  // "CoinBalloon", "SkillBalloon"; null for an ordinary visitor
    GameObject* GetBalloon() const;
    // Leaves the park through the board (RemovePeople / RemoveSpecialPeople), which takes the
    // visitor out of its list and destroys the figure; without a board the figure is destroyed here.
    void RemoveFromBoard();
    // One energy cell after 1 s, landed by the play screen (PlayBoardListener::DelaySkillPointUp),
    // or credited at once without one.
    void DelaySkillPointUp();

    std::vector<Sprite*> _peopleSprite;
    SpriteRenderer* _spriteRenderer = nullptr;
    int _frameRate = 30;
    float _tick = 1.0f / 30;
    float _animationTime = 0;
    PeopleType _peopleType = PeopleType::Normal_Male;
    int _currentFrameIndex = 0;
    int _typeFrameOffset = 0;
    int _actionOffset = 3;
    int _frameOffset = 0;
    bool _isStop = false;
    bool _isReward = false;
    bool _isResultPeople = false;

    int _shownFrame = -1;
    bool _isFrameErrorLogged = false;
    TileController* _currentTile = nullptr;
    SequenceHandle _coinSoundHandle;
};
