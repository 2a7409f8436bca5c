// A small program that shows the engine at work: sprites it draws itself, a colour layer,
// running actions and a transition between two scenes.
//
//   engine_demo                                   opens a window
//   engine_demo --headless --frames 120 --screenshot out.png

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/action/EaseActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/platform/HeadlessHost.h"
#include "engine/platform/SdlHost.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Transition.h"

using namespace engine;

namespace {

// A filled disc with a darker rim, drawn into a picture.
Image disc(int size, Color4B fill) {
    Image image(size, size);
    float r = size / 2.0f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Distances are taken from pixel centres, hence the 0.5. With size 64, r is 32: pixel
            // (0, 0) lies about 44.5 from the centre and is skipped, while pixel (0, 32) lies
            // about 31.5 away, inside the circle but within its outer 3 pixels, so it belongs to
            // the rim.
            float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            if (d > r)
                continue;
            bool rim = d > r - 3.0f;
            // Halving a channel yields an int, so each half is cast back to uint8_t; a fill of
            // 220, 70, 60 gets a rim of 110, 35, 30.
            image.setPixel(
                x, y,
                rim ? Color4B{static_cast<uint8_t>(fill.r / 2), static_cast<uint8_t>(fill.g / 2),
                              static_cast<uint8_t>(fill.b / 2), 255}
                    : fill);
        }
    }
    return image;
}

// Fills the whole picture first, then overwrites rows 0 and h - 1 and columns 0 and w - 1 with
// opaque white, which leaves a border one pixel wide.
Image box(int w, int h, Color4B fill) {
    Image image(w, h, fill);
    for (int x = 0; x < w; ++x) {
        image.setPixel(x, 0, {255, 255, 255, 255});
        image.setPixel(x, h - 1, {255, 255, 255, 255});
    }
    for (int y = 0; y < h; ++y) {
        image.setPixel(0, y, {255, 255, 255, 255});
        image.setPixel(w - 1, y, {255, 255, 255, 255});
    }
    return image;
}

Scene* secondScene() {
    Size win = Director::getInstance().getWinSize();
    Scene* scene = Scene::create();
    scene->addChild(ColorLayer::create({30, 60, 40, 255}));
    for (int i = 0; i < 12; ++i) {
        Sprite* s = Sprite::createWithTexture(Texture::create(disc(48, {230, 200, 60, 255})));
        float angle = i * 30.0f;
        // The factor 0.01745 is about pi / 180 and turns degrees into radians. For i = 3 the angle
        // is 90 degrees, so the disc sits 150 above or below the centre in y and level with it in
        // x; i = 11 ends at 330 degrees, one step short of the first disc.
        s->setPosition(win.width / 2 + std::cos(angle * 0.01745f) * 150,
                       win.height / 2 + std::sin(angle * 0.01745f) * 150);
        s->runAction(RepeatForever::create(
            Sequence::create({ScaleTo::create(0.4f, 1.4f), ScaleTo::create(0.4f, 1.0f)})));
        scene->addChild(s);
    }
    return scene;
}

Scene* firstScene() {
    Size win = Director::getInstance().getWinSize();
    Scene* scene = Scene::create();
    scene->addChild(ColorLayer::create({40, 50, 90, 255}));
    ColorLayer* panel = ColorLayer::create({20, 20, 20, 230}, win.width * 0.6f, win.height * 0.3f);
    panel->setPosition(win.width * 0.2f, win.height * 0.05f);
    scene->addChild(panel);

    Sprite* ball = Sprite::createWithTexture(Texture::create(disc(64, {220, 70, 60, 255})));
    ball->setPosition(80, win.height * 0.6f);
    // The two moves are relative and cancel out, so the endless repeat does not drift. In a window
    // 800 wide the ball goes from x = 80 to 720 and back to 80.
    ball->runAction(RepeatForever::create(Sequence::create({
        EaseInOut(MoveBy::create(1.0f, {win.width - 160, 0}), 2.0f),
        EaseInOut(MoveBy::create(1.0f, {-(win.width - 160), 0}), 2.0f),
    })));
    scene->addChild(ball, 2);

    Sprite* spinner = Sprite::createWithTexture(Texture::create(box(90, 90, {70, 160, 220, 255})));
    spinner->setPosition(win.width / 2, win.height * 0.2f);
    spinner->runAction(RepeatForever::create(RotateBy::create(2.0f, 360.0f)));
    // Runs alongside the rotation above, as a second action on the same sprite; each round of the
    // fade ends at full opacity, where the next one begins.
    spinner->runAction(RepeatForever::create(
        Sequence::create({FadeTo::create(0.5f, 80), FadeTo::create(0.5f, 255)})));
    scene->addChild(spinner, 1);

    // After two seconds, wipe to the second scene.
    scene->runAction(
        Sequence::create({DelayTime::create(2.0f), CallFunc::create([] {
                              // The second scene is built when this callback runs, not together
                              // with the first one, so it takes the window size of that moment.
                              Director::getInstance().replaceScene(TransitionProgress::create(
                                  1.0f, secondScene(), TransitionProgress::Kind::InOut));
                          })}));
    return scene;
}

int runHeadless(int frames, const std::string& screenshot) {
    HeadlessHost host({800, 480});
    // firstScene lays itself out from the Director's window size, so the host is created before it
    // is called.
    Director::getInstance().runWithScene(firstScene());
    host.step(frames);
    // An empty path means no picture was asked for, and the host is then not asked to write one.
    if (!screenshot.empty() && !host.screenshot(screenshot)) {
        std::fprintf(stderr, "cannot write %s\n", screenshot.c_str());
        return 1;
    }
    Director::getInstance().reset();
    return 0;
}

int runWindow() {
    SdlHost host;
    HostConfig config;
    config.title = "engine demo";
    config.windowWidth = 800;
    config.windowHeight = 480;
    if (!host.open(config))
        return 1;
    Director::getInstance().runWithScene(firstScene());
    host.run();
    // The Director lets go of its scenes while the host is still alive, as host is destroyed on
    // return.
    Director::getInstance().reset();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    bool headless = false;
    int frames = 120;
    std::string screenshot;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--headless") {
            headless = true;
        } else if (arg == "--frames" && i + 1 < argc) {
            // The ++i consumes the value. A --frames or --screenshot at the very end has no value,
            // fails the i + 1 test and falls through to the usage text with status 2.
            frames = std::atoi(argv[++i]);
        } else if (arg == "--screenshot" && i + 1 < argc) {
            screenshot = argv[++i];
        } else {
            std::fprintf(stderr,
                         "usage: engine_demo [--headless] [--frames N] [--screenshot PATH]\n");
            return 2;
        }
    }
    // The frame count and the screenshot path have an effect in headless mode only; the window
    // runs until its host stops.
    return headless ? runHeadless(frames, screenshot) : runWindow();
}
