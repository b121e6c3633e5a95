#pragma once
// The process-wide stack of back-key handlers. A panel pushes its handler when it opens and
// removes it when it closes; the play scene clears the stack when it starts and pushes its root
// handler. Each frame in which the back key went down, the top handler is taken (and removed,
// unless it is the only one left) and run: one handler per key press, the root never removed.
// Lives on the object "AndroidBackButtonManager", created on first use, kept across scene loads.
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/InstanceState.h"
#include "engine/core/SharedInstance.h"

class AndroidBackButtonManager : public Component, public SharedInstance<AndroidBackButtonManager> {
    QUILLBY_COMPONENT(AndroidBackButtonManager)
public:
    // A parameterless operation bound to an object. Two handlers are equal when they name the
    // same operation of the same object, so a handler built anew finds and removes an earlier one.
    struct VoidCallback {
        const void* _target = nullptr;
        std::string_view _operation;  // a literal: the operation's name
        std::function<void()> _invoke;
        bool operator==(const VoidCallback& o) const { return _target == o._target && _operation == o._operation; }
    };

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // Pushes on top; a handler without its object or operation is a broken invariant.
    void SetBackButtonEvent(VoidCallback handler);
    void RemoveBackButtonEvent(const VoidCallback& handler);  // the oldest equal entry, if any
    void ClearBackButtonEvent();
    const std::vector<VoidCallback>& GetBackButtonEventList() const { return _backButtonEventList.Get(); }

private:
    InstanceState<std::vector<VoidCallback>> _backButtonEventList;  // last = top
};
