#pragma once
// The first scenes of a launch: an empty scene that hands over at once to the logo (a white
// screen with "wexlin.png"), which fades into the intro comic.

#include "engine/scene/Scene.h"

class logo : public engine::Scene {
public:
    static constexpr float kHandOverDelay = 0.05f;  // empty first scene -> logo
    static constexpr float kComicDelay = 0.01f;     // logo -> fade into the comic
    static constexpr float kFadeSeconds = 1.0f;
    static constexpr const char* kPicture = "wexlin.png";

    // The first scene the director runs.
    static logo* Create();
    // The logo scene, remembered in s_pScene while it is the newest one built.
    static engine::Scene* CreateScene();

    // Not owned: the scene tree holds it; it is only valid while that scene lives.
    static engine::Scene* s_pScene;
};
