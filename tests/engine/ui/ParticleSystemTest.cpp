/*
 * Runs particle systems frame by frame and compares particle counts and positions with values
 * worked out by hand. Those cases use a fountain without any random part; others load a test plist
 * that has variances. The random generator is shared by the systems, so the fixture seeds it
 * before every test, and the case about randomness seeds it again for each run. Drawing is checked
 * both through a renderer that merely counts what it is sent and through captured pixels.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/platform/HeadlessHost.h"
#include "engine/scene/ColorLayer.h"
#include "engine/ui/ParticleSystem.h"

using namespace engine;
using namespace uitest;

namespace {

const std::string kData = QV_TEST_DATA_DIR;

class ParticleSystemTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ParticleSystem::random().seed(7);
    }

    // Straight up at 100 points per second, one particle every 0.025 s for `duration` seconds,
    // each living `life` seconds, nothing random.
    static ParticleConfig fountain(float duration, float life) {
        ParticleConfig c;
        // At 40 per second and a life of 1 s about 40 particles are alive at once, so this limit
        // does not cut in. A longer life combined with a long duration would reach it.
        c.maxParticles = 50;
        c.duration = duration;
        c.emissionRate = 40;
        c.life = life;
        c.angle = 90;
        c.speed = 100;
        c.startSize = 8;
        c.endSize = ParticleConfig::kSameSize;
        // Particle colours are floats from 0 to 1, unlike the 0..255 bytes of Color4B.
        c.startColor = c.endColor = {1, 1, 1, 1};
        return c;
    }

    static Texture* dot() { return solid("dot.png", 8, 8, {255, 255, 255, 255}); }
};

// Counts what the systems send to the renderer.
class CountingRenderer : public Renderer {
public:
    Size frameSize() const override { return {800, 480}; }
    void clear(Color4B) override {}
    void drawTriangles(const Texture* texture, const Vertex*, int, const int*, int indexCount,
                       BlendMode blend) override {
        // Calls and indices add up, while the texture and blend mode are those of the latest call,
        // so they speak for the whole drawing only when `calls` is 1.
        ++calls;
        indices += indexCount;
        lastTexture = texture;
        lastBlend = blend;
    }
    int calls = 0;
    int indices = 0;
    const Texture* lastTexture = nullptr;
    BlendMode lastBlend = BlendMode::Normal;

protected:
    void applyScissor(const std::optional<Rect>&) override {}
};

TEST_F(ParticleSystemTest, ReadsTheKeysOfAParticleFile) {
    ParticleSystem* system = ParticleSystem::create(kData + "/spark.plist");
    const ParticleConfig& c = system->getConfig();
    EXPECT_EQ(c.maxParticles, 20);
    EXPECT_FLOAT_EQ(c.duration, 0.5f);
    EXPECT_FLOAT_EQ(c.emissionRate, 40);
    EXPECT_FLOAT_EQ(c.life, 1);
    EXPECT_FLOAT_EQ(c.lifeVar, 0.25f);
    EXPECT_FLOAT_EQ(c.angle, 90);
    EXPECT_FLOAT_EQ(c.speedVar, 20);
    EXPECT_EQ(c.gravity, Point(0, -100));
    EXPECT_FLOAT_EQ(c.startColor.g, 0.5f);
    EXPECT_FLOAT_EQ(c.startColorVar.g, 0.1f);
    EXPECT_FLOAT_EQ(c.endColor.a, 0);
    EXPECT_FLOAT_EQ(c.endSize, ParticleConfig::kSameSize);
    EXPECT_EQ(c.sourcePositionVar, Point(6, 2));
    EXPECT_FLOAT_EQ(c.startSpinVar, 180);
    EXPECT_FLOAT_EQ(c.endSpin, 90);
    EXPECT_EQ(c.blend, BlendMode::Additive);
    ASSERT_NE(system->getTexture(), nullptr) << "the texture is found beside the plist";
    EXPECT_EQ(system->getTexture()->pixelsWide(), 8);
    // A system is active as soon as it is created, before it joins a scene or runs a frame.
    EXPECT_TRUE(system->isActive());
}

TEST_F(ParticleSystemTest, SpawnsMovesStopsAndRemovesItselfWhenDone) {
    // Held here so that it can be looked at after it removed itself.
    RefPtr<ParticleSystem> system = ParticleSystem::createWithConfig(fountain(0.5f, 1.0f), dot());
    system->setAutoRemoveOnFinish(true);
    system->setPosition(400, 100);
    scene->addChild(system.get());

    frames(15);  // 0.25 s: about ten particles, the first one about 25 points up
    // 15 frames of 1/60 s are 0.25 s, and 0.25 * 40 = 10. Emission times fall between frames,
    // hence the tolerance of one particle.
    EXPECT_NEAR(static_cast<double>(system->getParticleCount()), 10.0, 1.0);
    float highest = 0;
    for (std::size_t i = 0; i < system->getParticleCount(); ++i) {
        highest = std::max(highest, system->particlePosition(i).y);
        // Positions are relative to the emitter: x is near 0 although the system stands at x 400.
        EXPECT_NEAR(system->particlePosition(i).x, 0.0f, 0.01f) << "straight up, no variance";
    }
    EXPECT_NEAR(highest, 25.0f, 2.5f);

    frames(30);  // past the 0.5 s duration
    EXPECT_FALSE(system->isActive());
    std::size_t atStop = system->getParticleCount();
    // 0.5 s * 40 = 20. At 0.75 s no particle has reached its life of 1 s, so all that were emitted
    // are still there.
    EXPECT_NEAR(static_cast<double>(atStop), 20.0, 1.0);
    // Now at 1.25 s, so the particles born in the first 0.25 s are dead. The system stays in the
    // scene while others still live.
    frames(30);
    EXPECT_LT(system->getParticleCount(), atStop) << "no new particles, old ones die";
    EXPECT_EQ(system->getParent(), scene);

    // Ends at 115 frames, about 1.92 s, well past the 1.5 s at which the last particle dies.
    frames(40);  // the last particle dies 1 s after the emission stopped
    EXPECT_EQ(system->getParent(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ParticleSystemTest, GravityBendsTheFlight) {
    ParticleConfig c = fountain(0.02f, 2.0f);  // emits one particle
    c.angle = 0;
    c.speed = 60;
    // Half of -120 times t squared gives the -60 t^2 expected below.
    c.gravity = {0, -120};
    ParticleSystem* system = ParticleSystem::createWithConfig(c, dot());
    scene->addChild(system);
    frames(60);
    ASSERT_EQ(system->getParticleCount(), 1u);
    Point p = system->particlePosition(0);
    // About one second of flight: x = 60 t, y = -60 t^2.
    EXPECT_NEAR(p.x, 60.0f, 3.0f);
    EXPECT_NEAR(p.y, -60.0f, 4.0f);
}

TEST_F(ParticleSystemTest, FreeParticlesStayWhereTheyWereEmittedGroupedOnesFollow) {
    struct Case {
        ParticleSystem::PositionType type;
        // Positions are read relative to the emitter. A particle that stays put in the world falls
        // 100 behind when the emitter moves right by 100, hence -100; one that travels along shows
        // no shift.
        float expectedShiftX;  // of the drawn position when the emitter moves right by 100
    };
    const Case cases[] = {
        {ParticleSystem::PositionType::Free, -100},
        {ParticleSystem::PositionType::Relative, -100},
        {ParticleSystem::PositionType::Grouped, 0},
    };
    for (const Case& c : cases) {
        ParticleSystem* system = ParticleSystem::createWithConfig(fountain(-1, 5), dot());
        system->setPositionType(c.type);
        system->setPosition(200, 200);
        scene->addChild(system);
        frames(3);
        // No frame runs between the two reads below, so the difference comes from moving the
        // emitter and not from the particles' flight.
        system->stopSystem();
        ASSERT_GT(system->getParticleCount(), 0u);
        Point before = system->particlePosition(0);
        system->setPosition(300, 200);
        Point after = system->particlePosition(0);
        EXPECT_NEAR(after.x - before.x, c.expectedShiftX, 0.01f) << static_cast<int>(c.type);
        system->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, SameSeedGivesTheSameParticles) {
    auto run = [this] {
        // Every run starts the shared generator from the same point; otherwise the second would
        // carry on from wherever the first left it.
        ParticleSystem::random().seed(42);
        ParticleSystem* system = ParticleSystem::create(kData + "/spark.plist");
        scene->addChild(system);
        frames(20);
        std::vector<float> state;
        for (const auto& p : system->getParticles()) {
            // Six floats for each particle, so first[0] is the x of the first particle, which the
            // last check relies on.
            state.insert(state.end(),
                         {p.pos.x, p.pos.y, p.size, p.rotation, p.color.g, p.timeToLive});
        }
        // A system left in the scene would go on taking numbers from the shared generator during
        // the next run and change its result.
        system->removeFromParent();
        return state;
    };
    std::vector<float> first = run();
    std::vector<float> second = run();
    ASSERT_FALSE(first.empty());
    // Exact equality is intended: the same seed and the same frames must repeat every float.
    EXPECT_EQ(first, second);
    ParticleSystem::random().seed(43);
    ParticleSystem* other = ParticleSystem::create(kData + "/spark.plist");
    scene->addChild(other);
    frames(20);
    EXPECT_NE(other->getParticles()[0].pos.x, first[0]) << "the variances do draw random values";
}

TEST_F(ParticleSystemTest, AllParticlesAreDrawnInOneCall) {
    ParticleSystem* system = ParticleSystem::create(kData + "/spark.plist");
    system->setPosition(400, 240);
    scene->addChild(system);
    frames(12);
    // One call proves something only when there are several particles; 12 frames are 0.2 s, which
    // gives about eight.
    ASSERT_GT(system->getParticleCount(), 3u);
    CountingRenderer renderer;
    // Visits this system alone with its parent's transform, so nothing else in the scene adds to
    // the counts.
    system->visit(renderer, system->getParent()->nodeToWorldTransform());
    EXPECT_EQ(renderer.calls, 1);
    // Each particle is a quad of two triangles, which takes 6 indices.
    EXPECT_EQ(renderer.indices, static_cast<int>(system->getParticleCount()) * 6);
    EXPECT_EQ(renderer.lastTexture, system->getTexture());
    EXPECT_EQ(renderer.lastBlend, BlendMode::Additive);

    // And they show up on screen, around the emitter.
    HeadlessHost host({800, 480});
    scene->addChild(ColorLayer::create(kBlack), -1);
    Image shot = host.capture();
    int lit = 0;
    // Counts bright pixels in a 40 x 100 window around (400, 240) instead of probing fixed points,
    // because the particles are scattered at random.
    for (int y = 200; y < 300; ++y)
        for (int x = 380; x < 420; ++x) lit += at(shot, x, y).r > 100;
    EXPECT_GT(lit, 20);
}

TEST_F(ParticleSystemTest, MissingOrMalformedFileGivesAnEmptySystemThatRemovesItself) {
    Log::setLevel(LogLevel::Off);
    // The count is global, so it has to start from zero for the check at the end.
    Log::resetProblemCount();
    for (const std::string& path : {kData + "/nowhere.plist", kData + "/broken.plist"}) {
        SCOPED_TRACE(path);
        RefPtr<ParticleSystem> system = ParticleSystem::create(path);
        EXPECT_FALSE(system->isActive());
        EXPECT_EQ(system->getConfig().maxParticles, 0);
        system->setAutoRemoveOnFinish(true);
        scene->addChild(system.get());
        // An inactive system without particles counts as finished, so its first frame already
        // removes it.
        frames(1);
        EXPECT_EQ(system->getParent(), nullptr);
    }
    // A third load, of a path that already failed. The expected count stays 2, so a repeated path
    // adds nothing, and problems are counted even while the log is off.
    ParticleSystem::create(kData + "/broken.plist");
    Log::setLevel(LogLevel::Warning);
    EXPECT_EQ(Log::problemCount(), 2) << "one line per bad path";
}

}  // namespace
