// Particle systems: XML property lists with the common particle keys, each with its texture
// beside it (textureFileName is relative to the plist's folder).
#include <tuple>

#include "tools/assetgen/core/Art.h"
#include "tools/assetgen/core/Plist.h"
#include "tools/assetgen/families/Families.h"

namespace assetgen {
namespace {

// Selects the drawing that particleSprite makes for an emitter's texture. A new value needs its
// own case in that switch, or the canvas is returned with nothing drawn on it.
enum class Sprite { Glow, Spark, Chip, Stone, Bubble, Star, Cross, Smoke };

// Channels run from 0 to 1 and default to opaque white, which leaves the texture's own colours as
// they are. Where the type holds a variance, that default would mean a spread of 1 per channel, so
// Emitter zeroes its variances explicitly.
struct Rgba {
    float r = 1, g = 1, b = 1, a = 1;
};

// The table entries and the helpers below fill this with designated initializers, which must
// follow the order of the fields here, so moving a field can stop them compiling. It has to stay
// an aggregate of plain values for the table to be constexpr.
struct Emitter {
    // Caps the particles alive at once and, with life, gives the emission rate when none is set.
    int maxParticles = 40;
    float duration = -1;     // seconds of emission; -1 = forever
    float emissionRate = 0;  // particles per second; 0 = maxParticles / lifespan
    // A variance is the largest step above or below its base value: life 1 with lifeVar 0.25 gives
    // lifetimes from 0.75 to 1.25 seconds.
    float life = 1, lifeVar = 0.25f;
    float angle = 90, angleVar = 20;  // degrees, 90 = up
    float speed = 80, speedVar = 20;
    // Positive y pulls upwards, in line with angle 90 being up: the heal effect uses 40 to speed
    // its crosses up, the debris uses negative values to fall.
    float gravityX = 0, gravityY = 0;
    // A negative radial value pulls particles back towards the emitter.
    float radialAccel = 0, radialAccelVar = 0;
    float tangentialAccel = 0, tangentialAccelVar = 0;
    float startSize = 20, startSizeVar = 4, endSize = 6, endSizeVar = 0;
    // The default end colour is white with zero alpha, so an emitter that sets no end still fades
    // out.
    Rgba start, startVar{0, 0, 0, 0}, end{1, 1, 1, 0}, endVar{0, 0, 0, 0};
    // Half the size of the area where particles are born: posVarX 400 spreads them over a width of
    // 800.
    float posVarX = 0, posVarY = 0;
    float rotStart = 0, rotStartVar = 0, rotEnd = 0, rotEndVar = 0;
    bool additive = true;
    Sprite sprite = Sprite::Glow;
};

// Most shapes are white or grey-free so that the emitter's start and end colours can tint them;
// Chip and Stone carry colours of their own, which the emitter's colours then multiply.
engine::Image particleSprite(Sprite sprite) {
    // The smoke puffs reach as far as y = 45 (centre 30, radius 15), so they need the larger
    // canvas. The fixed coordinates of the other shapes assume 32 pixels.
    const int size = sprite == Sprite::Smoke ? 48 : 32;
    Canvas c(size, size);
    const float m = size / 2.0f;
    using namespace art;
    switch (sprite) {
        case Sprite::Glow:
            glow(c, m, m, m, kWhite);
            break;
        case Sprite::Spark:
            glow(c, m, m, m, withAlpha(kWhite, 160));
            // With m = 16 the points reach 15.2 pixels out and the notches sit at 2.4, which gives
            // thin rays that stay inside the canvas.
            c.polygon(starPoints(m, m, m * 0.95f, m * 0.15f, 4, 0), kWhite);
            break;
        case Sprite::Chip:
            c.polygon({{4, 10}, {26, 6}, {28, 18}, {8, 24}}, rgb(196, 140, 80), kOutline, 2);
            c.line({8, 14}, {24, 11}, 1.5f, rgb(140, 90, 50));
            break;
        case Sprite::Stone:
            c.polygon({{6, 8}, {20, 4}, {28, 14}, {22, 27}, {8, 25}, {3, 16}},
                      Paint::vertical(4, 27, rgb(190, 186, 180), rgb(110, 106, 100)), kOutline, 2);
            break;
        case Sprite::Bubble:
            // A radius of 13 in a half-width of 16 leaves room for the outline. The fill is
            // fainter in the middle than at the rim, so the bubble looks hollow.
            c.circle(m, m, m - 3,
                     Paint::radial({m, m}, m, withAlpha(kWhite, 40), withAlpha(kWhite, 200)),
                     withAlpha(kWhite, 230), 2);
            c.ellipse(m - 5, m - 6, 4, 2.5f, kWhite);
            break;
        case Sprite::Star:
            glow(c, m, m, m, withAlpha(kWhite, 120));
            c.polygon(starPoints(m, m + 1, m * 0.8f, m * 0.36f, 5, 0), kWhite);
            break;
        case Sprite::Cross:
            glow(c, m, m, m, withAlpha(kWhite, 110));
            // Both bars are 7 thick and 20 long, from 6 to 26, so they cross exactly at the
            // centre, 16.
            c.rect({m - 3.5f, 6, 7, 20}, kWhite);
            c.rect({6, m - 3.5f, 20, 7}, kWhite);
            break;
        case Sprite::Smoke:
            // The first entry spells out std::tuple so that the list's element type can be
            // deduced; the others may then be bare braces. Each puff fades to nothing at its edge,
            // so the overlapping circles merge into one cloud.
            for (auto [x, y, r] :
                 {std::tuple{18.0f, 26.0f, 13.0f}, {30.0f, 22.0f, 14.0f}, {24.0f, 30.0f, 15.0f}}) {
                c.circle(x, y, r,
                         Paint::radial({x, y}, r, withAlpha(kWhite, 200), withAlpha(kWhite, 0)));
            }
            break;
    }
    return c.image();
}

// Adds four keys made from the prefix and a channel name: "startColor" gives startColorRed,
// startColorGreen, startColorBlue and startColorAlpha.
void addColor(PlistDict& d, const std::string& prefix, const Rgba& c) {
    d.set(prefix + "Red", c.r)
        .set(prefix + "Green", c.g)
        .set(prefix + "Blue", c.b)
        .set(prefix + "Alpha", c.a);
}

std::string plistFor(const Emitter& e, const std::string& texture) {
    PlistDict d;
    // Without a rate of its own, an emitter gets the one that keeps it near its cap: 20 particles
    // living 0.8 seconds give 25 per second. The floor of 0.05 on life keeps the division away
    // from zero.
    d.set("maxParticles", e.maxParticles)
        .set("duration", e.duration)
        .set("emissionRate",
             e.emissionRate > 0 ? e.emissionRate : e.maxParticles / std::max(0.05f, e.life))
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
    // The additive flag changes only the destination blend factor: 1 keeps all of what lies behind
    // and adds the particle to it. The source factor is the same in both modes.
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

// Plans two outputs from one path, the property list and its picture. The path must end in
// ".plist", because six characters are cut off its end without a check.
void particle(Plan& plan, const std::string& path, const Emitter& e) {
    // The folder keeps its trailing slash, and is empty for a path without one such as
    // "inPrison.plist", so folder + texture works in both cases.
    const std::size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    // For "Tile/a5_1.plist" the length is 15 - 5 - 6 = 4, which leaves "a5_1".
    const std::string stem = path.substr(folder.size(), path.size() - folder.size() - 6);
    const std::string texture = stem + ".png";
    // The emitter and the texture name are captured by value, so the job does not depend on this
    // function's arguments or locals. The random source is ignored: the same emitter always gives
    // the same text.
    plan.file(path, OutputKind::Particle,
              [e, texture](engine::Random&) { return plistFor(e, texture); });
    const Sprite sprite = e.sprite;
    plan.custom(folder + texture, [folder, texture, sprite](JobContext& ctx) {
        ctx.writePicture(folder + texture, particleSprite(sprite));
    });
}

// A short spray of debris, thrown upwards and pulled down again by a negative gravity. It keeps
// the colour's red, green and blue to the end and drops only the alpha, so the pieces fade without
// changing hue.
constexpr Emitter burst(Sprite sprite, Rgba color, float speed, float gravity) {
    // 0.1 seconds at 300 per second emits 30 particles, exactly the cap, so change the three
    // together. Angles span 20 to 160 degrees, and a speed of 260 varies by 104 either way.
    return {.maxParticles = 30,
            .duration = 0.1f,
            .emissionRate = 300,
            .life = 0.8f,
            .angle = 90,
            .angleVar = 70,
            .speed = speed,
            .speedVar = speed * 0.4f,
            .gravityY = gravity,
            .startSize = 16,
            .startSizeVar = 6,
            .endSize = 10,
            .start = color,
            .end = {color.r, color.g, color.b, 0},
            .rotStartVar = 180,
            .rotEndVar = 360,
            .additive = false,
            .sprite = sprite};
}

// A cloud that swells from 34 to 70 while it fades. Its 0.25 seconds at 160 per second again match
// the cap of 40. A particle sent straight up at 140 against gravity -150 comes to rest after about
// 0.93 seconds, close to the end of its life.
constexpr Emitter dust(Rgba color) {
    return {.maxParticles = 40,
            .duration = 0.25f,
            .emissionRate = 160,
            .life = 1.0f,
            .angleVar = 60,
            .speed = 140,
            .speedVar = 50,
            .gravityY = -150,
            .startSize = 34,
            .endSize = 70,
            .start = color,
            .end = {color.r, color.g, color.b, 0},
            .posVarX = 40,
            .posVarY = 10,
            .additive = false,
            .sprite = Sprite::Smoke};
}

struct ParticleFile {
    const char* path;
    Emitter emitter;
};

// An entry that leaves out duration emits forever, and one that leaves out emissionRate gets the
// rate worked out in plistFor. The path also fixes the texture's name, so two entries must not
// share a path.
constexpr ParticleFile kParticleFiles[] = {
    {.path = "Animation/heal/jiaxue.plist",  // heal: green crosses rising around the hero
     .emitter = {.maxParticles = 30,
                 .duration = 1.0f,
                 .life = 1.0f,
                 .angleVar = 25,
                 .speed = 60,
                 .gravityY = 40,
                 .startSize = 22,
                 .endSize = 8,
                 .start = {0.4f, 1.0f, 0.45f, 1},
                 .end = {0.7f, 1.0f, 0.7f, 0},
                 .posVarX = 40,
                 .posVarY = 20,
                 .sprite = Sprite::Cross}},
    {.path = "tu8/1.plist",  // plane engine exhaust
     .emitter = {.maxParticles = 40,
                 .life = 0.7f,
                 .angle = 180,
                 .angleVar = 8,
                 .speed = 140,
                 .startSize = 18,
                 .endSize = 46,
                 .start = {0.85f, 0.85f, 0.85f, 0.8f},
                 .end = {0.5f, 0.5f, 0.5f, 0},
                 .additive = false,
                 .sprite = Sprite::Smoke}},
    {.path = "Tile/boxBroken.plist",
     .emitter = burst(Sprite::Chip, {0.95f, 0.75f, 0.5f, 1}, 260, -600)},
    {.path = "Tile/a5_1.plist", .emitter = dust({0.7f, 0.68f, 0.64f, 0.8f})},
    {.path = "Tile/a5_2.plist",
     .emitter = burst(Sprite::Stone, {0.85f, 0.83f, 0.8f, 1}, 300, -700)},
    {.path = "Tile/0_1.plist", .emitter = dust({0.62f, 0.62f, 0.66f, 0.85f})},
    {.path = "Tile/0_2.plist", .emitter = burst(Sprite::Stone, {0.8f, 0.8f, 0.85f, 1}, 340, -700)},
    {.path = "Tile/1_1.plist", .emitter = dust({0.85f, 0.72f, 0.5f, 0.85f})},
    {.path = "Tile/1_2.plist", .emitter = burst(Sprite::Stone, {0.95f, 0.8f, 0.6f, 1}, 340, -700)},
    {.path = "inPrison.plist",  // poison bubbles over a trapped hero
     .emitter = {.maxParticles = 20,
                 .life = 0.8f,
                 .angleVar = 20,
                 .speed = 40,
                 .startSize = 10,
                 .endSize = 16,
                 .start = {0.45f, 0.95f, 0.3f, 0.9f},
                 .end = {0.6f, 1.0f, 0.4f, 0},
                 .posVarX = 20,
                 .posVarY = 10,
                 .additive = false,
                 .sprite = Sprite::Bubble}},
    {.path = "Monster/BossReward.plist",  // boss reward: a golden fountain of stars
     .emitter = {.maxParticles = 80,
                 .life = 1.2f,
                 .angleVar = 180,
                 .speed = 90,
                 .speedVar = 40,
                 .radialAccel = -20,
                 .startSize = 30,
                 .endSize = 4,
                 .start = {1.0f, 0.85f, 0.3f, 1},
                 .end = {1.0f, 0.6f, 0.1f, 0},
                 .sprite = Sprite::Star}},
    {.path = "MainMenuParticle.plist",  // main menu embers rising across the screen
     .emitter = {.maxParticles = 60,
                 .life = 5,
                 .lifeVar = 2,
                 .angleVar = 10,
                 .speed = 60,
                 .speedVar = 30,
                 .tangentialAccel = 2,
                 .tangentialAccelVar = 6,
                 .startSize = 12,
                 .startSizeVar = 6,
                 .endSize = 4,
                 .start = {1.0f, 0.6f, 0.2f, 0.8f},
                 .end = {1.0f, 0.3f, 0.1f, 0},
                 .posVarX = 400,
                 .sprite = Sprite::Glow}},
    {.path = "item/0/particle.plist",  // skill crystal flying to the gauge
     .emitter = {.maxParticles = 40,
                 .life = 0.5f,
                 .angleVar = 180,
                 .speed = 20,
                 .startSize = 20,
                 .endSize = 4,
                 .start = {0.4f, 0.9f, 1.0f, 1},
                 .end = {0.7f, 1.0f, 1.0f, 0},
                 .sprite = Sprite::Glow}},
    {.path = "tu3/xingxing.plist",  // upgrade star sparkle
     .emitter = {.maxParticles = 20,
                 .duration = 0.5f,
                 .life = 0.6f,
                 .angleVar = 180,
                 .speed = 60,
                 .startSize = 16,
                 .endSize = 2,
                 .start = {1.0f, 0.9f, 0.4f, 1},
                 .end = {1.0f, 1.0f, 0.8f, 0},
                 .sprite = Sprite::Star}},
    {.path = "tu16/zhuanpan/beihou.plist",  // prize wheel: shimmer behind the strip
     .emitter = {.maxParticles = 30,
                 .life = 1.5f,
                 .angleVar = 180,
                 .speed = 10,
                 .startSize = 20,
                 .endSize = 30,
                 .start = {1.0f, 1.0f, 1.0f, 0.4f},
                 .end = {1.0f, 0.9f, 0.6f, 0},
                 .posVarX = 150,
                 .posVarY = 40,
                 .sprite = Sprite::Glow}},
    {.path = "tu16/zhuanpan/xuanzhong.plist",  // prize wheel: the winning burst
     .emitter = {.maxParticles = 60,
                 .duration = 0.3f,
                 .emissionRate = 200,
                 .life = 0.8f,
                 .angleVar = 180,
                 .speed = 150,
                 .speedVar = 60,
                 .startSize = 24,
                 .endSize = 4,
                 .start = {1.0f, 0.95f, 0.6f, 1},
                 .end = {1.0f, 0.7f, 0.2f, 0},
                 .sprite = Sprite::Spark}},
};

}  // namespace

void addParticles(Plan& plan) {
    for (const ParticleFile& f : kParticleFiles) {
        particle(plan, f.path, f.emitter);
    }
}

}  // namespace assetgen
