#pragma once
// The pause screen of a level, scene file "7.ccbi": resume ("On1"), replay ("On2"), return to the
// front-end ("On4") and the sound switch, a touch area around the node tagged 1.
//
// The screen lives as long as its level controller (a child of it) and is shown and hidden by
// its timelines; touches are on only while it shows.

#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scenefile/SceneFileOwner.h"
#include "engine/scenefile/TimelinePlayer.h"

namespace engine {
class Sprite;
}
class CGameControler;

class ccbPauseMenu : public engine::Layer,
                     public engine::SelectorResolver,
                     public engine::NodeLoadedListener {
public:
    static constexpr const char* kFile = "7.ccbi";
    static constexpr const char* kLoaderName = "ccbPauseMenu";
    static constexpr float kResumeDelay = 0.6f;
    static constexpr engine::Point kSoundSwitch{408.0f, 159.0f};
    static constexpr float kSoundSwitchHalf = 60.0f;
    static constexpr int kSoundNodeTag = 1;

    static ccbPauseMenu* Create(CGameControler* game);
    static ccbPauseMenu* create();
    ccbPauseMenu();

    void onNodeLoaded(engine::Node* node) override;
    engine::MenuHandler resolveMenuSelector(const std::string& name) override;
    void setAnimationManager(engine::TimelinePlayer* player, CGameControler* game);

    // Shows the screen and pauses all sound (1 when the application came back from the
    // background; the screen is the same).
    void Appear(int fromBackground);
    void OnBack(engine::Node* sender);
    void OnReplay(engine::Node* sender);
    void OnReturn(engine::Node* sender);
    // 0.6 s after resume: the level runs again.
    void BackTime(float dt);
    // The sound switch.
    void onTouchesBegan(const engine::TouchList& touches) override;

    // The music the level plays when sound is switched on here.
    static std::string SoundOnMusic(int level);

    bool IsActive() const { return m_bActive; }
    engine::Sprite* GetSoundOn() const { return m_pSoundOn; }
    engine::Sprite* GetSoundOff() const { return m_pSoundOff; }
    engine::TimelinePlayer* GetAnimationManager() const { return m_pAnimationManager.get(); }

private:
    void RefreshSound();
    bool Blocked() const;  // a dialog or the quit question covers the level

    engine::RefPtr<engine::TimelinePlayer> m_pAnimationManager;
    CGameControler* m_pGame = nullptr;  // the level; it owns this screen
    bool m_bActive = false;
    engine::Sprite* m_pSoundOn = nullptr;   // "tu4/shengying.png"
    engine::Sprite* m_pSoundOff = nullptr;  // "tu4/shengying2.png"
};
