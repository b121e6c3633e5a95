#include "tests/support/GameSceneFixture.h"

#include "board/PlayBoardController.h"
#include "board/PlaySceneManager.h"
#include "catalogue/RideManager.h"
#include "data/GameDataManager.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Resources.h"
#include "services/LocalizationManager.h"

GameSceneFixture::Setup& GameSceneFixture::Setup::WithCatalogue(std::string text, std::string name) {
    _catalogue.emplace(std::move(text), std::move(name));
    return *this;
}

GameSceneFixture::Setup& GameSceneFixture::Setup::WithRecord(std::function<void(PlayerStatistics&)> edit) {
    _recordEditList.push_back(std::move(edit));
    return *this;
}

GameSceneFixture::Setup& GameSceneFixture::Setup::WithTutorialsDone() {
    return WithRecord([](PlayerStatistics& record) {
        record._isTutorialClear = record._isSkillTutorial = record._isGatchTutorial = record._isBoostTutorial = true;
    });
}

GameSceneFixture::Setup& GameSceneFixture::Setup::WithBoard(int size) {
    _boardSize = size;
    return *this;
}

GameSceneFixture::Setup& GameSceneFixture::Setup::WithFirstPlayTutorial(bool isOn) {
    _isFirstPlayTutorial = isOn;
    return *this;
}

GameSceneFixture::Setup& GameSceneFixture::Setup::WithLanguage(int language) {
    _language = language;
    return *this;
}

GameSceneFixture::Setup& GameSceneFixture::Setup::WithoutSoundPlayer() {
    _isSoundPlayer = false;
    return *this;
}

GameSceneFixture::Setup& GameSceneFixture::Setup::BeforeFirstFrame(std::function<void()> step) {
    _beforeFirstFrame = std::move(step);
    return *this;
}

PlayerStatistics& GameSceneFixture::Record() { return GameDataManager::GetSharedInstance()._playerStat; }
PrevData& GameSceneFixture::History() { return GameDataManager::GetSharedInstance()._prevData; }

void GameSceneFixture::OpenScene() {
    ASSERT_NO_FATAL_FAILURE(PrepareScene());
    ASSERT_NO_FATAL_FAILURE(LoadScene());
    _audio->ClearLog();  // the cues of the scene's start
}

void GameSceneFixture::PrepareScene() {
    if (_setup._language) LocalizationManager::GetSharedInstance().LoadScript(*_setup._language);
    RideManager& rides = RideManager::GetSharedInstance();
    if (_setup._catalogue) ASSERT_TRUE(rides.LoadFromText(_setup._catalogue->first, _setup._catalogue->second));
    else ASSERT_TRUE(rides.LoadFromResource(RideManager::kRideDataPath));
    GameDataManager& data = GameDataManager::GetSharedInstance();
    data.CreateFirstRunPlayerStatistics();
    data._prevData = {};
    for (const auto& edit : _setup._recordEditList) edit(data._playerStat);
    if (_setup._isSoundPlayer) {
        GameObject* audioTemplate = Resources::LoadPrefab("Prefabs/TesselAudioManager");
        ASSERT_NE(audioTemplate, nullptr);
        GameObject::Instantiate(audioTemplate);  // keeps itself across scene loads
    }
    _game.SetFirstPlayTutorial(_setup._isFirstPlayTutorial);
    _audio = NullAudioBackend::GetInstalled();
    ASSERT_NE(_audio, nullptr);
}

void GameSceneFixture::LoadScene() {
    ASSERT_TRUE(SceneManager::LoadScene("GameScene"));
    ASSERT_EQ(SceneManager::GetLastLoadErrorCount(), 0);
    _manager = PlaySceneManager::_sharedInstance;
    _board = PlayBoardController::_sharedInstance;
    ASSERT_NE(_manager, nullptr);
    ASSERT_NE(_board, nullptr);
    if (_setup._boardSize > 0) {
        _board->InitBoard(_setup._boardSize);
        ASSERT_TRUE(_board->IsBuilt());
    }
    if (_setup._beforeFirstFrame) _setup._beforeFirstFrame();
    _game.Step();
    ASSERT_TRUE(_board->IsBuilt());
}
