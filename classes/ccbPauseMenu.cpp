/*
 * Runs the pause screen shown over a level: resuming, replaying, leaving and switching the sound.
 * setAnimationManager supplies the game, and until then Blocked makes the buttons and touches do
 * nothing. Appear activates the screen and pauses the audio; OnBack reverses this in two stages,
 * with BackTime releasing the game after a delay. m_bActive and the global sound setting together
 * decide which sound picture RefreshSound shows.
 */
#include "classes/ccbPauseMenu.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "classes/CGameControler.h"
#include "classes/CHero.h"
#include "classes/CMainMenu.h"
#include "classes/GameApp.h"
#include "classes/LevelScreens.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr int kDimTag = 1044;  // the controller's dimming layer behind this screen
// Guide step that waits for the player to use the pause screen; BackTime moves it from 13 to 14.
constexpr int kPauseLessonStep = 13;

}  // namespace

ccbPauseMenu* ccbPauseMenu::create() {
    return engine::makeAutoreleased<ccbPauseMenu>();
}

ccbPauseMenu::ccbPauseMenu() = default;

ccbPauseMenu* ccbPauseMenu::Create(CGameControler* game) {
    return LevelScreens::Create<ccbPauseMenu>(game);
}

// Puts both sound pictures on the same spot, hidden, for RefreshSound to choose between. If the
// layout has no node with the sound tag, they hang on the screen itself.
void ccbPauseMenu::onNodeLoaded(engine::Node*) {
    engine::Node* holder = LevelScreens::FindByTag(this, kSoundNodeTag);
    if (holder == nullptr)
        holder = this;
    m_pSoundOn = engine::Sprite::create("tu4/shengying.png");
    m_pSoundOff = engine::Sprite::create("tu4/shengying2.png");
    for (engine::Sprite* picture : {m_pSoundOn, m_pSoundOff}) {
        picture->setPosition(0.0f, 0.0f);
        picture->setVisible(false);
        holder->addChild(picture);
    }
}

// A name not listed here gives an empty handler.
engine::MenuHandler ccbPauseMenu::resolveMenuSelector(const std::string& name) {
    if (name == "On1")
        return engine::bindHandler(this, &ccbPauseMenu::OnBack);
    if (name == "On2")
        return engine::bindHandler(this, &ccbPauseMenu::OnReplay);
    if (name == "On4")
        return engine::bindHandler(this, &ccbPauseMenu::OnReturn);
    return {};
}

void ccbPauseMenu::setAnimationManager(engine::TimelinePlayer* player, CGameControler* game) {
    m_pAnimationManager = player;
    m_pGame = game;
}

void ccbPauseMenu::Appear(int) {
    // Set before RefreshSound, which shows neither picture while the screen is inactive.
    m_bActive = true;
    if (m_pAnimationManager)
        m_pAnimationManager->play("Untitled Timeline");
    setTouchEnabled(true);
    RefreshSound();
    GameApp::AudioPause();
}

// The null test comes first and protects the reads after it. Callers rely on this and use m_pGame
// without a test of their own once Blocked returns false.
bool ccbPauseMenu::Blocked() const {
    return m_pGame == nullptr || m_pGame->m_bDialog || m_pGame->m_bExitAsk;
}

void ccbPauseMenu::OnBack(engine::Node*) {
    if (!m_bActive || Blocked())
        return;
    // Cleared at once so that a second press during the closing animation cannot schedule BackTime
    // again. The audio resumes immediately, while the game waits for kResumeDelay.
    m_bActive = false;
    if (m_pAnimationManager)
        m_pAnimationManager->play("Untitled Timeline2");
    scheduleOnce(
        "BackTime", [this](float dt) { BackTime(dt); }, kResumeDelay);
    setTouchEnabled(false);
    GameApp::AudioResume();
}

// Releases the game: flag, scheduler, hero and dimming layer. m_pGame needs no test, as OnBack has
// already passed Blocked.
void ccbPauseMenu::BackTime(float) {
    m_pGame->m_bPause = false;
    m_pGame->resumeSchedulerAndActions();
    m_pGame->m_pHero->ResumeAction();
    m_pGame->removeChildByTag(kDimTag);
    if (m_pGame->m_iGuideStep == kPauseLessonStep)
        m_pGame->m_iGuideStep = kPauseLessonStep + 1;
    RefreshSound();
}

void ccbPauseMenu::OnReplay(engine::Node*) {
    if (Blocked() || m_pGame->m_iLevelType == CGameControler::kLevelTypeTutorial)
        return;
    GameApp::ChangeScene(CMainMenu::StartGame(m_pGame->m_iLevel, m_pGame->m_iDifficult));
}

void ccbPauseMenu::OnReturn(engine::Node*) {
    if (Blocked() || m_pGame->m_iLevelType == CGameControler::kLevelTypeTutorial)
        return;
    m_pGame->GameOver(0.0f);
}

// Picks the track from the level number. Level 14 gives world 14 / 6 + 1 = 3 and piece 1; level 51
// gives world 3, piece 1; level 57 gives world 3, piece 2. The test for 55 must precede the one
// for 49, which would also match. Negative levels get world 2, piece 1.
std::string ccbPauseMenu::SoundOnMusic(int level) {
    int world = level / 6 + 1;
    int piece = (level % 6) % 2 + 1;
    if (level < 0) {
        world = 2;
        piece = 1;
    } else if (level >= 55) {
        world = level - 54;
        piece = 2;
    } else if (level >= 49) {
        world = level - 48;
        piece = 1;
    }
    char music[48];
    std::snprintf(music, sizeof music, "MS/Music/level%d/%d.mp3", world, piece);
    return music;
}

void ccbPauseMenu::onTouchesBegan(const engine::TouchList& touches) {
    if (touches.empty() || Blocked())
        return;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const float sx = win.width / GameApp::kDesignWidth;
    const float sy = win.height / GameApp::kDesignHeight;
    const engine::Point t = touches.front()->getLocation();
    // The switch's centre and half size are in design units, so they are scaled to the window on
    // each axis. A touch exactly on the edge counts as outside.
    if (std::fabs(t.x - kSoundSwitch.x * sx) >= kSoundSwitchHalf * sx ||
        std::fabs(t.y - kSoundSwitch.y * sy) >= kSoundSwitchHalf * sy)
        return;
    // Comes first, because the choice below and RefreshSound both read s_VoiceOpen afterwards.
    GameApp::AudioSwitch();
    if (GameApp::s_VoiceOpen != 0)
        GameApp::AudioPlayBgm(SoundOnMusic(m_pGame->m_iLevel).c_str(), true);
    else
        GameApp::AudioStopBgm();
    RefreshSound();
}

// Shows at most one of the two pictures, and none while inactive. The pointers are tested because
// this may run before onNodeLoaded has made them.
void ccbPauseMenu::RefreshSound() {
    const bool on = GameApp::s_VoiceOpen != 0;
    if (m_pSoundOn != nullptr)
        m_pSoundOn->setVisible(on && m_bActive);
    if (m_pSoundOff != nullptr)
        m_pSoundOff->setVisible(!on && m_bActive);
}
