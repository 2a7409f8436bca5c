#pragma once
// The prize pop-up, scene file "23.ccbi": the prize just won, with a turning glow behind it. The
// daily wheel and the result screen's prize draw each create their own and poll IsOpen() to know
// when to grant the prize and go on.
//
// Open from Appear() until it has closed itself: its timeline "Default Timeline" calls "get",
// and 1.5 s later the prize picture goes, the glow and the pop-up hide and it is closed.

#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scenefile/SceneFileOwner.h"
#include "engine/scenefile/TimelinePlayer.h"

namespace engine {
class Sprite;
}

class ccbGetPrizeLayer : public engine::Layer,
                         public engine::SelectorResolver,
                         public engine::NodeLoadedListener {
public:
    static constexpr const char* kFile = "23.ccbi";
    static constexpr const char* kLoaderName = "ccbGetPrizeLayer";
    static constexpr int kPrizeTag = 1;
    static constexpr int kGlowTag = 2;
    static constexpr float kCloseDelay = 1.5f;

    // Reads "23.ccbi"; hidden until Appear.
    static ccbGetPrizeLayer* Create();
    static ccbGetPrizeLayer* create();
    ccbGetPrizeLayer();

    engine::TimelineCallback resolveTimelineCallback(const std::string& name) override;
    void onNodeLoaded(engine::Node* node) override;

    // The picture of catalogue record `index` (it replaces an earlier prize's picture).
    void initPrize(int index);
    // Shows the pop-up and the glow, marks it open and plays its timeline.
    void Appear();
    // The timeline's "get": the close follows kCloseDelay later.
    void get(engine::Node* node);
    void Close(float dt);

    bool IsOpen() const { return m_bOpen; }
    engine::Sprite* GetGlow() const { return m_pGlow; }

private:
    engine::RefPtr<engine::TimelinePlayer> m_pAnimationManager;
    engine::Sprite* m_pGlow = nullptr;  // "tu17/guang.png", tag 2
    bool m_bOpen = false;
};
