#pragma once
// The desktop host: a resizable SDL window, the frame loop at a fixed 1/60 s step, and input
// turned into the director's touches and back key.
//
// Input: the left mouse button is finger 1; touch-screen fingers get ids 2, 3, ...; Escape and
// the Android back button are the back key. An application may look at every SDL event first
// (keys that hold virtual fingers, gamepads) through the event hook.

#include <SDL.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/platform/SdlRenderer.h"

namespace engine {

struct HostConfig {
    std::string title = "Qorvaden";
    int windowWidth = 1280;  // also the world size in points: screens scale themselves to it
    int windowHeight = 768;
    bool fullscreen = false;
    bool vsync = true;
    int maxStepsPerFrame = 4;  // after a stall the game slows down rather than jumping ahead
};

class SdlHost {
public:
    SdlHost();
    ~SdlHost();
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    // Opens the window and renderer and sets the director's window size; false (logged) when
    // there is no display.
    bool open(const HostConfig& config);
    // Runs until the window closes or the director ends.
    void run();
    // Stops run() after the current frame.
    void quit() { m_quit = true; }

    // Sees every event before the host; returning true consumes it.
    void setEventHook(std::function<bool(const SDL_Event&)> hook) { m_eventHook = std::move(hook); }
    // Runs once per fixed step, before the director's step (input that repeats per frame).
    void setStepHook(std::function<void()> hook) { m_stepHook = std::move(hook); }
    // The window lost focus or was minimised (background) / came back (foreground).
    void setLifecycleHooks(std::function<void()> background, std::function<void()> foreground);

    SdlRenderer* renderer() const { return m_renderer.get(); }
    SDL_Window* window() const { return m_window; }
    // Window pixels (y down) to world points (y up).
    Point windowToWorld(int x, int y) const;

private:
    void pumpEvents();
    void handleEvent(const SDL_Event& event);
    void handleWindowEvent(const SDL_WindowEvent& event);

    SDL_Window* m_window = nullptr;
    std::unique_ptr<SdlRenderer> m_renderer;
    HostConfig m_config;
    std::function<bool(const SDL_Event&)> m_eventHook;
    std::function<void()> m_stepHook;
    std::function<void()> m_onBackground;
    std::function<void()> m_onForeground;
    std::map<SDL_FingerID, int> m_fingerIds;
    int m_nextFingerId = 2;
    bool m_mouseDown = false;
    bool m_inBackground = false;
    bool m_quit = false;
    bool m_needsRedraw = true;  // the window was exposed or resized: present even without a step
    bool m_sdlStarted = false;
};

}  // namespace engine
