#pragma once
// An engine list of live components of one kind, in the order they joined. A component joins when
// it is enabled on an active object and leaves when disabled, deactivated or destroyed (its
// ListSlot leaves by itself). Leaving only clears the entry, so a walk by index stays valid while
// entries leave and join (joiners are appended); Compact drops the holes between walks.
#include <vector>

#include "engine/core/ListSlot.h"

template <class T>
class ComponentList {
public:
    ComponentList() = default;
    ComponentList(const ComponentList&) = delete;
    ComponentList& operator=(const ComponentList&) = delete;
    ~ComponentList() {
        for (Entry& e : _entryList)
            if (e._slot) e._slot->Forget();
    }

    void Add(T* item, ListSlot& slot) {
        if (slot.IsListed()) return;
        slot.Join(this, _entryList.size(), &ComponentList::UnlistAt);
        _entryList.push_back({item, &slot});
    }
    // Entries, holes (null) included, in joining order.
    size_t GetSize() const { return _entryList.size(); }
    T* At(size_t index) const { return _entryList[index]._item; }
    size_t GetCount() const { return _entryList.size() - _holeCount; }
    // Drops the holes, keeping the order; never during a walk over the list.
    void Compact() {
        if (_holeCount == 0) return;
        size_t kept = 0;
        for (Entry& e : _entryList) {
            if (!e._item) continue;
            e._slot->MoveTo(kept);
            _entryList[kept++] = e;
        }
        _entryList.resize(kept);
        _holeCount = 0;
    }

private:
    struct Entry {
        T* _item;
        ListSlot* _slot;
    };
    static void UnlistAt(void* list, size_t index) {
        auto* self = static_cast<ComponentList*>(list);
        self->_entryList[index] = {nullptr, nullptr};
        ++self->_holeCount;
    }

    std::vector<Entry> _entryList;
    size_t _holeCount = 0;
};
