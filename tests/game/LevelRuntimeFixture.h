#pragma once
// A real level on a headless director: the generated resource tree (scene files, pictures,
// armatures where they exist) with the small level-0 maps of data/runtime/Tile in place of the
// generated ones, so positions in the tests are known. Frames run through the director's
// fixed steps, touches go in through the director as the host would send them.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "classes/CGameControler.h"
#include "classes/CHero.h"
#include "classes/GameApp.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/MemoryKeyValueStore.h"

namespace leveltest {

namespace fs = std::filesystem;

// The generated tree with the fixture maps laid over it: every entry a link into the tree, the
// Tile folder a real folder whose fixture maps replace the generated ones.
inline std::string MergedResourceRoot() {
    static const std::string root = [] {
        const fs::path merged =
            fs::temp_directory_path() / ("qv-runtime-" + std::to_string(::getpid()));
        std::error_code ec;
        fs::remove_all(merged, ec);
        fs::create_directories(merged / "Tile");
        const fs::path generated = QV_RESOURCE_DIR;
        if (fs::is_directory(generated, ec)) {
            for (const fs::directory_entry& entry : fs::directory_iterator(generated, ec)) {
                if (entry.path().filename() != "Tile")
                    fs::create_symlink(entry.path(), merged / entry.path().filename(), ec);
            }
            for (const fs::directory_entry& entry : fs::directory_iterator(generated / "Tile", ec))
                fs::create_symlink(entry.path(), merged / "Tile" / entry.path().filename(), ec);
        }
        const fs::path fixtures = fs::path(QV_TEST_DATA_DIR) / "runtime" / "Tile";
        for (const fs::directory_entry& entry : fs::directory_iterator(fixtures, ec)) {
            const fs::path target = merged / "Tile" / entry.path().filename();
            fs::remove(target, ec);
            fs::copy_file(entry.path(), target, ec);
        }
        return merged.string();
    }();
    // The folder holds only links and copies; it goes when the test program ends.
    static const struct Cleanup {
        ~Cleanup() {
            std::error_code ec;
            fs::remove_all(root, ec);
        }
    } cleanup;
    return root;
}

class LevelTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::getInstance().reset();
        engine::Director::getInstance().setWinSize({800.0f, 480.0f});
        engine::FileSystem::setResourceRoot(MergedResourceRoot());
        engine::Random::shared().seed(engine::Random::kDefaultSeed);
        GameApp::SetStore(std::make_shared<engine::MemoryKeyValueStore>());
        GameApp::ResetProfile();
        GameApp::s_HeroType = 0;
        GameApp::s_WeaponUse[0] = 2;  // the first blade
        GameApp::s_WeaponUse[1] = 3;  // the first pistol
        GameApp::s_BulletNum[3] = 200;
        GameApp::s_Healbox = 2;
        GameApp::s_GrenadeNum = 3;
        GameApp::s_SkillEnergy[0] = 0;
        GameApp::s_VoiceOpen = 1;
        scene = engine::Scene::create();
        engine::Director::getInstance().runWithScene(scene);
    }

    void TearDown() override {
        engine::Director::getInstance().reset();
        GameApp::SetStore(nullptr);
        GameApp::ResetProfile();
    }

    // Builds the level as the loading screen does, up to the start of play (no plane).
    CGameControler* StartLevel(int level, int difficulty = 0) {
        game = CGameControler::NewGameControler(scene, level, difficulty);
        game->GameLoadingSecond();
        game->GameStart();
        return game;
    }

    // Puts the hero standing on the ground at map x, the view `screenX` from the left.
    void PlaceHero(float x, float y, float screenX) {
        game->m_fHeroX = x;
        game->m_fHeroY = y;
        game->m_fHeroScreenX = screenX;
        game->m_fSpeedY = 0.0f;
        game->m_iJump = 0;
        game->SetLocation();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Director::getInstance().mainLoop();
    }

    // Touches in design points (the window is 800 x 480 unless a test resizes it).
    void Down(int id, float x, float y) {
        engine::Director::getInstance().touchesBegan({{id, {x, y}}});
    }
    void Move(int id, float x, float y) {
        engine::Director::getInstance().touchesMoved({{id, {x, y}}});
    }
    void Up(int id, float x, float y) {
        engine::Director::getInstance().touchesEnded({{id, {x, y}}});
    }

    engine::Scene* scene = nullptr;
    CGameControler* game = nullptr;
};

}  // namespace leveltest
