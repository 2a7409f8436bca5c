#pragma once
// The health display of a level, scene file "6.ccbi": the health bar in three colours (high,
// middle, low), the normal and the alarm frame that blinks at low health, and the timelines that
// show the weapon in hand with or without the limit counter.

#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scenefile/SceneFileOwner.h"
#include "engine/scenefile/TimelinePlayer.h"

namespace engine {
class ProgressBar;
class Sprite;
}  // namespace engine

class ccbControlMenu : public engine::Layer,
                       public engine::SelectorResolver,
                       public engine::NodeLoadedListener {
public:
    static constexpr const char* kFile = "6.ccbi";
    static constexpr const char* kLoaderName = "ccbControlMenu";
    static constexpr float kReadyDelay = 1.5f;  // health changes show this long after Appear
    static constexpr int kHighBarAbove = 78;    // health above: the high bar
    static constexpr int kLowBarUpTo = 34;      // health up to: the low bar and the alarm
    static constexpr int kBlinkCycle = 200;
    static constexpr int kBlinkFrames = 8;  // the two frames swap this often at low health

    // Read from its scene file, with the level number the timelines depend on.
    static ccbControlMenu* Create(int level);
    static ccbControlMenu* create();

    void onNodeLoaded(engine::Node* node) override;
    void setAnimationManager(engine::TimelinePlayer* player, int level);

    // Play begins: the entry timeline; health shows 1.5 s later.
    void Appear();
    void GameStart(float dt);
    // Called every frame with the hero's health 0..100.
    void ShowBlood(int blood);
    // Plays "Default Timeline<n + 3>": 0 melee, 1 gun, 2 melee with limit counter, 3 gun with it.
    void SetType(int n);

    engine::TimelinePlayer* GetAnimationManager() const { return m_pAnimationManager.get(); }
    bool IsReady() const { return m_bReady; }
    int GetShownBlood() const { return m_iShownBlood; }
    int GetBlinkCount() const { return m_iBlinkCount; }
    engine::Sprite* GetBloodNormal() const { return m_pBloodNormal; }
    engine::Sprite* GetBloodAlarm() const { return m_pBloodAlarm; }
    engine::ProgressBar* GetBloodBar(int index) const { return m_aBloodBar[index]; }

    ccbControlMenu();

private:
    void PlayTimeline(const char* name);

    engine::RefPtr<engine::TimelinePlayer> m_pAnimationManager;
    int m_iLevel = 0;
    bool m_bReady = false;
    int m_iShownBlood = 100;
    int m_iBlinkCount = 0;
    engine::Sprite* m_pBloodNormal = nullptr;                           // "tu4/zhengchang.png"
    engine::Sprite* m_pBloodAlarm = nullptr;                            // "tu4/hong.png"
    engine::ProgressBar* m_aBloodBar[3] = {nullptr, nullptr, nullptr};  // high, middle, low
};
