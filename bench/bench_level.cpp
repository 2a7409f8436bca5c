// The level loop's cost: one CGameControler::Timer frame of level 0 with the hero running (the
// map's monsters spawning as he passes), one with 40 shots among 20 monsters, one with every
// monster of the first map alive; the headless game loop as the real headless
// run steps it (no drawing, as frames per second); one frame of the level drawn by the software
// renderer, with rectangles copied and all as geometry, against the same quads sent straight to
// SDL's copy call; one screenshot; and the same level loaded again after leaving it. Run from the
// release build next to its resource tree.
//
// Levels whose generated maps are not in the tree yet run on the fixture maps of the tests
// (tests/game/data/runtime), laid over the generated tree as the tests do.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "classes/CFrontground.h"
#include "classes/CGameControler.h"
#include "classes/ControlButtons.h"
#include "classes/GameApp.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/platform/HeadlessHost.h"
#include "engine/scene/Director.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Texture.h"
#include "engine/storage/MemoryKeyValueStore.h"

namespace {

namespace fs = std::filesystem;

constexpr float kStanding = 100.8f;

std::string ResourceRoot() {
    const fs::path generated = engine::FileSystem::defaultResourceRoot();
    std::error_code ec;
    if (fs::exists(generated / "Tile" / "0_0.tmx", ec))
        return generated.string();
    const fs::path merged = fs::temp_directory_path() / ("qv-bench-" + std::to_string(::getpid()));
    fs::remove_all(merged, ec);
    fs::create_directories(merged / "Tile", ec);
    for (const fs::directory_entry& entry : fs::directory_iterator(generated, ec)) {
        if (entry.path().filename() != "Tile")
            fs::create_symlink(entry.path(), merged / entry.path().filename(), ec);
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(generated / "Tile", ec))
        fs::create_symlink(entry.path(), merged / "Tile" / entry.path().filename(), ec);
    const fs::path fixtures =
        fs::path(__FILE__).parent_path().parent_path() / "tests" / "game" / "data" / "runtime";
    for (const fs::directory_entry& entry : fs::directory_iterator(fixtures / "Tile", ec))
        fs::copy_file(entry.path(), merged / "Tile" / entry.path().filename(), ec);
    static const struct Cleanup {
        fs::path folder;
        ~Cleanup() {
            std::error_code ignored;
            fs::remove_all(folder, ignored);
        }
    } cleanup{merged};
    return merged.string();
}

// Level 0 in play, the hero on the ground holding the right pad.
CGameControler* StartRunningLevel(engine::Size window = {800.0f, 480.0f}) {
    engine::Log::setLevel(engine::LogLevel::Error);
    engine::Director::getInstance().reset();
    engine::Director::getInstance().setWinSize(window);
    engine::FileSystem::setResourceRoot(ResourceRoot());
    GameApp::SetStore(std::make_shared<engine::MemoryKeyValueStore>());
    GameApp::ResetProfile();
    GameApp::s_WeaponUse[0] = 2;
    GameApp::s_WeaponUse[1] = 3;
    GameApp::s_Healbox = 2;
    GameApp::s_GrenadeNum = 3;
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance().runWithScene(scene);
    CGameControler* game = CGameControler::NewGameControler(scene, 0, 0);
    game->GameLoadingSecond();
    game->GameStart();
    const ControlButtons::Button& right = ControlButtons::kButtons[ControlButtons::kRight];
    engine::Director::getInstance().touchesBegan(
        {{1, {right.x * window.width / 800.0f, right.y * window.height / 480.0f}}});
    return game;
}

// Back to the start of the map before the hero reaches its end.
void KeepRunning(CGameControler* game) {
    if (game->m_fHeroX < 2000.0f)
        return;
    game->m_fHeroX = 300.0f;
    game->m_fHeroY = kStanding;
    game->m_fHeroScreenX = 300.0f;
}

void BM_TimerFrameHeroRunning(benchmark::State& state) {
    CGameControler* game = StartRunningLevel();
    engine::Director::getInstance().mainLoop();
    game->m_fHeroY = kStanding;
    for (auto _ : state) {
        game->Timer(engine::Director::kFrameStep);
        KeepRunning(game);
    }
    benchmark::DoNotOptimize(game->m_fHeroX);
    engine::Director::getInstance().reset();
}
BENCHMARK(BM_TimerFrameHeroRunning)->Unit(benchmark::kMicrosecond);

// One Timer frame of combat: 40 shots in flight and 20 monsters within their reach. Eight shots
// fly through the monsters' bodies (every one hits three or four of them each frame, with the
// hit reaction, the spark and the sound of each hit); the other 32 fly above them and are tested
// against every monster. The shots pierce, take a fresh serial and go back to their lanes before
// each frame, so every frame is alike. Between frames, outside the measurement, the engine steps
// the actions and armatures once (the sparks play out), as the fixed step does.
void BM_TimerFrameCombat(benchmark::State& state) {
    CGameControler* game = StartRunningLevel();
    engine::Director& director = engine::Director::getInstance();
    director.touchesEnded({{1, {0.0f, 0.0f}}});  // the hero stands
    director.mainLoop();
    game->unschedule("Timer");
    game->m_fHeroX = 300.0f;
    game->m_fHeroY = kStanding;
    game->m_fHeroScreenX = 300.0f;
    game->m_aPierce[1] = 1;
    constexpr int kMonsters = 20;
    constexpr int kShots = 40;
    constexpr int kBodyShots = 8;
    for (int i = 0; i < kMonsters; ++i) {
        MonsterInfomation* monster =
            game->PlaceMonster(15, 340.0f + 22.0f * static_cast<float>(i), 100.0f);
        monster->m_iBlood = monster->m_iBloodMax = 1000000000;
    }
    for (int i = 0; i < kShots; ++i) {
        auto shot = std::make_unique<AttackingObject>();
        shot->m_iType = 1;
        shot->m_iDamage = 1;
        shot->m_fSpeedX = 10.0f;
        shot->m_iLife = 20;
        game->m_vAttack.push_back(std::move(shot));
    }
    auto rearm = [game] {
        for (int i = 0; i < kShots; ++i) {
            AttackingObject& shot = *game->m_vAttack[static_cast<std::size_t>(i)];
            shot.m_fX = 330.0f + static_cast<float>((i * 53) % 440);
            shot.m_fY = i < kBodyShots ? 140.0f : 300.0f;
            shot.m_iSerial = ++game->m_iAttackSerial;
        }
    };
    for (auto _ : state) {
        state.PauseTiming();
        director.mainLoop();
        rearm();
        state.ResumeTiming();
        game->Timer(engine::Director::kFrameStep);
    }
    state.counters["attacks"] = static_cast<double>(game->m_vAttack.size());
    state.counters["monsters"] = static_cast<double>(game->m_vMonster.size());
    engine::Director::getInstance().reset();
}
BENCHMARK(BM_TimerFrameCombat)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_HeadlessGameLoop(benchmark::State& state) {
    engine::HeadlessHost host({800.0f, 480.0f});
    CGameControler* game = StartRunningLevel();
    for (auto _ : state) {
        host.step(1);
        KeepRunning(game);
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    engine::Director::getInstance().reset();
}
BENCHMARK(BM_HeadlessGameLoop)->Unit(benchmark::kMicrosecond);

// Every pending spawn of level 0's first map alive at once, awake and unkillable; the hero at
// the start of the map.
void SpawnEveryMonster(CGameControler* game) {
    for (const auto& pending : game->m_pFrontground->GetMonsterObjects()) {
        // Where the map puts them (spawning would bring each onto the screen it appears on).
        MonsterInfomation* monster =
            game->PlaceMonster(pending->m_iType, pending->m_fX, pending->m_fY);
        if (monster == nullptr)
            continue;
        monster->m_iWait = 0;
        monster->m_iBlood = monster->m_iBloodMax = 1000000000;
    }
    game->m_pFrontground->GetMonsterObjects().clear();
}

// One Timer frame of level 0 with every monster of its first map alive: those near the hero
// patrol, chase and strike, the far ones rest outside the activity window.
void BM_TimerFrameMonsters(benchmark::State& state) {
    CGameControler* game = StartRunningLevel();
    engine::Director& director = engine::Director::getInstance();
    director.mainLoop();
    game->unschedule("Timer");
    game->m_fHeroX = 300.0f;
    game->m_fHeroY = kStanding;
    game->m_fHeroScreenX = 300.0f;
    SpawnEveryMonster(game);
    for (auto _ : state) {
        game->Timer(engine::Director::kFrameStep);
        KeepRunning(game);
    }
    state.counters["monsters"] = static_cast<double>(game->m_vMonster.size());
    engine::Director::getInstance().reset();
}
BENCHMARK(BM_TimerFrameMonsters)->Unit(benchmark::kMicrosecond);

// The headless game on level 0 with its monsters: the hero runs right firing through them (they
// spawn, fight and die as in play), as frames per second.
void BM_HeadlessGameLoopMonsters(benchmark::State& state) {
    engine::HeadlessHost host({800.0f, 480.0f});
    CGameControler* game = StartRunningLevel();
    const ControlButtons::Button& fire = ControlButtons::kButtons[ControlButtons::kFire];
    engine::Director::getInstance().touchesBegan({{2, {fire.x, fire.y}}});
    std::size_t most = 0;
    for (auto _ : state) {
        host.step(1);
        most = std::max(most, game->m_vMonster.size());
        KeepRunning(game);
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["kills"] = static_cast<double>(game->m_iKillNum);
    state.counters["most monsters"] = static_cast<double>(most);
    engine::Director::getInstance().reset();
}
BENCHMARK(BM_HeadlessGameLoopMonsters)->Unit(benchmark::kMicrosecond);

// Level 0 a second into play at the given window size, its software renderer made.
struct DrawnLevel {
    engine::HeadlessHost host;
    explicit DrawnLevel(engine::Size window) : host(window) {
        StartRunningLevel(window);
        host.step(60);
        host.renderer();
    }
    ~DrawnLevel() { engine::Director::getInstance().reset(); }
};

// Arguments: width, height, rectangles copied (1) or drawn as geometry (0).
void BM_DrawLevelSoftware(benchmark::State& state) {
    DrawnLevel level({static_cast<float>(state.range(0)), static_cast<float>(state.range(1))});
    level.host.renderer()->setCopyRectangles(state.range(2) != 0);
    for (auto _ : state) {
        engine::Director::getInstance().drawScene(*level.host.renderer());
    }
    state.counters["draw calls"] = level.host.renderer()->drawCallCount();
}
BENCHMARK(BM_DrawLevelSoftware)
    ->Args({800, 480, 1})
    ->Args({800, 480, 0})
    ->Args({1280, 768, 1})
    ->Args({1280, 768, 0})
    ->Unit(benchmark::kMillisecond);

// Keeps the quads of one frame: the picture and the corners of each.
class QuadRecorder : public engine::Renderer {
public:
    struct Quad {
        const engine::Texture* texture;
        engine::Vertex corners[4];
    };
    explicit QuadRecorder(engine::Size frame) : m_frame(frame) {}
    engine::Size frameSize() const override { return m_frame; }
    void clear(engine::Color4B) override { quads.clear(); }
    void drawTriangles(const engine::Texture* texture, const engine::Vertex* vertices, int,
                       const int* indices, int indexCount, engine::BlendMode) override {
        for (int i = 0; i + 6 <= indexCount; i += 6) {
            Quad quad{texture, {}};
            for (int k = 0; k < 4; ++k) quad.corners[k] = vertices[indices[i] + k];
            quads.push_back(quad);
        }
    }
    std::vector<Quad> quads;

protected:
    void applyScissor(const std::optional<engine::Rect>&) override {}

private:
    engine::Size m_frame;
};

// The frame's quads as bounding rectangles straight to SDL_RenderCopy on a software surface: the
// floor that the software renderer's drawing is measured against.
void BM_DrawLevelQuadsRawCopy(benchmark::State& state) {
    const engine::Size window(static_cast<float>(state.range(0)),
                              static_cast<float>(state.range(1)));
    DrawnLevel level(window);
    QuadRecorder recorder(window);
    engine::Director::getInstance().drawScene(recorder);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(window.width),
                                                          static_cast<int>(window.height), 32,
                                                          SDL_PIXELFORMAT_ABGR8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    std::map<const engine::Texture*, SDL_Texture*> uploads;
    struct Copy {
        SDL_Texture* texture;
        SDL_Rect source, target;
    };
    std::vector<Copy> copies;
    for (const QuadRecorder::Quad& quad : recorder.quads) {
        if (!quad.texture)
            continue;
        const engine::Image& image = quad.texture->image();
        SDL_Texture*& up = uploads[quad.texture];
        if (!up) {
            up = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                   image.width(), image.height());
            SDL_UpdateTexture(up, nullptr, image.data(), image.width() * 4);
            SDL_SetTextureBlendMode(up, SDL_BLENDMODE_BLEND);
        }
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f, u0 = 1, v0 = 1, u1 = 0, v1 = 0;
        for (const engine::Vertex& v : quad.corners) {
            x0 = std::min(x0, v.position.x);
            x1 = std::max(x1, v.position.x);
            y0 = std::min(y0, window.height - v.position.y);
            y1 = std::max(y1, window.height - v.position.y);
            u0 = std::min(u0, v.u);
            u1 = std::max(u1, v.u);
            v0 = std::min(v0, v.v);
            v1 = std::max(v1, v.v);
        }
        auto whole = [](float value) { return static_cast<int>(std::lround(value)); };
        const int w = image.width();
        const int h = image.height();
        copies.push_back({up,
                          {whole(u0 * w), whole(v0 * h), whole(u1 * w) - whole(u0 * w),
                           whole(v1 * h) - whole(v0 * h)},
                          {whole(x0), whole(y0), whole(x1) - whole(x0), whole(y1) - whole(y0)}});
    }
    for (auto _ : state) {
        SDL_RenderClear(sdl);
        for (const Copy& copy : copies)
            SDL_RenderCopy(sdl, copy.texture, &copy.source, &copy.target);
    }
    state.counters["quads"] = static_cast<double>(copies.size());
    for (auto& [texture, up] : uploads) SDL_DestroyTexture(up);
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_DrawLevelQuadsRawCopy)
    ->Args({800, 480})
    ->Args({1280, 768})
    ->Unit(benchmark::kMillisecond);

// Level 0 left for another screen and loaded again, as a player replaying it does: the time of
// building the level anew (map, hero, display) up to its first frame. Leaving is not counted.
// Argument: the caches emptied on leaving (0, a host short of memory) or kept within the
// desktop's budget (1).
void BM_LevelLoadAgain(benchmark::State& state) {
    GameApp::SetCacheBudget(state.range(0) != 0 ? GameApp::kDesktopCacheBudget : 0);
    StartRunningLevel();
    engine::Director& director = engine::Director::getInstance();
    director.mainLoop();
    for (auto _ : state) {
        state.PauseTiming();
        director.replaceScene(engine::Scene::create());
        director.mainLoop();
        state.ResumeTiming();
        engine::Scene* scene = engine::Scene::create();
        director.replaceScene(scene);
        CGameControler* game = CGameControler::NewGameControler(scene, 0, 0);
        game->GameLoadingSecond();
        game->GameStart();
        director.mainLoop();
    }
    director.reset();
    GameApp::SetCacheBudget(0);
}
BENCHMARK(BM_LevelLoadAgain)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A script's screenshot: the frame drawn, read back and encoded.
void BM_Screenshot(benchmark::State& state) {
    DrawnLevel level({800.0f, 480.0f});
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = level.host.capture().encodePng(engine::PngCompression::Fast).size();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_Screenshot)->Unit(benchmark::kMillisecond);

}  // namespace
