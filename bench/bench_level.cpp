// The level loop's cost: one CGameControler::Timer frame of level 0 with the hero running (no
// monsters yet), and the whole headless game loop (director step plus drawing with the software
// renderer) as frames per second. Run from the release build next to its resource tree.
//
// Levels whose generated maps are not in the tree yet run on the fixture maps of the tests
// (tests/game/data/runtime), laid over the generated tree as the tests do.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "classes/CGameControler.h"
#include "classes/ControlButtons.h"
#include "classes/GameApp.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/platform/HeadlessHost.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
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
CGameControler* StartRunningLevel() {
    engine::Log::setLevel(engine::LogLevel::Error);
    engine::Director::getInstance().reset();
    engine::Director::getInstance().setWinSize({800.0f, 480.0f});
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
    engine::Director::getInstance().touchesBegan({{1, {right.x, right.y}}});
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

void BM_HeadlessGameLoop(benchmark::State& state) {
    engine::HeadlessHost host({800.0f, 480.0f});
    CGameControler* game = StartRunningLevel();
    host.capture();  // makes the software renderer
    for (auto _ : state) {
        host.step(1);
        engine::Director::getInstance().drawScene(*host.renderer());
        KeepRunning(game);
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    engine::Director::getInstance().reset();
}
BENCHMARK(BM_HeadlessGameLoop)->Unit(benchmark::kMillisecond);

}  // namespace
