/*
 * Runs the game in an SDL window. open() starts SDL and creates the window and renderer, and must
 * succeed before run() is called. Each pass of run() drains the event queue, asks a FramePacer how
 * many fixed steps the elapsed time is worth, runs them through the Director, then either draws or
 * sleeps. Mouse and finger input both become Director touches in world points, with y pointing up.
 * Focus and minimise events switch a background flag that decides when the lifecycle hooks fire.
 */
#include "engine/platform/SdlHost.h"

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/FramePacer.h"
#include "engine/scene/Director.h"

#if defined(__SANITIZE_ADDRESS__)
// GCC announces AddressSanitizer with this macro, Clang through __has_feature below.
#define QV_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QV_LEAK_CHECKED 1
#endif
#endif

namespace engine {
namespace {

// LeakSanitizer looks for leaks at exit, after SDL has unloaded the display libraries it opened
// at run time (the GL and its driver, udev). An unloaded library takes with it the globals that
// pointed at its one-time allocations, which then count as leaks that no stack can name. Leak
// checked builds therefore hold on to every loaded library (RTLD_NOLOAD opens nothing new); what
// remains is in test/lsan.supp.
void keepLibrariesLoaded() {
#ifdef QV_LEAK_CHECKED
    // Names are gathered first and opened after the walk, so the loader is not re-entered from its
    // own callback.
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            // The main program is listed with an empty name and needs no holding.
            if (info->dlpi_name && *info->dlpi_name)
                static_cast<std::vector<std::string>*>(out)->emplace_back(info->dlpi_name);
            return 0;
        },
        &names);
    // The handles are dropped on purpose: each successful dlopen raises the library's reference
    // count, and with no matching dlclose it stays mapped after SDL lets go.
    for (const std::string& name : names) dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD);
#endif
}

}  // namespace

SdlHost::SdlHost() = default;

// Order matters: libraries are pinned before SDL can unload them, the renderer goes before the
// window it draws to, and the video system stops last. The checks also cover an open() that failed
// halfway.
SdlHost::~SdlHost() {
    keepLibrariesLoaded();
    m_renderer.reset();
    if (m_window)
        SDL_DestroyWindow(m_window);
    if (m_sdlStarted)
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
}

bool SdlHost::open(const HostConfig& config) {
    m_config = config;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        Log::error(std::string("cannot start the video system: ") + SDL_GetError());
        return false;
    }
    // Set only after a successful start, so the destructor never stops subsystems this host did
    // not start.
    m_sdlStarted = true;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    m_window =
        SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         config.windowWidth, config.windowHeight, flags);
    if (!m_window) {
        Log::error(std::string("cannot open a window: ") + SDL_GetError());
        return false;
    }
    // The same size goes to the renderer and the Director, which keeps window coordinates and
    // world points on one scale.
    Size frame(static_cast<float>(config.windowWidth), static_cast<float>(config.windowHeight));
    m_renderer = SdlRenderer::createForWindow(m_window, frame, config.vsync);
    if (!m_renderer)
        return false;
    Director::getInstance().setWinSize(frame);
    return true;
}

void SdlHost::setLifecycleHooks(std::function<void()> background,
                                std::function<void()> foreground) {
    m_onBackground = std::move(background);
    m_onForeground = std::move(foreground);
}

// With a window height of 640, a click at y = 100 from the top lands at world y = 540.
Point SdlHost::windowToWorld(int x, int y) const {
    // The renderer's logical size maps window pixels to world points; SDL already converted
    // mouse coordinates, so only the y axis is flipped here.
    return Point(static_cast<float>(x),
                 Director::getInstance().getWinSize().height - static_cast<float>(y));
}

void SdlHost::handleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            // Minimising can send both a focus loss and a minimise event; the flag makes the
            // background hook run once per departure.
            if (!m_inBackground) {
                m_inBackground = true;
                // The release may never arrive once focus is gone, so open touches are cancelled
                // now. Clearing m_mouseDown makes later motion and release events count for
                // nothing until a new press.
                Director::getInstance().cancelAllTouches();
                m_mouseDown = false;
                if (m_onBackground)
                    m_onBackground();
            }
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            if (m_inBackground) {
                m_inBackground = false;
                if (m_onForeground)
                    m_onForeground();
            }
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            m_needsRedraw = true;
            break;
        default:
            break;
    }
}

void SdlHost::handleEvent(const SDL_Event& event) {
    Director& director = Director::getInstance();
    // A hook that returns true consumes the event, SDL_QUIT included.
    if (m_eventHook && m_eventHook(event))
        return;
    switch (event.type) {
        case SDL_QUIT:
            m_quit = true;
            break;
        case SDL_WINDOWEVENT:
            handleWindowEvent(event.window);
            break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL also reports touches as mouse events marked SDL_TOUCH_MOUSEID. They are skipped
            // because the finger cases handle them; otherwise one tap would begin two touches.
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
                m_mouseDown = true;
                director.touchesBegan({{1, windowToWorld(event.button.x, event.button.y)}});
            }
            break;
        case SDL_MOUSEMOTION:
            if (m_mouseDown && event.motion.which != SDL_TOUCH_MOUSEID) {
                director.touchesMoved({{1, windowToWorld(event.motion.x, event.motion.y)}});
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && m_mouseDown) {
                m_mouseDown = false;
                director.touchesEnded({{1, windowToWorld(event.button.x, event.button.y)}});
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            Size win = director.getWinSize();
            // Finger positions are fractions of the window with y pointing down: (0.25, 0.25) in a
            // 960 by 640 window becomes (240, 480).
            Point p(event.tfinger.x * win.width, (1.0f - event.tfinger.y) * win.height);
            if (event.type == SDL_FINGERDOWN) {
                // SDL's finger ids are 64-bit values, so each press gets a small int that lasts
                // until the finger lifts. Movement or release of a finger with no recorded press
                // is ignored.
                int id = m_nextFingerId++;
                m_fingerIds[event.tfinger.fingerId] = id;
                director.touchesBegan({{id, p}});
            } else if (auto it = m_fingerIds.find(event.tfinger.fingerId);
                       it != m_fingerIds.end()) {
                if (event.type == SDL_FINGERMOTION) {
                    director.touchesMoved({{it->second, p}});
                } else {
                    director.touchesEnded({{it->second, p}});
                    m_fingerIds.erase(it);
                }
            }
            break;
        }
        case SDL_KEYDOWN:
            // Repeats are skipped so that holding the key counts as one press.
            if (!event.key.repeat &&
                (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)) {
                director.backKeyClicked();
            }
            break;
        default:
            break;
    }
}

void SdlHost::pumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        handleEvent(event);
    }
}

void SdlHost::run() {
    Director& director = Director::getInstance();
    FramePacer pacer(Director::kFrameStep, m_config.maxStepsPerFrame);
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    while (!m_quit && !director.isEnded()) {
        pumpEvents();
        Uint64 now = SDL_GetPerformanceCounter();
        int steps = pacer.advance(static_cast<double>(now - last) / static_cast<double>(frequency));
        last = now;
        // isAnimating() is asked before every step, so a pause during one step stops the rest of
        // the batch. The pacer has already spent those steps, so they are not made up later.
        for (int i = 0; i < steps && director.isAnimating(); ++i) {
            if (m_stepHook)
                m_stepHook();
            director.mainLoop();
        }
        // An exposed or resized window is redrawn even when no step was due. Otherwise the wait is
        // cut to whole milliseconds with a minimum of 1: 0.0123 s left sleeps 12 ms, 0.0004 s
        // sleeps 1 ms, which keeps the loop from spinning.
        if (steps > 0 || m_needsRedraw) {
            director.drawScene(*m_renderer);
            m_needsRedraw = false;
        } else {
            // Nothing changed since the last present: sleep until the next step is due.
            SDL_Delay(std::max<Uint32>(1, static_cast<Uint32>(pacer.untilNextStep() * 1000.0)));
        }
    }
}

}  // namespace engine
