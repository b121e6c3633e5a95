#pragma once
// The game scene in a headless game, set up through a builder: the catalogue (the shipped one
// unless given), a first-run record with no saved game, edited as the test wants, the sound
// player, the language, the board and whether the first-play tutorial takes part. A fixture
// declares its choice in its constructor (or SetUp) and calls OpenScene:
//
//     SceneSetup().WithRecord([](PlayerStatistics& r) { r._isTutorialClear = true; }).WithBoard(4);
//     OpenScene();
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/PlayerStatistics.h"
#include "data/PrevData.h"
#include "tests/support/HeadlessGame.h"

class NullAudioBackend;
class PlayBoardController;
class PlaySceneManager;

class GameSceneFixture : public ::testing::Test {
protected:
    class Setup {
    public:
        // The catalogue as text; without it the shipped catalogue is read.
        Setup& WithCatalogue(std::string text, std::string name);
        // Applied to the first-run record before the scene loads.
        Setup& WithRecord(std::function<void(PlayerStatistics&)> edit);
        // A record past the first-play tutorial and the in-play tutorials.
        Setup& WithTutorialsDone();
        // The board built at this size before the first frame; without it the scene builds its
        // own on its first frame.
        Setup& WithBoard(int size);
        // Whether the scene's first-play tutorial is there (off: the scene as if it had none, so
        // a record that has not cleared it still starts a plain game). Off unless chosen.
        Setup& WithFirstPlayTutorial(bool isOn);
        // The string table loaded before the scene, as the game does.
        Setup& WithLanguage(int language);
        // The scene without the sound player that normally outlives the scene loads.
        Setup& WithoutSoundPlayer();
        // Runs after the scene has loaded (and its board was built), before its first frame.
        Setup& BeforeFirstFrame(std::function<void()> step);

    private:
        friend class GameSceneFixture;
        std::optional<std::pair<std::string, std::string>> _catalogue;
        std::vector<std::function<void(PlayerStatistics&)>> _recordEditList;
        int _boardSize = 0;
        bool _isFirstPlayTutorial = false;
        std::optional<int> _language;
        bool _isSoundPlayer = true;
        std::function<void()> _beforeFirstFrame;
    };

    Setup& SceneSetup() { return _setup; }
    // PrepareScene, then LoadScene; the audio log is emptied of the scene's start.
    void OpenScene();
    // Applies the setup before the scene: the language, the catalogue, the record, the sound
    // player and the tutorial's choice. A test may change the record further before LoadScene.
    void PrepareScene();
    // Loads "GameScene" again with the record as it stands, builds the board when the setup
    // names a size, and runs its first frame.
    void LoadScene();

    PlayerStatistics& Record();
    PrevData& History();

    HeadlessGame _game;
    PlayBoardController* _board = nullptr;
    PlaySceneManager* _manager = nullptr;
    NullAudioBackend* _audio = nullptr;

private:
    Setup _setup;
};
