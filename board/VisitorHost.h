#pragma once
// What a visitor asks of the board it walks on: where visitors stand, the tiles they enter by,
// leaving the board's crowd, and the energy a visitor pays. The board owns its crowd and offers
// this while it lives; a visitor reaches it through GetCurrent() (null without a board) and never
// includes the board's controller.
class GameObject;
class PeopleController;
class TileController;

class VisitorHost {
public:
    static VisitorHost* GetCurrent() { return _current; }

    virtual GameObject* GetPeopleAnchor() const = 0;
    virtual int GetMapSize() const = 0;
    virtual TileController* GetTile(int row, int column) const = 0;
    // The visitor leaves its list (the common or the special crowd) and is destroyed.
    virtual void RemovePeople(PeopleController* people) = 0;
    virtual void RemoveSpecialPeople(PeopleController* people) = 0;
    // A visitor's energy credited to the record at once (no play screen to land it on).
    virtual void CreditRecordSkillPoint(float skillPoint) = 0;

protected:
    VisitorHost() = default;
    VisitorHost(const VisitorHost&) = default;
    ~VisitorHost() = default;
    void OfferVisitorHost() { _current = this; }
    void WithdrawVisitorHost() {
        if (_current == this) _current = nullptr;
    }

private:
    static inline VisitorHost* _current = nullptr;
};
