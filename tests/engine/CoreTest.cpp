// Object tree, component lifecycle, deep copies, deferred destruction and scene loading.
#include <gtest/gtest.h>

#include <algorithm>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/InstanceState.h"
#include "engine/core/LoadContext.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Tween.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "tests/support/HeadlessGame.h"

namespace {
// All components in these tests append to this one static list, so it shows the order of calls
// across objects. It outlives a single test, which is why CoreTest::SetUp empties it.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// Logs each lifecycle call as label plus event, so a test can compare whole sequences as strings.
// Updates are counted in _updates instead, which keeps the log independent of how many frames a
// test runs.
class Probe : public Component {
    QUILLBY_COMPONENT(Probe)
public:
    std::string _label = "p";
    // Null until a test assigns it or Awake resolves _targetPath. After a copy, RemapReferences
    // decides whether it moves to the cloned object.
    GameObject* _target = nullptr;
    int _updates = 0;
    void Load(const nlohmann::json& props, LoadContext& ctx) override {
        ctx.Read(props, "label", _label);
        std::string targetPath;
        // Only the path is kept here; the lookup waits for Awake. In First.json the component of
        // Board is listed before the children its target names.
        if (ctx.Read(props, "target", targetPath)) _targetPath = targetPath;
    }
    void RemapReferences(const CloneMap& map) override {
        // A target outside the cloned tree has no entry in the map and is left as it is, so the
        // copy goes on pointing at the same object as the original.
        if (auto it = map.find(_target); it != map.end()) _target = it->second;
    }
    void Awake() override {
        Calls().push_back(_label + ".Awake");
        // The path is relative to the object that owns this component. With an empty path the
        // pointer is left alone, so a target set by hand or by remapping survives the Awake of a
        // copy.
        if (!_targetPath.empty()) _target = GetGameObject()->Find(_targetPath);
    }
    void Start() override { Calls().push_back(_label + ".Start"); }
    void Update() override { ++_updates; }
    void OnEnable() override { Calls().push_back(_label + ".OnEnable"); }
    void OnDisable() override { Calls().push_back(_label + ".OnDisable"); }
    void OnDestroy() override { Calls().push_back(_label + ".OnDestroy"); }
    void OnApplicationPause(bool paused) override { Calls().push_back(_label + (paused ? ".Pause" : ".Resume")); }

private:
    std::string _targetPath;
};
// Scene and prefab files refer to this component by the type string "Probe". A type the loader
// does not know counts as a load error, as NoSuchThing in Second.json does.
QUILLBY_REGISTER_COMPONENT(Probe)

Probe* AddProbe(GameObject* o, const std::string& label) {
    // On an active object the log therefore holds "p.Awake" even when another label is passed,
    // while later events carry the new one. Tests that compare the full log clear it after setting
    // up or keep the default label.
    auto* p = o->AddComponent<Probe>();
    p->_label = label;  // set after Awake ran with the default label
    return p;
}

// GoogleTest builds a new fixture for each test, so each one gets its own HeadlessGame,
// constructed before SetUp runs.
class CoreTest : public ::testing::Test {
protected:
    void SetUp() override { Calls().clear(); }
    HeadlessGame _game;
};
}  // namespace

TEST_F(CoreTest, LifecycleOrderAcrossActivation) {
    GameObject* root = GameObject::Create("Root");
    // Deactivated before the component is added, so that adding it and waking it can be observed
    // apart.
    root->SetActive(false);
    auto* probe = root->AddComponent<Probe>();
    EXPECT_TRUE(Calls().empty()) << "an inactive object is not awakened";
    root->SetActive(true);
    // Activation gives Awake and OnEnable; Start needs a frame, and this single step supplies it
    // along with the one Update checked below.
    _game.Step();
    root->SetActive(false);
    root->SetActive(true);
    // The second activation adds only OnEnable: Awake and Start happen once in a component's life,
    // while OnEnable and OnDisable follow each switch.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.OnDisable", "p.OnEnable"}));
    EXPECT_EQ(probe->_updates, 1);
    Calls().clear();
    GameObject::Destroy(root);
    EXPECT_TRUE(Calls().empty()) << "destruction waits for the end of the frame";
    _game.Step();
    // The object was still active when it was destroyed, so its component is disabled first and
    // then told of its destruction.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"p.OnDisable", "p.OnDestroy"}));
    EXPECT_EQ(GameObject::FindGlobal("Root"), nullptr);
}

TEST_F(CoreTest, ChildOfInactiveParentWaitsAndUpdatesStop) {
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", root);
    auto* probe = AddProbe(child, "c");
    _game.Step(3);
    EXPECT_EQ(probe->_updates, 3);
    root->SetActive(false);
    EXPECT_FALSE(child->IsActiveInHierarchy());
    // The child's own flag is untouched by the parent; only the combined state in the hierarchy
    // turns false. Reactivating the parent can thus restore each child to its own setting.
    EXPECT_TRUE(child->IsActiveSelf());
    _game.Step(3);
    // Three more frames have run, yet the count is still the 3 from before the parent was switched
    // off.
    EXPECT_EQ(probe->_updates, 3);
    EXPECT_EQ(Calls().back(), "c.OnDisable");
}

// A component without an Update of its own.
class Still : public Component {
    // Overrides Start but not Update, so it tells apart being started from being listed for
    // updates.
    QUILLBY_COMPONENT(Still)
public:
    void Start() override { Calls().push_back("still.Start"); }
};

TEST_F(CoreTest, OnlyEnabledUpdatingComponentsAreInTheUpdateList) {
    size_t before = Engine::GetSharedInstance().GetUpdatableCount();
    GameObject* root = GameObject::Create("Root");
    auto* probe = AddProbe(root, "p");
    root->AddComponent<Still>();
    EXPECT_EQ(Engine::GetSharedInstance().GetUpdatableCount(), before + 1) << "Still has no Update";
    _game.Step(2);
    EXPECT_EQ(probe->_updates, 2);
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "still.Start"), 1) << "Start runs for every component";

    probe->SetEnabled(false);
    EXPECT_EQ(Engine::GetSharedInstance().GetUpdatableCount(), before);
    _game.Step(2);
    EXPECT_EQ(probe->_updates, 2);
    probe->SetEnabled(true);
    _game.Step();
    EXPECT_EQ(probe->_updates, 3);
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "p.Start"), 1) << "Start runs once";

    // A component added between frames starts and updates in the next one; a destroyed one leaves.
    GameObject* other = GameObject::Create("Other");
    auto* late = AddProbe(other, "late");
    GameObject::Destroy(root);
    _game.Step();
    EXPECT_EQ(Engine::GetSharedInstance().GetUpdatableCount(), before + 1);
    EXPECT_EQ(late->_updates, 1);
}

TEST_F(CoreTest, FindPathsAndCheckedLookupLogs) {
    GameObject* root = GameObject::Create("PlayScreen");
    GameObject* popup = GameObject::Create("Popup", root);
    GameObject::Create("Other", root);
    GameObject* ok = GameObject::Create("OkButton", popup);
    popup->SetActive(false);
    EXPECT_EQ(root->Find("Popup/OkButton"), ok) << "inactive objects are found too";
    EXPECT_EQ(GameObject::FindGlobal("PlayScreen/Popup/OkButton"), ok);
    EXPECT_EQ(ok->GetPath(), "PlayScreen/Popup/OkButton");
    EXPECT_EQ(root->Find("Popup/Missing"), nullptr);
    // FindChecked also returns null for a missing object, but in addition logs an error with both
    // the path and the object the search began at.
    EXPECT_EQ(root->FindChecked("Nope"), nullptr);
    EXPECT_TRUE(_game.GetLog().ContainsError("not found: \"Nope\" (relative to \"PlayScreen\")"));
}

TEST_F(CoreTest, RequireNamesSceneAndPathOfWhatIsMissing) {
    _game.ExpectError("\"Gone\" (below \"PlayScreen\") not found");
    GameObject* root = GameObject::Create("PlayScreen");
    GameObject* label = GameObject::Create("CoinText", GameObject::Create("Canvas", root));
    label->AddComponent<Camera>();
    EXPECT_EQ(root->RequireComponent<Camera>("Canvas/CoinText"), label->GetComponent<Camera>());
    EXPECT_EQ(root->RequireObject("Canvas"), label->GetParent());
    // Checked before the failing lookups begin, to show that a successful one leaves nothing in
    // the error log.
    EXPECT_TRUE(_game.GetLog().GetErrors().empty());

    EXPECT_EQ(root->RequireComponent<Camera>("Canvas"), nullptr);
    // An object that exists but lacks the component gets a different message from a path that
    // leads nowhere, so the log tells which of the two is wrong.
    EXPECT_TRUE(_game.GetLog().ContainsError("\"Canvas\" (below \"PlayScreen\") has no Camera"));
    EXPECT_EQ(root->RequireComponent<Camera>("Canvas/PopulationText"), nullptr);
    EXPECT_TRUE(_game.GetLog().ContainsError("\"Canvas/PopulationText\" (below \"PlayScreen\") not found"));
    EXPECT_EQ(root->RequireObject("Gone"), nullptr);
    // Each of the three failed lookups above writes exactly one message with this prefix: one
    // missing component and two missing paths.
    EXPECT_EQ(_game.GetLog().CountContaining("binding: scene \""), 3u);
}

// A plain TEST without the fixture, since copying the wrapper needs no running engine.
TEST(InstanceStateTest, ACopyStartsFromTheDeclaredValue) {
    struct Fields {
        int _setting = 7;
        InstanceState<bool> _isInputEnable{true};
        InstanceState<int> _count;
        InstanceState<std::vector<int>> _list;
        InstanceState<Camera*> _bound;
    };
    Camera camera;
    Fields original;
    original._isInputEnable = false;
    original._count = 4;
    original._list->push_back(1);
    original._bound = &camera;
    // The implicit copy constructor copies member by member, so each InstanceState decides for
    // itself what it takes over. The original holds false, 4, one element and a camera address;
    // the copy gets true, 0, an empty list and null.
    const Fields copy(original);
    EXPECT_EQ(copy._setting, 7);
    EXPECT_TRUE(copy._isInputEnable) << "the declared value, not false";
    EXPECT_EQ(copy._count, 0);
    EXPECT_TRUE(copy._list->empty());
    EXPECT_EQ(copy._bound.Get(), nullptr);
}

// The first Slot has no child, so a search that settled on the first matching name would return
// null. It has to go on to the second Slot, where Ride is.
TEST_F(CoreTest, FindSearchesLaterSiblingsWithTheSameName) {
    GameObject* root = GameObject::Create("Root");
    GameObject::Create("Slot", root);
    GameObject* second = GameObject::Create("Slot", root);
    GameObject* deep = GameObject::Create("Ride", second);
    EXPECT_EQ(root->Find("Slot/Ride"), deep);
}

TEST_F(CoreTest, InstantiateCopiesStateAndRemapsInnerReferences) {
    GameObject* tmpl = GameObject::Create("Template");
    GameObject* inner = GameObject::Create("Inner", tmpl);
    inner->SetLocalPosition({1, 2, 3});
    auto* probe = AddProbe(tmpl, "t");
    // This reference stays within the template, while the one given to the inner probe below leads
    // out of it. Together they cover both outcomes of RemapReferences.
    probe->_target = inner;
    GameObject* outside = GameObject::Create("Outside");
    AddProbe(inner, "i")->_target = outside;
    // Drops the entries from building the template, so the log holds only what Instantiate causes.
    Calls().clear();

    // The object used as the outside reference is also the parent of the copy. Being the new
    // parent does not make it part of the cloned tree, so references to it must not be remapped.
    GameObject* copy = GameObject::Instantiate(tmpl, outside);
    auto* copyProbe = copy->GetComponent<Probe>();
    ASSERT_NE(copyProbe, nullptr);
    EXPECT_EQ(copyProbe->_label, "t") << "the current state is copied";
    EXPECT_EQ(copyProbe->_target, copy->Find("Inner")) << "references inside the tree follow the copy";
    EXPECT_EQ(copy->Find("Inner")->GetComponent<Probe>()->_target, outside) << "outside references stay";
    EXPECT_EQ(copy->Find("Inner")->GetLocalPosition(), (Vec3{1, 2, 3}));
    EXPECT_EQ(copy->GetParent(), outside);
    // The parent is awakened and enabled before its child, and all of it happens inside
    // Instantiate. Start is absent because no frame has run since.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"t.Awake", "t.OnEnable", "i.Awake", "i.OnEnable"}));
}

TEST_F(CoreTest, DestroyEndsSequencesAndTweensOfTheSubtree) {
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", root);
    auto* probe = AddProbe(child, "c");
    int ticks = 0;
    // The counter comes in as a parameter because a coroutine keeps its parameters in its own
    // frame, whereas captures live in the lambda object. The reference still needs ticks to
    // outlive the sequence.
    auto body = [](int& t) -> Sequence {
        for (;;) {
            ++t;
            co_await NextFrame();
        }
    };
    probe->StartSequence(body(ticks));
    bool completed = false;
    Tween::MoveLocal(child, {5, 0, 0}, 1.0f).OnComplete([&] { completed = true; });
    _game.Step(2);
    // The body runs up to its first co_await within StartSequence, giving 1; the two frames bring
    // it to 3.
    EXPECT_EQ(ticks, 3);
    GameObject::Destroy(root);
    // The first of these frames ticks once more, from 3 to 4, and removes the subtree at its end.
    // The other 119 must add nothing.
    _game.Step(120);
    EXPECT_EQ(ticks, 4) << "the frame of the Destroy call still runs";
    EXPECT_FALSE(completed);
    // These counts cover the whole engine, not just this object, so zero means that nothing was
    // left behind in the scheduler or the tween list.
    EXPECT_EQ(SequenceScheduler::GetCount(), 0u);
    EXPECT_EQ(Tween::GetCount(), 0u);
}

TEST_F(CoreTest, DeactivationStopsSequences) {
    GameObject* root = GameObject::Create("Root");
    auto* probe = AddProbe(root, "r");
    bool reached = false;
    auto body = [](bool& r) -> Sequence {
        co_await Wait(0.5f);
        r = true;
    };
    probe->StartSequence(body(reached));
    // Switching the object off ends the sequence for good; switching it on again does not resume
    // it. The full second stepped below is longer than the 0.5 second wait, so a surviving
    // sequence would have set the flag.
    root->SetActive(false);
    root->SetActive(true);
    _game.StepSeconds(1);
    EXPECT_FALSE(reached);
}

TEST_F(CoreTest, WorldTransformsComposeAndInvert) {
    GameObject* a = GameObject::Create("A");
    a->SetLocalPosition({10, 0, 0});
    a->SetLocalScale({2, 2, 1});
    a->SetLocalRotation(90);
    GameObject* b = GameObject::Create("B", a);
    b->SetLocalPosition({1, 0, 0});
    // The child's (1,0) is scaled by 2 to (2,0), turned 90 degrees to (0,2), then moved by the
    // parent's (10,0), which gives (10,2).
    Vec3 w = b->GetWorldPosition();
    EXPECT_NEAR(w.x, 10, 1e-4);
    EXPECT_NEAR(w.y, 2, 1e-4);
    // Setting a world position has to undo the parent's transform: the offset (-10,0) turned back
    // is (0,10), and divided by 2 it gives the local position (0,5).
    b->SetWorldPosition({0, 0, 0});
    Vec3 back = b->GetWorldPosition();
    EXPECT_NEAR(back.x, 0, 1e-4);
    EXPECT_NEAR(back.y, 0, 1e-4);
    GameObject* c = GameObject::Create("C");
    c->SetLocalPosition({3, 4, 0});
    // With true the world transform is kept and the local one recomputed. Under a parent scaled by
    // 2, the world scale stays 1 only if the local scale becomes 0.5.
    c->SetParent(a, true);
    Vec3 kept = c->GetWorldPosition();
    EXPECT_NEAR(kept.x, 3, 1e-4);
    EXPECT_NEAR(kept.y, 4, 1e-4);
    EXPECT_NEAR(c->GetWorldScale().x, 1, 1e-5);

    // Cached world values follow every change above them: a moved, scaled or turned ancestor, and
    // a new parent.
    GameObject* d = GameObject::Create("D", b);
    d->SetLocalPosition({1, 0, 0});
    // One unit along the local x axis is doubled and turned by the topmost parent, so it shows up
    // as 2 units in world y.
    EXPECT_NEAR(d->GetWorldPosition().y, b->GetWorldPosition().y + 2, 1e-4);
    a->SetLocalRotation(0);
    a->SetLocalScale({3, 3, 1});
    a->SetLocalPosition({0, 5, 0});
    // With the new values b lies at (0,5) times 3 plus (0,5), which is (0,20), and d is 3 units
    // further along x. The reads above filled any cache, so a stale value would show here.
    Vec3 bw = b->GetWorldPosition();
    EXPECT_NEAR(d->GetWorldPosition().x, bw.x + 3, 1e-4);
    EXPECT_NEAR(d->GetWorldPosition().y, bw.y, 1e-4);
    EXPECT_NEAR(d->GetWorldScale().x, 3, 1e-5);
    EXPECT_NEAR(d->GetWorldRotation(), 0, 1e-5);
    // Without the second argument the local values are kept and become the world values, so d
    // jumps to (1,0,0) with scale 1.
    d->SetParent(nullptr);
    EXPECT_EQ(d->GetWorldPosition(), (Vec3{1, 0, 0}));
    EXPECT_EQ(d->GetWorldScale(), (Vec3{1, 1, 1}));
}

TEST_F(CoreTest, ApplicationPauseReachesActiveComponents) {
    AddProbe(GameObject::Create("A"), "a");
    GameObject* b = GameObject::Create("B");
    AddProbe(b, "b");
    b->SetActive(false);
    Calls().clear();
    Engine::GetSharedInstance().SetApplicationPaused(true);
    Engine::GetSharedInstance().SetApplicationPaused(true);
    Engine::GetSharedInstance().SetApplicationPaused(false);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"a.Pause", "a.Resume"}));
}

namespace {
// Asks for another scene from within its own Update, while the scene that owns it is still being
// updated.
struct Loader : Component {
    QUILLBY_COMPONENT(Loader)
    void Update() override { SceneManager::LoadScene("Second"); }
};

// Writes a small set of scenes and one prefab to the temporary directory and makes it the assets
// root, so that names such as "First" resolve to files under Scenes.
class SceneFiles : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        std::string root = _game.GetTempDir().GetPath();
        std::filesystem::create_directories(root + "/Scenes");
        std::filesystem::create_directories(root + "/Prefabs");
        // The prefab's position (1,1,0) differs from the one First.json gives its instance, which
        // makes visible whose value wins.
        Write(root + "/Prefabs/Box.json", R"({"name":"Box","position":[1,1,0],
            "components":[{"type":"Probe","label":"box"}],"children":[{"name":"Lid"}]})");
        Write(root + "/Scenes/First.json", R"({"name":"First","objects":[
            {"name":"Board","components":[{"type":"Probe","label":"board","target":"Tiles/Tile"}],
             "children":[{"name":"Tiles","children":[{"name":"Tile","tag":"T","position":[2,3]}]},
                         {"prefab":"Prefabs/Box","name":"Crate","position":[5,5,0]}]},
            {"name":"Keeper","components":[{"type":"Probe","label":"keeper"}]}]})");
        // The unknown component type is deliberate: loading this scene succeeds but counts one
        // error.
        Write(root + "/Scenes/Second.json", R"({"name":"Second","objects":[{"name":"Other",
            "components":[{"type":"Probe","label":"other"},{"type":"NoSuchThing"}]}]})");
        Resources::SetAssetsRoot(root);
    }
    // The temporary stream is destroyed at the end of the statement, so the file is flushed and
    // closed before anything loads it.
    static void Write(const std::string& file, const std::string& text) { std::ofstream(file) << text; }
};
}  // namespace

TEST_F(SceneFiles, LoadBuildsTreeWithPrefabsAndReferences) {
    ASSERT_TRUE(SceneManager::LoadScene("First"));
    EXPECT_EQ(SceneManager::GetLastLoadErrorCount(), 0);
    GameObject* board = GameObject::FindGlobal("Board");
    ASSERT_NE(board, nullptr);
    // Goes through the whole path of a reference in a file: Load keeps the string, and Awake looks
    // it up once the children exist.
    EXPECT_EQ(board->GetComponent<Probe>()->_target, board->Find("Tiles/Tile"));
    GameObject* crate = board->Find("Crate");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->GetLocalPosition(), (Vec3{5, 5, 0})) << "instance overrides the prefab";
    EXPECT_NE(crate->Find("Lid"), nullptr);
    // The instance sets only a name and a position, so the label still comes from the prefab.
    EXPECT_EQ(crate->GetComponent<Probe>()->_label, "box");
    EXPECT_EQ(GameObject::FindAllWithTag("T").size(), 1u);
}

TEST_F(SceneFiles, LoadingReplacesSceneButKeepsPersistentObjects) {
    ASSERT_TRUE(SceneManager::LoadScene("First"));
    // Has to be marked before the next load, which destroys the rest of the scene.
    GameObject::DontDestroyOnLoad(GameObject::FindGlobal("Keeper"));
    Calls().clear();
    ASSERT_TRUE(SceneManager::LoadScene("Second"));
    EXPECT_EQ(GameObject::FindGlobal("Board"), nullptr);
    EXPECT_NE(GameObject::FindGlobal("Keeper"), nullptr);
    EXPECT_NE(GameObject::FindGlobal("Other"), nullptr);
    // No frame is stepped in between: outside a frame, LoadScene replaces the scene before it
    // returns.
    EXPECT_TRUE(std::find(Calls().begin(), Calls().end(), "board.OnDestroy") != Calls().end());
    EXPECT_TRUE(std::find(Calls().begin(), Calls().end(), "keeper.OnDestroy") == Calls().end());
    EXPECT_EQ(SceneManager::GetLastLoadErrorCount(), 1);
    EXPECT_TRUE(_game.GetLog().ContainsError(
        "SCENE: [Scenes/Second.json] object \"Other\" component \"NoSuchThing\": unknown component type"));
}

TEST_F(SceneFiles, LoadInsideAFrameHappensAtItsEnd) {
    _game.ExpectError("component \"NoSuchThing\": unknown component type");
    ASSERT_TRUE(SceneManager::LoadScene("First"));
    // The loader sits on an object of the scene it replaces. Switching scenes immediately would
    // destroy that component in the middle of its own Update.
    GameObject::FindGlobal("Board")->AddComponent<Loader>();
    _game.Step();
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "Second");
}

TEST_F(SceneFiles, AsyncLoadFinishesWithinFramesAndMissingSceneFails) {
    auto load = SceneManager::LoadSceneAsync("First");
    // The file is read on a worker thread: give a busy machine some wall time.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Loading completes through stepped frames, so the loop must keep stepping; the deadline turns
    // a load that never finishes into a failed check instead of a hang.
    while (!load->IsDone() && std::chrono::steady_clock::now() < deadline) {
        _game.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(load->IsDone());
    EXPECT_FALSE(load->IsFailed());
    EXPECT_NE(GameObject::FindGlobal("Board"), nullptr);
    auto missing = SceneManager::LoadSceneAsync("Missing");
    // A missing scene is reported as failed straight away, without a frame being stepped.
    EXPECT_TRUE(missing->IsFailed());
    EXPECT_FALSE(SceneManager::LoadScene("Missing"));
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "First") << "a failed load keeps the scene";
    EXPECT_TRUE(_game.GetLog().ContainsError("RESOURCES: not found: \"Scenes/Missing\""));
}

TEST_F(CoreTest, ResetAndSceneChangeWithPendingDestroysAreSafe) {
    GameObject* a = GameObject::Create("A");
    AddProbe(GameObject::Create("B", a), "b");
    GameObject::Destroy(a);
    Engine::GetSharedInstance().ReplaceActiveScene("Next");
    EXPECT_EQ(GameObject::FindGlobal("A"), nullptr);
    GameObject* c = GameObject::Create("C");
    GameObject::Destroy(c);
    Engine::GetSharedInstance().Reset();
    EXPECT_EQ(GameObject::FindGlobal("C"), nullptr);
}

TEST_F(SceneFiles, BrokenFilesNameTheFileAndTheObject) {
    std::string root = _game.GetTempDir().GetPath();
    // The text breaks off in the middle of an object, so it cannot be parsed at all and the load
    // returns false.
    Write(root + "/Scenes/Torn.json", R"({"name":"Torn","objects":[{"name":"A",)");
    Write(root + "/Scenes/BadField.json", R"({"name":"BadField","objects":[{"name":"Board","children":[
        {"name":"Tile","position":"here","components":[{"type":"Probe","label":7}]}]}]})");
    Write(root + "/Prefabs/Torn.json", R"({"name":)");
    Write(root + "/Scenes/UsesTornPrefab.json", R"({"name":"U","objects":[{"prefab":"Prefabs/Torn","name":"Crate"}]})");
    EXPECT_FALSE(SceneManager::LoadScene("Torn"));
    EXPECT_TRUE(_game.GetLog().ContainsError("Scenes/Torn"));
    ASSERT_TRUE(SceneManager::LoadScene("BadField"));
    // A position given as a string and a label given as a number make two errors. Each bad field
    // is reported by itself and the rest of the scene still loads.
    EXPECT_EQ(SceneManager::GetLastLoadErrorCount(), 2);
    EXPECT_TRUE(_game.GetLog().ContainsError("SCENE: [Scenes/BadField.json] object \"Board/Tile\""));
    EXPECT_TRUE(_game.GetLog().ContainsError("component \"Probe\": field \"label\""));
    ASSERT_TRUE(SceneManager::LoadScene("UsesTornPrefab"));
    EXPECT_TRUE(_game.GetLog().ContainsError("Prefabs/Torn"));
    EXPECT_TRUE(_game.GetLog().ContainsError("object \"Crate\""));
    EXPECT_NE(GameObject::FindGlobal("Crate"), nullptr) << "the instance still stands, empty";
}
