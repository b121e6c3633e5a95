// The back-key stack on its own: the top handler runs and goes, the last one runs and stays, and
// a handler is found again by its object and operation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameui/AndroidBackButtonManager.h"
#include "tests/support/HeadlessGame.h"

namespace {
using Names = std::vector<std::string>;

class AndroidBackButtonManagerTest : public ::testing::Test {
protected:
    // A handler named `name`, bound to an object of its own, that records its runs.
    AndroidBackButtonManager::VoidCallback Handler(const std::string& name, const std::string& mark = "") {
        const int* target = &_targetList[_nameList.size()];
        _nameList.push_back(name);
        return {target, "Event", [this, name, mark] { _runList.push_back(name + mark); }};
    }
    Names Stack() const {
        Names names;
        for (const auto& entry : Manager().GetBackButtonEventList())
            for (size_t k = 0; k < _nameList.size(); ++k)
                if (entry._target == &_targetList[k]) names.push_back(_nameList[k]);
        return names;
    }
    static AndroidBackButtonManager& Manager() { return AndroidBackButtonManager::GetSharedInstance(); }

    HeadlessGame _game;
    int _targetList[8] = {};
    Names _nameList;
    Names _runList;
};

TEST_F(AndroidBackButtonManagerTest, EachPressRunsTheTopHandlerAndTheLastOneStays) {
    struct Case {
        const char* name;
        Names stack;  // bottom first
        int presses;
        Names runs;
        Names left;
    };
    const Case cases[] = {
        {"empty stack", {}, 2, {}, {}},
        {"root alone", {"root"}, 2, {"root", "root"}, {"root"}},
        {"popup over the root", {"root", "popup"}, 1, {"popup"}, {"root"}},
        {"two panels over the root", {"root", "result", "popup"}, 3, {"popup", "result", "root"}, {"root"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Manager().ClearBackButtonEvent();
        _nameList.clear();
        _runList.clear();
        for (const std::string& name : c.stack) Manager().SetBackButtonEvent(Handler(name));
        for (int k = 0; k < c.presses; ++k) _game.PressBack();
        EXPECT_EQ(_runList, c.runs);
        EXPECT_EQ(Stack(), c.left);
    }
}

TEST_F(AndroidBackButtonManagerTest, RemovalFindsAHandlerBuiltAnewAndTakesTheOldestEqualEntry) {
    AndroidBackButtonManager::VoidCallback root = Handler("root");
    AndroidBackButtonManager::VoidCallback popup = Handler("popup", " (older)");
    Manager().SetBackButtonEvent(root);
    Manager().SetBackButtonEvent(popup);
    Manager().SetBackButtonEvent(Handler("other"));
    // The same object and operation with another body: equal to the first.
    AndroidBackButtonManager::VoidCallback popupAgain = popup;
    popupAgain._invoke = [this] { _runList.push_back("popup (newer)"); };
    Manager().SetBackButtonEvent(popupAgain);
    ASSERT_EQ(Manager().GetBackButtonEventList().size(), 4u);

    Manager().RemoveBackButtonEvent({popup._target, "Event", {}});
    EXPECT_EQ(Stack(), (Names{"root", "other", "popup"}));
    _game.PressBack();
    EXPECT_EQ(_runList, Names{"popup (newer)"});

    // Neither another operation of the same object nor an unknown object is equal.
    Manager().RemoveBackButtonEvent({root._target, "OtherEvent", {}});
    Manager().RemoveBackButtonEvent({&_runList, "Event", {}});
    EXPECT_EQ(Stack(), (Names{"root", "other"}));
}
}  // namespace
