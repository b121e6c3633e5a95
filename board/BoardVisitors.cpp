#include "board/BoardVisitors.h"

#include <algorithm>

#include "board/PeopleController.h"
#include "engine/core/GameObject.h"

void BoardVisitors::RemoveAll() {
    PruneVisitorLists();
    for (size_t k = _peopleList.size(); k-- > 0;) RemovePeople(_peopleList[k]);
    for (size_t k = _specialPeopleList.size(); k-- > 0;) RemoveSpecialPeople(_specialPeopleList[k]);
}

void BoardVisitors::ResetCreateScores() {
    _peopleCreateScore = kFirstPeopleCreateScore;
    _specialPeopleCreateScore = kFirstSpecialPeopleCreateScore;
}

void BoardVisitors::ResumeCreateScores(int32_t population) {
    _peopleCreateScore = PeopleController::GetResumePeopleCreateScore(population);
    _specialPeopleCreateScore = PeopleController::GetResumeSpecialPeopleCreateScore(population);
}

void BoardVisitors::CheckEntrance(int32_t population, int currentMaxTier) {
    PruneVisitorLists();
    PeopleController::CheckPeopleEntrance(population, _peopleCreateScore, _peopleList);
    PeopleController::CheckSpecialPeopleEntrance(population, currentMaxTier, _specialPeopleCreateScore,
                                                 _specialPeopleList);
}

void BoardVisitors::PruneVisitorLists() {
    std::vector<PeopleController*> liveList;
    if (_peopleAnchor)
        for (const auto& child : _peopleAnchor->GetChildren())
            if (!child->IsDestroyed())
                if (auto* people = child->GetComponent<PeopleController>()) liveList.push_back(people);
    // Only pointer values are compared: a figure already deleted is never dereferenced. Each
    // live visitor is kept once.
    std::vector<PeopleController*> keptList;
    auto isGone = [&](PeopleController* people) {
        if (std::find(liveList.begin(), liveList.end(), people) == liveList.end()) return true;
        if (std::find(keptList.begin(), keptList.end(), people) != keptList.end()) return true;
        keptList.push_back(people);
        return false;
    };
    std::erase_if(_peopleList, isGone);
    std::erase_if(_specialPeopleList, isGone);
}

const std::vector<PeopleController*>& BoardVisitors::GetPeopleList() {
    PruneVisitorLists();
    return _peopleList;
}

const std::vector<PeopleController*>& BoardVisitors::GetSpecialPeopleList() {
    PruneVisitorLists();
    return _specialPeopleList;
}

void BoardVisitors::RemovePeople(PeopleController* people) {
    std::erase(_peopleList, people);
    if (people) GameObject::Destroy(people->GetGameObject());
}

void BoardVisitors::RemoveSpecialPeople(PeopleController* people) {
    if (!people) return;
    people->CoinSoundOff();
    std::erase(_specialPeopleList, people);
    GameObject::Destroy(people->GetGameObject());
}

void BoardVisitors::SetResultPeople(int32_t population) {
    PruneVisitorLists();
    PeopleController::SetResultPeople(population, _peopleList, _specialPeopleList);
}
