#pragma once
// A component's place in one engine list (updatables, sprites, UI graphics, ...): the list and the
// index there. A copy starts outside every list, and destroying the slot leaves the list, so a
// component copied by Instantiate or deleted never leaves a stale entry behind.
#include <cstddef>

class ListSlot {
public:
    // Removes the entry at index from the list that owns it.
    using Unlist = void (*)(void* list, size_t index);

    ListSlot() = default;
    ListSlot(const ListSlot&) {}
    ListSlot& operator=(const ListSlot&) { return *this; }
    ~ListSlot() { Leave(); }

    bool IsListed() const { return _list != nullptr; }
    size_t GetIndex() const { return _index; }
    // The list's side: records the membership, moves it, and ends it.
    void Join(void* list, size_t index, Unlist unlist) {
        Leave();
        _list = list;
        _index = index;
        _unlist = unlist;
    }
    void MoveTo(size_t index) { _index = index; }
    void Leave() {
        if (!_list) return;
        void* list = _list;
        _list = nullptr;
        _unlist(list, _index);
    }
    void Forget() { _list = nullptr; }  // the list itself is going away

private:
    void* _list = nullptr;
    size_t _index = 0;
    Unlist _unlist = nullptr;
};
