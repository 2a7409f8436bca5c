#pragma once
// The wave banner of a level, scene file "14.ccbi": "wave n" for 1.5 s. The nine wave pictures
// sit in the file's node tagged 102 with tags 21..29.

#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scenefile/SceneFileOwner.h"
#include "engine/scenefile/TimelinePlayer.h"

class CGameControler;

class ccbGameStart : public engine::Layer,
                     public engine::SelectorResolver,
                     public engine::NodeLoadedListener {
public:
    static constexpr const char* kFile = "14.ccbi";
    static constexpr const char* kLoaderName = "ccbGameStart";
    static constexpr int kNumberNodeTag = 102;
    static constexpr int kWaveCount = 9;
    static constexpr int kWaveTag = 20;  // picture of wave k: tag 20 + k
    static constexpr float kShowTime = 1.5f;

    static ccbGameStart* Create(CGameControler* game);
    static ccbGameStart* create();
    ccbGameStart();

    void onNodeLoaded(engine::Node* node) override;
    void setAnimationManager(engine::TimelinePlayer* player, CGameControler* game);

    // Shows the banner of wave n (1..9).
    void Wave(int n);
    // Hides the banner again.
    void Start(float dt);

    engine::Node* GetNumberNode() const { return m_pNumberNode; }
    engine::TimelinePlayer* GetAnimationManager() const { return m_pAnimationManager.get(); }

private:
    engine::RefPtr<engine::TimelinePlayer> m_pAnimationManager;
    CGameControler* m_pGame = nullptr;
    engine::Node* m_pNumberNode = nullptr;  // holds the wave pictures
};
