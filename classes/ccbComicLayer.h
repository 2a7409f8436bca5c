#pragma once
// The intro comic, scene file "17.ccbi": two halves, "Default Timeline" (its callback "over"
// starts the second) and "Default Timeline2" (its callback "over2" ends the comic and follows the
// launch route). A returning player (guide marker nonzero) sees a pulsing tap hint and may skip;
// a first-time player must watch to the end. The back key does nothing here.

#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scenefile/SceneFileOwner.h"
#include "engine/scenefile/TimelinePlayer.h"

class ccbComicLayer : public engine::Layer,
                      public engine::SelectorResolver,
                      public engine::NodeLoadedListener {
public:
    static constexpr const char* kFile = "17.ccbi";
    static constexpr const char* kLoaderName = "ccbComicLayer";
    static constexpr const char* kSound = "SoundEffect/zmanhua1.mp3";
    static constexpr const char* kTapHint = "tu12/dianji1.png";
    static constexpr int kTapHintTag = 77;

    static ccbComicLayer* create();
    ccbComicLayer();

    engine::TimelineCallback resolveTimelineCallback(const std::string& name) override;
    void onNodeLoaded(engine::Node* node) override;
    void keyBackClicked() override {}
    void setAnimationManager(engine::TimelinePlayer* player);

    // "over": the second half.
    void Next(engine::Node* node);
    // "over2": the end; the route decides where to go.
    void Over(engine::Node* node);
    // A tap that skips the rest (ComicLayer checks m_bCanPress).
    void Skip();

    engine::TimelinePlayer* GetAnimationManager() const { return m_pAnimationManager.get(); }

    // Taps on the comic are accepted (a returning player's comic, until it ends or is tapped).
    static bool m_bCanPress;

private:
    void End(bool tapped);

    engine::RefPtr<engine::TimelinePlayer> m_pAnimationManager;
    bool m_bOver = false;
};
