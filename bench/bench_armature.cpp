// Armature cost per frame: 100 armatures of 20 bones each, every bone keyed in the movement
// (position, rotation, scale, opacity). Goal: the update of all 100 under 1 ms per frame.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/armature/Armature.h"
#include "engine/core/Image.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/Texture.h"

using namespace engine;

namespace {

constexpr int kArmatures = 100;
constexpr int kBones = 20;

// Counts what it is given and draws nothing, so the bench measures the armature, not a backend.
class CountingRenderer : public Renderer {
public:
    Size frameSize() const override { return {800, 480}; }
    void clear(Color4B) override {}
    void drawTriangles(const Texture*, const Vertex* vertices, int vertexCount, const int*, int,
                       BlendMode) override {
        vertexTotal += vertexCount;
        sum += vertices[0].position.x;
    }
    long vertexTotal = 0;
    float sum = 0.0f;

protected:
    void applyScissor(const std::optional<Rect>&) override {}
};

std::shared_ptr<const ArmatureData> benchData() {
    Texture* atlas = Texture::create(Image(64, 64, {200, 120, 80, 255}));
    SpriteFrameCache::getInstance().addSpriteFrame(SpriteFrame::create(atlas, Rect(0, 0, 16, 24)),
                                                   "bench_part.png");
    auto data = std::make_shared<ArmatureData>();
    data->name = "bench";
    MovementData walk;
    walk.name = "walk";
    walk.frames = 40;
    walk.loop = true;
    for (int i = 0; i < kBones; ++i) {
        BoneData bone;
        char name[16];
        std::snprintf(name, sizeof name, "b%d", i);  // GCC 12 -O3 warns falsely on "b" + string
        bone.name = name;
        bone.parent = i == 0 ? -1 : (i - 1) / 2;  // a binary tree, four levels deep
        bone.rest = {6.0f, 10.0f, 10.0f * static_cast<float>(i % 5), 1.0f, 1.0f};
        bone.z = i % 3;
        bone.displays.push_back({"bench_part.png", {}, {0.5f, 0.2f}});
        data->bones.push_back(bone);
        data->drawOrder.push_back(i);

        std::vector<Keyframe> keys(3);
        keys[0] = {0, {0, 0, 0, 1, 1}, 255, std::nullopt, Ease::SineInOut};
        keys[1] = {20, {2, 1, 25, 1.1f, 0.9f}, 200, std::nullopt, Ease::QuadOut};
        keys[2] = {40, {0, 0, 0, 1, 1}, 255, std::nullopt, Ease::Linear};
        walk.timelines.push_back(keys);
    }
    data->movements.push_back(walk);
    return data;
}

struct Crowd {
    Crowd() {
        auto data = benchData();
        for (int i = 0; i < kArmatures; ++i) {
            RefPtr<Armature> a(Armature::createWithData(data));
            a->setPosition(static_cast<float>(i % 10) * 80.0f, static_cast<float>(i / 10) * 48.0f);
            a->play(0, 0, 40 + i % 7, Loop::Forever);  // different lengths: no two in step
            for (int k = 0; k < i; ++k) a->advance();
            armatures.push_back(a);
        }
    }
    void update() {
        for (auto& a : armatures) a->advance();
    }
    void draw(CountingRenderer& r) {
        for (auto& a : armatures) a->visit(r, AffineTransform::identity());
    }
    std::vector<RefPtr<Armature>> armatures;
};

void BM_ArmatureUpdate(benchmark::State& state) {
    Crowd crowd;
    CountingRenderer renderer;
    for (auto _ : state) {
        crowd.update();
        // The bones' transforms are rebuilt lazily; asking for one per armature makes the
        // update include them, as a frame that draws does.
        for (auto& a : crowd.armatures) {
            benchmark::DoNotOptimize(a->getBones().back()->getArmatureTransform());
        }
    }
    state.SetLabel("100 armatures x 20 bones");
}
BENCHMARK(BM_ArmatureUpdate)->Unit(benchmark::kMicrosecond);

void BM_ArmatureDraw(benchmark::State& state) {
    Crowd crowd;
    CountingRenderer renderer;
    for (auto _ : state) {
        crowd.draw(renderer);
    }
    benchmark::DoNotOptimize(renderer.sum);
    state.counters["quads/frame"] =
        static_cast<double>(renderer.vertexTotal) / 4.0 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ArmatureDraw)->Unit(benchmark::kMicrosecond);

void BM_ArmatureFrame(benchmark::State& state) {
    Crowd crowd;
    CountingRenderer renderer;
    for (auto _ : state) {
        crowd.update();
        crowd.draw(renderer);
    }
    benchmark::DoNotOptimize(renderer.sum);
}
BENCHMARK(BM_ArmatureFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
