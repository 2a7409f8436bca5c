// armatureview: a content author's look at an armature. Registers the description FILE (with the
// atlas and frame list of the same name, ".png" and ".plist"), lists its armatures and movements
// on stdout, and shows armature NAME playing a movement.
//
//   armatureview [--root DIR] [--frames PLIST]... [--movement N] FILE NAME
//       opens a window: Left/Right change the movement, Space pauses, F mirrors, Escape quits
//   armatureview ... --headless --screenshot PATH [--cells C]
//       writes a strip of C pictures (default 8) spread over one pass of the movement
//
// Without --root, FILE and the --frames lists are paths as given; with it, they are resource
// paths inside DIR, as the game names them ("Role/vip.json"). Exit status: 0 fine, 1 when the
// armature cannot be shown, 2 on a usage error.

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/core/DesignSize.h"
#include "engine/core/FileSystem.h"
#include "engine/platform/HeadlessHost.h"
#include "engine/platform/SdlHost.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

constexpr float kMargin = 16.0f;
constexpr Color4B kBackground{40, 40, 48, 255};
constexpr Color4B kCellShade{52, 52, 62, 255};

struct Options {
    std::string root;
    std::string file;
    std::string name;
    std::vector<std::string> frameLists;
    int movement = 0;
    bool headless = false;
    std::string screenshot;
    int cells = 8;
};

std::string withExtension(const std::string& path, const char* extension) {
    return std::filesystem::path(path).replace_extension(extension).string();
}

// A path the resource reader takes as it is: inside --root, or made absolute.
std::string resolve(const Options& o, const std::string& path) {
    return o.root.empty() ? std::filesystem::absolute(path).string() : path;
}

void listMovements(const Armature& armature) {
    const ArmatureData& data = armature.getAnimation().data();
    std::printf("armature \"%s\": %zu bones, %zu movements\n", data.name.c_str(), data.bones.size(),
                data.movements.size());
    for (std::size_t i = 0; i < data.movements.size(); ++i) {
        const MovementData& m = data.movements[i];
        std::printf("  %2zu  %-24s %4d frames%s\n", i, m.name.c_str(), m.frames,
                    m.loop ? ", loops" : "");
    }
}

Rect unite(const Rect& a, const Rect& b) {
    if (a.isEmpty())
        return b;
    if (b.isEmpty())
        return a;
    float x0 = std::min(a.minX(), b.minX()), y0 = std::min(a.minY(), b.minY());
    float x1 = std::max(a.maxX(), b.maxX()), y1 = std::max(a.maxY(), b.maxY());
    return {x0, y0, x1 - x0, y1 - y0};
}

// Places `armature` so that `bounds` (node space) starts at `corner` + the margin.
void place(Armature* armature, const Rect& bounds, Point corner) {
    Point anchor = armature->getAnchorPointInPoints();
    armature->setPosition(corner.x + kMargin - bounds.minX() + anchor.x,
                          corner.y + kMargin - bounds.minY() + anchor.y);
}

int runHeadless(const Options& o) {
    // Pose every cell first: the strip's size follows the widest pose.
    std::vector<RefPtr<Armature>> poses;
    Rect bounds;
    int length = 1;
    for (int cell = 0; cell < o.cells; ++cell) {
        RefPtr<Armature> armature(Armature::create(o.name));
        if (cell == 0) {
            listMovements(*armature);
            if (armature->isEmpty())
                return 1;
        }
        armature->play(o.movement, 0, 0, Loop::Once);
        if (!armature->isPlaying())
            return 1;
        length = armature->getAnimation().playLength();
        int frames = cell * length / std::max(1, o.cells - 1);
        for (int i = 0; i < frames; ++i) armature->advance();
        bounds = unite(bounds, armature->getPoseBounds());
        poses.push_back(armature);
    }
    float cellW = std::ceil(bounds.size.width + 2 * kMargin);
    float cellH = std::ceil(bounds.size.height + 2 * kMargin);
    HeadlessHost host({cellW * static_cast<float>(o.cells), cellH});
    Scene* scene = Scene::create();
    scene->addChild(ColorLayer::create(kBackground));
    for (int cell = 0; cell < o.cells; ++cell) {
        Point corner(cellW * static_cast<float>(cell), 0.0f);
        if (cell % 2 == 1) {
            ColorLayer* shade = ColorLayer::create(kCellShade, cellW, cellH);
            shade->setPosition(corner);
            scene->addChild(shade);
        }
        place(poses[cell].get(), bounds, corner);
        scene->addChild(poses[cell].get(), 1);
    }
    Director::getInstance().runWithScene(scene);
    bool saved = host.screenshot(o.screenshot);
    if (saved) {
        std::printf("movement %d: %d frames in %d pictures -> %s\n", o.movement, length, o.cells,
                    o.screenshot.c_str());
    } else {
        std::fprintf(stderr, "cannot write %s\n", o.screenshot.c_str());
    }
    Director::getInstance().reset();
    return saved ? 0 : 1;
}

int runWindow(const Options& o) {
    SdlHost host;
    HostConfig config;
    config.title = "armatureview: " + o.name;
    config.windowWidth = static_cast<int>(kDesignWidth);
    config.windowHeight = static_cast<int>(kDesignHeight);
    if (!host.open(config))
        return 1;
    Size win = Director::getInstance().getWinSize();
    Scene* scene = Scene::create();
    scene->addChild(ColorLayer::create(kBackground));
    Armature* armature = Armature::create(o.name);
    listMovements(*armature);
    if (armature->isEmpty())
        return 1;
    armature->setPosition(win.width / 2, win.height / 4);
    scene->addChild(armature, 1);
    int movement = o.movement;
    auto show = [&] {
        armature->play(movement, 0, 0, Loop::Forever);
        std::printf("movement %d\n", movement);
    };
    show();
    host.setEventHook([&](const SDL_Event& e) {
        if (e.type != SDL_KEYDOWN)
            return false;
        int count = armature->getMovementCount();
        if (count == 0)
            return false;
        switch (e.key.keysym.sym) {
            case SDLK_RIGHT:
                movement = (movement + 1) % count;
                show();
                return true;
            case SDLK_LEFT:
                movement = (movement + count - 1) % count;
                show();
                return true;
            case SDLK_SPACE:
                armature->isPaused() ? armature->resume() : armature->pause();
                return true;
            case SDLK_f:
                armature->setScaleX(-armature->getScaleX());
                return true;
            default:
                return false;
        }
    });
    Director::getInstance().runWithScene(scene);
    host.run();
    Director::getInstance().reset();
    return 0;
}

void usage() {
    std::fprintf(stderr,
                 "usage: armatureview [--root DIR] [--frames PLIST]... [--movement N]\n"
                 "                    [--headless --screenshot PATH [--cells C]] FILE NAME\n");
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        bool more = i + 1 < argc;
        if (arg == "--root" && more) {
            o.root = argv[++i];
        } else if (arg == "--frames" && more) {
            o.frameLists.push_back(argv[++i]);
        } else if (arg == "--movement" && more) {
            o.movement = std::atoi(argv[++i]);
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--screenshot" && more) {
            o.screenshot = argv[++i];
        } else if (arg == "--cells" && more) {
            o.cells = std::clamp(std::atoi(argv[++i]), 1, 64);
        } else if (!arg.empty() && arg[0] != '-') {
            positional.push_back(arg);
        } else {
            usage();
            return 2;
        }
    }
    if (positional.size() != 2 || (o.headless && o.screenshot.empty())) {
        usage();
        return 2;
    }
    o.file = positional[0];
    o.name = positional[1];
    if (!o.root.empty())
        FileSystem::setResourceRoot(o.root);

    // The data first, then the extra pictures, as the game registers them.
    ArmatureDataManager& manager = ArmatureDataManager::getInstance();
    if (!manager.addArmatureFileInfo("armatureview", resolve(o, withExtension(o.file, ".png")),
                                     resolve(o, withExtension(o.file, ".plist")),
                                     resolve(o, o.file))) {
        std::fprintf(stderr, "cannot read %s\n", o.file.c_str());
        return 1;
    }
    for (const std::string& list : o.frameLists) {
        manager.addSpriteFrameFile(resolve(o, list), resolve(o, withExtension(list, ".png")));
    }
    return o.headless ? runHeadless(o) : runWindow(o);
}
