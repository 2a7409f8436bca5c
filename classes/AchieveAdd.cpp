/*
 * Keeps achievement progress in the profile's global arrays and pays out medals. Add sorts an
 * event by family: counters rise together, a per-stage family first sets the stage's flag so that
 * a stage counts once, and the combo family keeps a maximum. GetNumNow either reads a counter or
 * measures the profile afresh, and Percent, Claimable and Claim all rest on its result.
 */
#include "classes/AchieveAdd.h"

#include <algorithm>

#include "classes/GameApp.h"

namespace {

struct Family {
    int first;
    int last;
};

// The families whose members keep their own counter and each count one per event.
constexpr Family kCounted[] = {{0, 3}, {4, 7}, {8, 11}, {40, 43}, {44, 47}, {48, 51}, {52, 54}};
constexpr Family kCombo{55, 58};

bool In(const Family& family, int index) {
    return index >= family.first && index <= family.last;
}

// Members stop separately at their own needs. With needs 10, 100, 1000 and 10000, 150 events from
// zero leave 10, 100, 150 and 150.
void Bump(const Family& family) {
    for (int i = family.first; i <= family.last; ++i) {
        if (GameApp::s_AchieveNum[i] < AchieveAdd::kNeed[i])
            ++GameApp::s_AchieveNum[i];
    }
}

// The per-stage record a family counts, with its members; null for the other families.
int* StageFlags(int index, Family& family) {
    if (index >= 16 && index <= 20) {
        family = {16, 20};
        return GameApp::s_LevelPerfect;
    }
    if (index >= 21 && index <= 25) {
        family = {21, 25};
        return GameApp::s_LevelUnfire;
    }
    if (index >= 26 && index <= 27) {
        family = {26, 27};
        return GameApp::s_LevelHero2;
    }
    if (index >= 28 && index <= 29) {
        family = {28, 29};
        return GameApp::s_LevelHero3;
    }
    return nullptr;
}

int CountSet(const int* flags) {
    return static_cast<int>(
        std::count_if(flags, flags + GameApp::kStageCount, [](int flag) { return flag != 0; }));
}

bool Valid(int index) {
    return index >= 0 && index < AchieveAdd::kCount;
}

}  // namespace

void AchieveAdd::Add(int type, int value, int stage) {
    for (const Family& family : kCounted) {
        if (In(family, type)) {
            Bump(family);
            return;
        }
    }
    // Families measured from the profile, such as money and stars, match nothing from here on, so
    // an event for them changes nothing.
    Family family{};
    if (int* flags = StageFlags(type, family)) {
        if (stage < 0 || stage >= GameApp::kStageCount || flags[stage] != 0)
            return;
        flags[stage] = 1;
        Bump(family);
        return;
    }
    // The last member has the largest need and so holds the best value least clipped. A combo of
    // 25 against needs 3, 10, 20 and 50 stores 3, 10, 20 and 25.
    if (In(kCombo, type) && value > GameApp::s_AchieveNum[kCombo.last]) {
        for (int i = kCombo.first; i <= kCombo.last; ++i)
            GameApp::s_AchieveNum[i] = std::min(value, kNeed[i]);
    }
}

int AchieveAdd::GetNumNow(int index) {
    if (!Valid(index))
        return 0;
    // A claimed entry stays full even if its measure falls later, as money does when spent.
    if (GameApp::s_Achieve[index] != 0)
        return kNeed[index];
    int progress = GameApp::s_AchieveNum[index];
    Family family{};
    if (index >= 12 && index <= 15) {
        progress = GameApp::s_Money;
    } else if (const int* flags = StageFlags(index, family)) {
        progress = CountSet(flags);
    } else if (index >= 30 && index <= 33) {
        progress = 0;
        for (int stars : GameApp::s_LevelStar) progress += stars;
    } else if (index >= 34 && index <= 39) {
        // Worlds have six stages: index 34 looks at stage 5 and index 39 at stage 35.
        progress = GameApp::s_LevelOpen[6 * (index - 34) + 5] == 2 ? 1 : 0;
    }
    return std::min(progress, kNeed[index]);
}

int AchieveAdd::GetNumNeed(int index) {
    return Valid(index) ? kNeed[index] : 0;
}

int AchieveAdd::GetMedal(int index) {
    return Valid(index) ? kMedal[index] : 0;
}

int AchieveAdd::Percent(int index) {
    const int need = GetNumNeed(index);
    if (need == 0)
        return 0;
    // The division truncates, so 2 of 3 shows 66.
    return static_cast<int>(static_cast<long long>(GetNumNow(index)) * 100 / need);
}

bool AchieveAdd::Claimable(int index) {
    return Valid(index) && GameApp::s_Achieve[index] == 0 && GetNumNow(index) >= GetNumNeed(index);
}

bool AchieveAdd::Claim(int index) {
    if (!Claimable(index))
        return false;
    GameApp::s_Achieve[index] = 1;
    GameApp::s_Medal += GetMedal(index);
    GameApp::SaveAchievement(index);
    return true;
}
