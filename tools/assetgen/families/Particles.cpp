// Particle systems: XML property lists with the common particle keys, each with its texture
// beside it (textureFileName is relative to the plist's folder).
#include <tuple>

#include "tools/assetgen/core/Art.h"
#include "tools/assetgen/core/Plist.h"
#include "tools/assetgen/families/Families.h"

namespace assetgen {
namespace {

enum class Sprite { Glow, Spark, Chip, Stone, Bubble, Star, Cross, Smoke };

struct Rgba {
    float r = 1, g = 1, b = 1, a = 1;
};

struct Emitter {
    int maxParticles = 40;
    float duration = -1;      // seconds of emission; -1 = forever
    float emissionRate = 0;   // particles per second; 0 = maxParticles / lifespan
    float life = 1, lifeVar = 0.25f;
    float angle = 90, angleVar = 20;  // degrees, 90 = up
    float speed = 80, speedVar = 20;
    float gravityX = 0, gravityY = 0;
    float radialAccel = 0, radialAccelVar = 0;
    float tangentialAccel = 0, tangentialAccelVar = 0;
    float startSize = 20, startSizeVar = 4, endSize = 6, endSizeVar = 0;
    Rgba start, startVar{0, 0, 0, 0}, end{1, 1, 1, 0}, endVar{0, 0, 0, 0};
    float posVarX = 0, posVarY = 0;
    float rotStart = 0, rotStartVar = 0, rotEnd = 0, rotEndVar = 0;
    bool additive = true;
    Sprite sprite = Sprite::Glow;
};

engine::Image particleSprite(Sprite sprite) {
    const int size = sprite == Sprite::Smoke ? 48 : 32;
    Canvas c(size, size);
    const float m = size / 2.0f;
    using namespace art;
    switch (sprite) {
        case Sprite::Glow: glow(c, m, m, m, kWhite); break;
        case Sprite::Spark:
            glow(c, m, m, m, withAlpha(kWhite, 160));
            c.polygon(starPoints(m, m, m * 0.95f, m * 0.15f, 4, 0), kWhite);
            break;
        case Sprite::Chip:
            c.polygon({{4, 10}, {26, 6}, {28, 18}, {8, 24}}, rgb(196, 140, 80), kOutline, 2);
            c.line({8, 14}, {24, 11}, 1.5f, rgb(140, 90, 50));
            break;
        case Sprite::Stone:
            c.polygon({{6, 8}, {20, 4}, {28, 14}, {22, 27}, {8, 25}, {3, 16}}, Paint::vertical(4, 27, rgb(190, 186, 180), rgb(110, 106, 100)),
                      kOutline, 2);
            break;
        case Sprite::Bubble:
            c.circle(m, m, m - 3, Paint::radial({m, m}, m, withAlpha(kWhite, 40), withAlpha(kWhite, 200)), withAlpha(kWhite, 230), 2);
            c.ellipse(m - 5, m - 6, 4, 2.5f, kWhite);
            break;
        case Sprite::Star:
            glow(c, m, m, m, withAlpha(kWhite, 120));
            c.polygon(starPoints(m, m + 1, m * 0.8f, m * 0.36f, 5, 0), kWhite);
            break;
        case Sprite::Cross:
            glow(c, m, m, m, withAlpha(kWhite, 110));
            c.rect({m - 3.5f, 6, 7, 20}, kWhite);
            c.rect({6, m - 3.5f, 20, 7}, kWhite);
            break;
        case Sprite::Smoke:
            for (auto [x, y, r] : {std::tuple{18.0f, 26.0f, 13.0f}, {30.0f, 22.0f, 14.0f}, {24.0f, 30.0f, 15.0f}}) {
                c.circle(x, y, r, Paint::radial({x, y}, r, withAlpha(kWhite, 200), withAlpha(kWhite, 0)));
            }
            break;
    }
    return c.image();
}

void addColor(PlistDict& d, const std::string& prefix, const Rgba& c) {
    d.set(prefix + "Red", c.r).set(prefix + "Green", c.g).set(prefix + "Blue", c.b).set(prefix + "Alpha", c.a);
}

std::string plistFor(const Emitter& e, const std::string& texture) {
    PlistDict d;
    d.set("maxParticles", e.maxParticles)
        .set("duration", e.duration)
        .set("emissionRate", e.emissionRate > 0 ? e.emissionRate : e.maxParticles / std::max(0.05f, e.life))
        .set("particleLifespan", e.life)
        .set("particleLifespanVariance", e.lifeVar)
        .set("angle", e.angle)
        .set("angleVariance", e.angleVar)
        .set("speed", e.speed)
        .set("speedVariance", e.speedVar)
        .set("gravityx", e.gravityX)
        .set("gravityy", e.gravityY)
        .set("radialAcceleration", e.radialAccel)
        .set("radialAccelVariance", e.radialAccelVar)
        .set("tangentialAcceleration", e.tangentialAccel)
        .set("tangentialAccelVariance", e.tangentialAccelVar)
        .set("startParticleSize", e.startSize)
        .set("startParticleSizeVariance", e.startSizeVar)
        .set("finishParticleSize", e.endSize)
        .set("finishParticleSizeVariance", e.endSizeVar);
    addColor(d, "startColor", e.start);
    addColor(d, "startColorVariance", e.startVar);
    addColor(d, "finishColor", e.end);
    addColor(d, "finishColorVariance", e.endVar);
    d.set("sourcePositionVariancex", e.posVarX)
        .set("sourcePositionVariancey", e.posVarY)
        .set("rotationStart", e.rotStart)
        .set("rotationStartVariance", e.rotStartVar)
        .set("rotationEnd", e.rotEnd)
        .set("rotationEndVariance", e.rotEndVar)
        .set("blendFuncSource", 770)
        .set("blendFuncDestination", e.additive ? 1 : 771)
        .set("textureFileName", texture)
        .set("emitterType", 0);
    return writePlist(d);
}

void particle(Plan& plan, const std::string& path, const Emitter& e) {
    const std::size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string stem = path.substr(folder.size(), path.size() - folder.size() - 6);
    const std::string texture = stem + ".png";
    plan.file(path, OutputKind::Particle, [e, texture](engine::Random&) { return plistFor(e, texture); });
    const Sprite sprite = e.sprite;
    plan.custom(folder + texture, [folder, texture, sprite](JobContext& ctx) {
        ctx.writePicture(folder + texture, particleSprite(sprite));
    });
}

Emitter burst(Sprite sprite, Rgba color, float speed, float gravity) {
    Emitter e;
    e.sprite = sprite;
    e.duration = 0.1f;
    e.maxParticles = 30;
    e.emissionRate = 300;
    e.life = 0.8f;
    e.angle = 90;
    e.angleVar = 70;
    e.speed = speed;
    e.speedVar = speed * 0.4f;
    e.gravityY = gravity;
    e.startSize = 16;
    e.startSizeVar = 6;
    e.endSize = 10;
    e.start = color;
    e.end = {color.r, color.g, color.b, 0};
    e.rotStartVar = 180;
    e.rotEndVar = 360;
    e.additive = false;
    return e;
}

Emitter dust(Rgba color) {
    Emitter e;
    e.sprite = Sprite::Smoke;
    e.duration = 0.25f;
    e.maxParticles = 40;
    e.emissionRate = 160;
    e.life = 1.0f;
    e.angleVar = 60;
    e.speed = 140;
    e.speedVar = 50;
    e.gravityY = -150;
    e.startSize = 34;
    e.endSize = 70;
    e.posVarX = 40;
    e.posVarY = 10;
    e.start = color;
    e.end = {color.r, color.g, color.b, 0};
    e.additive = false;
    return e;
}

}  // namespace

void addParticles(Plan& plan) {
    {  // heal: green crosses rising around the hero
        Emitter e;
        e.sprite = Sprite::Cross;
        e.duration = 1.0f;
        e.maxParticles = 30;
        e.life = 1.0f;
        e.angleVar = 25;
        e.speed = 60;
        e.gravityY = 40;
        e.posVarX = 40;
        e.posVarY = 20;
        e.startSize = 22;
        e.endSize = 8;
        e.start = {0.4f, 1.0f, 0.45f, 1};
        e.end = {0.7f, 1.0f, 0.7f, 0};
        particle(plan, "Animation/heal/jiaxue.plist", e);
    }
    {  // plane engine exhaust
        Emitter e;
        e.sprite = Sprite::Smoke;
        e.maxParticles = 40;
        e.life = 0.7f;
        e.angle = 180;
        e.angleVar = 8;
        e.speed = 140;
        e.startSize = 18;
        e.endSize = 46;
        e.start = {0.85f, 0.85f, 0.85f, 0.8f};
        e.end = {0.5f, 0.5f, 0.5f, 0};
        e.additive = false;
        particle(plan, "tu8/1.plist", e);
    }
    particle(plan, "Tile/boxBroken.plist", burst(Sprite::Chip, {0.95f, 0.75f, 0.5f, 1}, 260, -600));
    particle(plan, "Tile/a5_1.plist", dust({0.7f, 0.68f, 0.64f, 0.8f}));
    particle(plan, "Tile/a5_2.plist", burst(Sprite::Stone, {0.85f, 0.83f, 0.8f, 1}, 300, -700));
    particle(plan, "Tile/0_1.plist", dust({0.62f, 0.62f, 0.66f, 0.85f}));
    particle(plan, "Tile/0_2.plist", burst(Sprite::Stone, {0.8f, 0.8f, 0.85f, 1}, 340, -700));
    particle(plan, "Tile/1_1.plist", dust({0.85f, 0.72f, 0.5f, 0.85f}));
    particle(plan, "Tile/1_2.plist", burst(Sprite::Stone, {0.95f, 0.8f, 0.6f, 1}, 340, -700));
    {  // poison bubbles over a trapped hero
        Emitter e;
        e.sprite = Sprite::Bubble;
        e.maxParticles = 20;
        e.life = 0.8f;
        e.angleVar = 20;
        e.speed = 40;
        e.posVarX = 20;
        e.posVarY = 10;
        e.startSize = 10;
        e.endSize = 16;
        e.start = {0.45f, 0.95f, 0.3f, 0.9f};
        e.end = {0.6f, 1.0f, 0.4f, 0};
        e.additive = false;
        particle(plan, "inPrison.plist", e);
    }
    {  // boss reward: a golden fountain of stars
        Emitter e;
        e.sprite = Sprite::Star;
        e.maxParticles = 80;
        e.life = 1.2f;
        e.angleVar = 180;
        e.speed = 90;
        e.speedVar = 40;
        e.radialAccel = -20;
        e.startSize = 30;
        e.endSize = 4;
        e.start = {1.0f, 0.85f, 0.3f, 1};
        e.end = {1.0f, 0.6f, 0.1f, 0};
        particle(plan, "Monster/BossReward.plist", e);
    }
    {  // main menu embers rising across the screen
        Emitter e;
        e.sprite = Sprite::Glow;
        e.maxParticles = 60;
        e.life = 5;
        e.lifeVar = 2;
        e.angleVar = 10;
        e.speed = 60;
        e.speedVar = 30;
        e.tangentialAccel = 2;
        e.tangentialAccelVar = 6;
        e.posVarX = 400;
        e.startSize = 12;
        e.startSizeVar = 6;
        e.endSize = 4;
        e.start = {1.0f, 0.6f, 0.2f, 0.8f};
        e.end = {1.0f, 0.3f, 0.1f, 0};
        particle(plan, "MainMenuParticle.plist", e);
    }
    {  // skill crystal flying to the gauge
        Emitter e;
        e.sprite = Sprite::Glow;
        e.maxParticles = 40;
        e.life = 0.5f;
        e.angleVar = 180;
        e.speed = 20;
        e.startSize = 20;
        e.endSize = 4;
        e.start = {0.4f, 0.9f, 1.0f, 1};
        e.end = {0.7f, 1.0f, 1.0f, 0};
        particle(plan, "item/0/particle.plist", e);
    }
    {  // upgrade star sparkle
        Emitter e;
        e.sprite = Sprite::Star;
        e.duration = 0.5f;
        e.maxParticles = 20;
        e.life = 0.6f;
        e.angleVar = 180;
        e.speed = 60;
        e.startSize = 16;
        e.endSize = 2;
        e.start = {1.0f, 0.9f, 0.4f, 1};
        e.end = {1.0f, 1.0f, 0.8f, 0};
        particle(plan, "tu3/xingxing.plist", e);
    }
    {  // prize wheel: shimmer behind the strip
        Emitter e;
        e.sprite = Sprite::Glow;
        e.maxParticles = 30;
        e.life = 1.5f;
        e.angleVar = 180;
        e.speed = 10;
        e.posVarX = 150;
        e.posVarY = 40;
        e.startSize = 20;
        e.endSize = 30;
        e.start = {1.0f, 1.0f, 1.0f, 0.4f};
        e.end = {1.0f, 0.9f, 0.6f, 0};
        particle(plan, "tu16/zhuanpan/beihou.plist", e);
    }
    {  // prize wheel: the winning burst
        Emitter e;
        e.sprite = Sprite::Spark;
        e.duration = 0.3f;
        e.maxParticles = 60;
        e.emissionRate = 200;
        e.life = 0.8f;
        e.angleVar = 180;
        e.speed = 150;
        e.speedVar = 60;
        e.startSize = 24;
        e.endSize = 4;
        e.start = {1.0f, 0.95f, 0.6f, 1};
        e.end = {1.0f, 0.7f, 0.2f, 0};
        particle(plan, "tu16/zhuanpan/xuanzhong.plist", e);
    }
}

}  // namespace assetgen
