// Frame costs of the UI nodes: particle systems stepped and drawn (a full burst of the largest
// effect size the screens use, times a few systems at once), text labels laid out and rendered
// again after a change (the count-up screens change digit labels every 0.01 s, text labels less
// often), and digit labels drawn.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/platform/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "engine/ui/DigitLabel.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/TextLabel.h"

using namespace engine;

namespace {

// Emission balances decay: count particles are born per second and live one second on average, so
// a system settles near count alive, with maxParticles as the ceiling. The infinite duration keeps
// it from running dry however many iterations the benchmark takes.
ParticleConfig burst(int count) {
    ParticleConfig c;
    c.maxParticles = count;
    c.duration = ParticleConfig::kDurationInfinity;
    c.life = 1.0f;
    c.lifeVar = 0.3f;
    c.emissionRate = static_cast<float>(count);
    c.angle = 90;
    c.angleVar = 180;
    c.speed = 120;
    c.speedVar = 40;
    c.gravity = {0, -200};
    c.radialAccel = 10;
    c.tangentialAccel = 20;
    c.startSize = 16;
    c.startSizeVar = 4;
    c.endSize = 4;
    c.startColor = {1, 0.8f, 0.2f, 1};
    c.endColor = {1, 0.2f, 0, 0};
    c.startSpinVar = 180;
    c.blend = BlendMode::Additive;
    return c;
}

void BM_ParticleSystemsStepAndDraw(benchmark::State& state) {
    Director& director = Director::getInstance();
    director.reset();
    Scene* scene = Scene::create();
    director.runWithScene(scene);
    Texture* texture = Texture::create(Image(32, 32, {255, 255, 255, 255}));
    const int systems = static_cast<int>(state.range(0));
    for (int i = 0; i < systems; ++i) {
        ParticleSystem* system = ParticleSystem::createWithConfig(burst(500), texture);
        // Spread across the 800 by 480 frame at mid height: four systems stand at x = 100, 250,
        // 400 and 550.
        system->setPosition(100.0f + 150.0f * static_cast<float>(i), 240.0f);
        scene->addChild(system);
    }
    auto renderer = SdlRenderer::createSoftware(800, 480, {800, 480});
    // At 60 steps a second this is 1.5 s, longer than the longest life of 1.0 + 0.3 s, so births
    // and deaths have evened out before timing starts.
    for (int i = 0; i < 90; ++i) director.mainLoop();  // warm up to a full emitter
    for (auto _ : state) {
        director.mainLoop();
        director.drawScene(*renderer);
    }
    // The nominal load, not a count of live particles: 4 systems give 2000.
    state.SetLabel(std::to_string(systems * 500) + " particles, step and draw per frame");
    director.reset();
}
BENCHMARK(BM_ParticleSystemsStepAndDraw)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_ParticleStepOnly(benchmark::State& state) {
    Director::getInstance().reset();
    // Held by a RefPtr because no scene owns it. One system of 2000 matches the total of the
    // four-system run above, so the two results can be set side by side.
    RefPtr<ParticleSystem> system = ParticleSystem::createWithConfig(burst(2000), nullptr);
    for (int i = 0; i < 120; ++i) system->update(Director::kFrameStep);
    for (auto _ : state) {
        system->update(Director::kFrameStep);
    }
    // The live count is read once, after the loop, and stands for every iteration; this holds only
    // because the emitter was warmed up to a steady number.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(system->getParticleCount()));
}
BENCHMARK(BM_ParticleStepOnly)->Unit(benchmark::kMicrosecond);

void BM_TextLabelSetString(benchmark::State& state) {
    RefPtr<TextLabel> label = TextLabel::create("", "Arial", 22, Size(300, 200),
                                                TextHAlignment::Center, TextVAlignment::Center);
    int n = 0;
    for (auto _ : state) {
        // The running number makes each string differ from the last, so no iteration sets text the
        // label already has.
        label->setString("Tip " + std::to_string(n++) + ": grenades bounce off walls, aim high");
    }
}
BENCHMARK(BM_TextLabelSetString)->Unit(benchmark::kMicrosecond);

void BM_DigitLabelDraw(benchmark::State& state) {
    Director::getInstance().reset();
    // 190 by 24 pixels hold ten cells of 19 by 24, one for each digit from '0' to '9'.
    Texture* atlas = Texture::create(Image(190, 24, {255, 255, 255, 255}));
    RefPtr<DigitLabel> label = DigitLabel::createWithTexture("1234567", atlas, 19, 24, '0');
    auto renderer = SdlRenderer::createSoftware(800, 480, {800, 480});
    int n = 0;
    for (auto _ : state) {
        // Starting from 1000000 keeps the text at seven digits for the first nine million
        // iterations, so the drawing work stays alike while the string changes each time.
        label->setString(std::to_string(1000000 + n++));
        // The label belongs to no scene, so it is visited directly and the loop presents the frame
        // itself.
        label->visit(*renderer, AffineTransform::identity());
        renderer->present();
    }
}
BENCHMARK(BM_DigitLabelDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
