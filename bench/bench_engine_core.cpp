// The engine core's frame costs: stepping many nodes that run composed actions, drawing many
// sprites with the software renderer through the node tree against the same quads sent to SDL,
// and the bookkeeping of timers, actions, children and tags at growing counts.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <vector>

#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/platform/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

void BM_UpdateNodesRunningSequences(benchmark::State& state) {
    Director& director = Director::getInstance();
    director.reset();
    Scene* scene = Scene::create();
    director.runWithScene(scene);
    for (int i = 0; i < state.range(0); ++i) {
        Node* n = Node::create();
        n->runAction(RepeatForever::create(Sequence::create({
            MoveBy::create(0.5f, {10, 0}),
            FadeTo::create(0.25f, 100),
            CallFunc::create([] {}),
            ScaleTo::create(0.25f, 2.0f),
            MoveBy::create(0.5f, {-10, 0}),
            ScaleTo::create(0.25f, 1.0f),
        })));
        scene->addChild(n);
    }
    for (auto _ : state) {
        director.mainLoop();
    }
    state.SetLabel("time per frame");
    director.reset();
}
BENCHMARK(BM_UpdateNodesRunningSequences)->Arg(10000)->Unit(benchmark::kMillisecond);

constexpr int kSprites = 2000;

Image checker() {
    Image image(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            image.setPixel(
                x, y,
                ((x / 8 + y / 8) % 2) ? Color4B{240, 200, 60, 255} : Color4B{60, 90, 200, 200});
    return image;
}

Point spot(int i) {
    return Point(static_cast<float>((i * 37) % 780 + 10), static_cast<float>((i * 53) % 460 + 10));
}

void BM_DrawSpritesThroughNodeTree(benchmark::State& state) {
    Director& director = Director::getInstance();
    director.reset();
    director.setWinSize({800, 480});
    auto renderer = SdlRenderer::createSoftware(800, 480, {800, 480});
    Scene* scene = Scene::create();
    director.runWithScene(scene);
    Texture* texture = Texture::create(checker());
    for (int i = 0; i < kSprites; ++i) {
        Sprite* s = Sprite::createWithTexture(texture);
        s->setPosition(spot(i));
        s->setRotation(static_cast<float>(i % 360));
        scene->addChild(s);
    }
    director.mainLoop();
    for (auto _ : state) {
        director.drawScene(*renderer);
    }
    director.reset();
}
BENCHMARK(BM_DrawSpritesThroughNodeTree)->Unit(benchmark::kMillisecond);

// The same rotated quads, computed and sent straight to SDL_RenderGeometry one by one.
void BM_DrawSpritesRawSdl(benchmark::State& state) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, 800, 480, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    Image image = checker();
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, 32, 32);
    SDL_UpdateTexture(texture, nullptr, image.data(), 32 * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (int i = 0; i < kSprites; ++i) {
            Point p = spot(i);
            AffineTransform t = AffineTransform::translation(p.x, p.y) *
                                AffineTransform::rotation(static_cast<float>(i % 360)) *
                                AffineTransform::translation(-16, -16);
            Point c[4] = {t.apply({0, 0}), t.apply({32, 0}), t.apply({32, 32}), t.apply({0, 32})};
            float uv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
            SDL_Vertex v[4];
            for (int k = 0; k < 4; ++k) {
                v[k].position = {c[k].x, 480.0f - c[k].y};
                v[k].color = {255, 255, 255, 255};
                v[k].tex_coord = {uv[k][0], uv[k][1]};
            }
            SDL_RenderGeometry(renderer, texture, v, 4, indices, 6);
        }
    }
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_DrawSpritesRawSdl)->Unit(benchmark::kMillisecond);

// --- bookkeeping that must stay linear in the number of objects ---------------------------
// Each runs its whole scenario per iteration; the timings at 1k, 8k and 32k should grow by the
// same factors as N.

Scene* freshScene() {
    Director& director = Director::getInstance();
    director.reset();
    Scene* scene = Scene::create();
    director.runWithScene(scene);
    director.mainLoop();
    return scene;
}

std::vector<Node*> nodesOnAFreshScene(int n) {
    Scene* scene = freshScene();
    std::vector<Node*> nodes;
    for (int i = 0; i < n; ++i) {
        nodes.push_back(Node::create());
        scene->addChild(nodes.back());
    }
    return nodes;
}

// N nodes each schedule a callback, it fires once, and they are unscheduled one by one.
void BM_ScheduleTimers(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<Node*> nodes = nodesOnAFreshScene(n);
    for (auto _ : state) {
        for (Node* node : nodes) node->schedule("tick", [](float) {});
        Director::getInstance().mainLoop();
        for (Node* node : nodes) node->unschedule("tick");
    }
    state.SetComplexityN(n);
    Director::getInstance().reset();
}
BENCHMARK(BM_ScheduleTimers)->Arg(1000)->Arg(8000)->Arg(32000)->Unit(benchmark::kMillisecond);

// N one-step actions end in the same frame while N others keep running.
void BM_FinishActions(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<Node*> nodes = nodesOnAFreshScene(n);
    for (Node* node : nodes) node->runAction(RepeatForever::create(MoveBy::create(1.0f, {1, 0})));
    for (auto _ : state) {
        for (Node* node : nodes) node->runAction(CallFunc::create([] {}));
        Director::getInstance().mainLoop();
    }
    state.SetComplexityN(n);
    Director::getInstance().reset();
}
BENCHMARK(BM_FinishActions)->Arg(1000)->Arg(8000)->Arg(32000)->Unit(benchmark::kMillisecond);

// N children added to one parent on the stage, then removed one by one in the order they came.
void BM_RemoveChildren(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Scene* scene = freshScene();
    Node* parent = Node::create();
    scene->addChild(parent);
    std::vector<RefPtr<Node>> kids;
    for (int i = 0; i < n; ++i) kids.emplace_back(Node::create());
    for (auto _ : state) {
        for (auto& kid : kids) parent->addChild(kid.get());
        for (auto& kid : kids) kid->removeFromParent();
    }
    state.SetComplexityN(n);
    kids.clear();
    Director::getInstance().reset();
}
BENCHMARK(BM_RemoveChildren)->Arg(1000)->Arg(8000)->Arg(32000)->Unit(benchmark::kMillisecond);

// N lookups of distinct tags among N children.
void BM_TagLookups(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Node* parent = Node::create();
    parent->retain();
    for (int i = 0; i < n; ++i) parent->addChild(Node::create(), 0, i);
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) benchmark::DoNotOptimize(parent->getChildByTag(i));
    }
    state.SetComplexityN(n);
    parent->release();
}
BENCHMARK(BM_TagLookups)->Arg(1000)->Arg(8000)->Arg(32000)->Unit(benchmark::kMillisecond);

}  // namespace
