#pragma once
// The park's visitor crowd of a board: the ordinary and the special visitors below the board's
// "PeopleAnchor", the populations at which the next of each may enter, and the crowd of the
// result view. Part of PlayBoardController.
#include <cstdint>
#include <vector>

class GameObject;
class PeopleController;

class BoardVisitors {
public:
    static constexpr int32_t kFirstPeopleCreateScore = 100;
    static constexpr int32_t kFirstSpecialPeopleCreateScore = 170;

    void SetAnchor(GameObject* peopleAnchor) { _peopleAnchor = peopleAnchor; }
    GameObject* GetAnchor() const { return _peopleAnchor; }

    // Every visitor gone (a rebuild of the board).
    void RemoveAll();
    // The entrance thresholds of a new game, or of a game resumed at population.
    void ResetCreateScores();
    void ResumeCreateScores(int32_t population);
    // After a settled turn: visitors may enter at the new population and highest tier.
    void CheckEntrance(int32_t population, int currentMaxTier);

    void RemovePeople(PeopleController* people);         // leaves the list and is destroyed
    void RemoveSpecialPeople(PeopleController* people);  // its coin sound stopped, then the same
    void SetResultPeople(int32_t population);            // the crowd of the result view
    // The visitors present (figures that left on their own dropped first).
    const std::vector<PeopleController*>& GetPeopleList();
    const std::vector<PeopleController*>& GetSpecialPeopleList();
    int32_t GetPeopleCreateScore() const { return _peopleCreateScore; }
    int32_t GetSpecialPeopleCreateScore() const { return _specialPeopleCreateScore; }

private:
    // Visitor figures that left the park on their own (destroyed without the board being told)
    // are dropped from the lists.
    void PruneVisitorLists();

    std::vector<PeopleController*> _peopleList;
    std::vector<PeopleController*> _specialPeopleList;
    GameObject* _peopleAnchor = nullptr;
    int32_t _peopleCreateScore = kFirstPeopleCreateScore;
    int32_t _specialPeopleCreateScore = kFirstSpecialPeopleCreateScore;
};
