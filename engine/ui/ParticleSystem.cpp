/*
 * Turns a particle dictionary into a ParticleConfig and simulates and draws the particles it
 * describes. The factories end in applyConfig(), which stores the settings and restarts the
 * system. Each update() first emits what the elapsed time calls for, then ages and moves the live
 * particles, and last checks whether the node should remove itself. emissionPoint(),
 * particlePosition() and draw() must agree on the space in which a particle's start is stored,
 * which depends on the position type. Changing that type while particles live reinterprets the
 * starts already stored.
 */
#include "engine/ui/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Plist.h"
#include "engine/scene/TextureCache.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBlendOne = 1.0f;  // blendFuncDestination 1 (GL_ONE) adds light

// A missing key and a NaN or infinite value both give the fallback, so later clamps and casts work
// on finite numbers.
float number(const ValueMap& dict, const char* key, float fallback = 0.0f) {
    auto it = dict.find(key);
    if (it == dict.end())
        return fallback;
    float v = it->second.asFloat();
    return std::isfinite(v) ? v : fallback;
}

ColorF color(const ValueMap& dict, const std::string& prefix) {
    return {number(dict, (prefix + "Red").c_str()), number(dict, (prefix + "Green").c_str()),
            number(dict, (prefix + "Blue").c_str()), number(dict, (prefix + "Alpha").c_str())};
}

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// Clamping first keeps the cast in range; 0.5 gives 127.5, which rounds to 128.
uint8_t byteOf(float unit) {
    return static_cast<uint8_t>(std::lround(clamp01(unit) * 255.0f));
}

}  // namespace

ParticleConfig ParticleConfig::fromDictionary(const ValueMap& d) {
    ParticleConfig c;
    // The clamp happens in float, before the cast, because converting a float too large for int is
    // undefined. A negative count becomes 0, which leaves the system inactive.
    c.maxParticles = static_cast<int>(
        std::clamp(number(d, "maxParticles"), 0.0f, static_cast<float>(kMaxParticlesLimit)));
    // A missing duration means endless emission; update() treats each negative duration that way.
    c.duration = number(d, "duration", kDurationInfinity);
    c.life = std::max(0.0f, number(d, "particleLifespan"));
    c.lifeVar = number(d, "particleLifespanVariance");
    c.emissionRate = number(d, "emissionRate");
    // Without a usable rate, one is derived that replaces particles about as fast as they die: 100
    // particles living 2 seconds give 50 per second. With a life of 0 the rate stays as read, and
    // update() emits nothing.
    if (c.emissionRate <= 0.0f && c.life > 0.0f) {
        c.emissionRate = static_cast<float>(c.maxParticles) / c.life;
    }
    c.angle = number(d, "angle");
    c.angleVar = number(d, "angleVariance");
    c.speed = number(d, "speed");
    c.speedVar = number(d, "speedVariance");
    c.gravity = {number(d, "gravityx"), number(d, "gravityy")};
    c.radialAccel = number(d, "radialAcceleration");
    c.radialAccelVar = number(d, "radialAccelVariance");
    c.tangentialAccel = number(d, "tangentialAcceleration");
    c.tangentialAccelVar = number(d, "tangentialAccelVariance");
    c.startSize = number(d, "startParticleSize");
    c.startSizeVar = number(d, "startParticleSizeVariance");
    c.endSize = number(d, "finishParticleSize");
    c.endSizeVar = number(d, "finishParticleSizeVariance");
    c.startColor = color(d, "startColor");
    c.startColorVar = color(d, "startColorVariance");
    c.endColor = color(d, "finishColor");
    c.endColorVar = color(d, "finishColorVariance");
    c.sourcePositionVar = {number(d, "sourcePositionVariancex"),
                           number(d, "sourcePositionVariancey")};
    c.startSpin = number(d, "rotationStart");
    c.startSpinVar = number(d, "rotationStartVariance");
    c.endSpin = number(d, "rotationEnd");
    c.endSpinVar = number(d, "rotationEndVariance");
    // Only the destination factor decides, and only an exact 1 selects additive blending.
    c.blend =
        number(d, "blendFuncDestination") == kBlendOne ? BlendMode::Additive : BlendMode::Normal;
    if (auto it = d.find("textureFileName"); it != d.end())
        c.textureFile = it->second.asString();
    c.emitterType = static_cast<int>(std::clamp(number(d, "emitterType"), -1000.0f, 1000.0f));
    return c;
}

Random& ParticleSystem::random() {
    static Random source;
    return source;
}

ParticleSystem::ParticleSystem() = default;

ParticleSystem* ParticleSystem::create(std::string_view plistPath) {
    Value root = Plist::readFile(plistPath);  // a miss or a malformed file is logged there
    // The caller still gets a node, not null: its default config allows no particles, so it
    // neither emits nor draws.
    if (root.type() != Value::Type::Dictionary) {
        return makeAutoreleased<ParticleSystem>();
    }
    return createWithDictionary(root.asDict(), FileSystem::directoryOf(plistPath));
}

ParticleSystem* ParticleSystem::createWithDictionary(const ValueMap& dict,
                                                     std::string_view folder) {
    ParticleConfig config = ParticleConfig::fromDictionary(dict);
    // The type changes nothing but this warning; the system is built with the gravity settings all
    // the same.
    if (config.emitterType != 0) {
        Log::warnOnce("particle-emitter:" + std::string(folder) + config.textureFile,
                      "particle emitter type " + std::to_string(config.emitterType) +
                          " is drawn as a gravity emitter");
    }
    Texture* texture = nullptr;
    if (!config.textureFile.empty()) {
        std::string beside = std::string(folder) + config.textureFile;
        // Beside the plist first, then as a path of the resource tree.
        if (!FileSystem::exists(beside) && FileSystem::exists(config.textureFile)) {
            beside = config.textureFile;
        }
        // If the file is found in neither place, the path beside the plist is the one requested.
        texture = TextureCache::getInstance().addImage(beside);
    }
    return createWithConfig(config, texture);
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config, Texture* texture) {
    ParticleSystem* system = makeAutoreleased<ParticleSystem>();
    system->m_texture = texture;
    system->applyConfig(config);
    return system;
}

void ParticleSystem::applyConfig(const ParticleConfig& config) {
    m_config = config;
    // Room for the full count up front means that push_back() need not reallocate while particles
    // are emitted. resetSystem() follows the assignment because it reads the new maxParticles.
    m_particles.reserve(static_cast<std::size_t>(m_config.maxParticles));
    resetSystem();
}

void ParticleSystem::stopSystem() {
    // Only emission ends here: update() goes on moving the particles that are left, and the
    // pending emission time is dropped.
    m_active = false;
    m_elapsed = m_config.duration;
    m_emitCounter = 0.0f;
}

void ParticleSystem::resetSystem() {
    m_active = m_config.maxParticles > 0;
    m_elapsed = 0.0f;
    m_emitCounter = 0.0f;
    m_particles.clear();
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();  // again after a cleanup took the update away
}

// Gives the start stored in new particles: a world point for Free, the node's position in its
// parent for Relative, and the origin for Grouped, whose particles already live in node space.
Point ParticleSystem::emissionPoint() const {
    switch (m_positionType) {
        case PositionType::Free:
            return convertToWorldSpace(Point());
        case PositionType::Relative:
            return getPosition();
        case PositionType::Grouped:
            break;
    }
    return Point();
}

void ParticleSystem::emitParticle(Point start) {
    Random& rng = random();
    // Stretches a draw from 0..1 to -1..1, so 0.75 gives 0.5 and a value of 10 with variance 4
    // becomes 12. The draws come from one shared sequence, so adding, dropping or reordering them
    // changes what a given seed produces.
    auto r11 = [&rng] { return rng.nextFloat() * 2.0f - 1.0f; };
    const ParticleConfig& c = m_config;
    Particle p;
    p.timeToLive = std::max(0.0f, c.life + c.lifeVar * r11());
    p.pos = {c.sourcePositionVar.x * r11(), c.sourcePositionVar.y * r11()};
    p.start = start;

    ColorF from{clamp01(c.startColor.r + c.startColorVar.r * r11()),
                clamp01(c.startColor.g + c.startColorVar.g * r11()),
                clamp01(c.startColor.b + c.startColorVar.b * r11()),
                clamp01(c.startColor.a + c.startColorVar.a * r11())};
    ColorF to{clamp01(c.endColor.r + c.endColorVar.r * r11()),
              clamp01(c.endColor.g + c.endColorVar.g * r11()),
              clamp01(c.endColor.b + c.endColorVar.b * r11()),
              clamp01(c.endColor.a + c.endColorVar.a * r11())};
    // Turns a total change into a change per second: fading alpha from 1 to 0 over 2 seconds gives
    // -0.5. A lifetime of 0 gives rates of 0 instead of a division by zero.
    const float inv = p.timeToLive > 0.0f ? 1.0f / p.timeToLive : 0.0f;
    p.color = from;
    p.deltaColor = {(to.r - from.r) * inv, (to.g - from.g) * inv, (to.b - from.b) * inv,
                    (to.a - from.a) * inv};

    const float startSize = std::max(0.0f, c.startSize + c.startSizeVar * r11());
    p.size = startSize;
    // With kSameSize, deltaSize stays 0 and no random number is drawn for the end size.
    if (c.endSize != ParticleConfig::kSameSize) {
        const float endSize = std::max(0.0f, c.endSize + c.endSizeVar * r11());
        p.deltaSize = (endSize - startSize) * inv;
    }

    const float startSpin = c.startSpin + c.startSpinVar * r11();
    const float endSpin = c.endSpin + c.endSpinVar * r11();
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) * inv;

    // Degrees become radians, then a velocity: 90 degrees at speed 100 points straight up, about
    // (0, 100).
    const float radians = (c.angle + c.angleVar * r11()) * kPi / 180.0f;
    const float speed = c.speed + c.speedVar * r11();
    p.dir = {std::cos(radians) * speed, std::sin(radians) * speed};
    p.radialAccel = c.radialAccel + c.radialAccelVar * r11();
    p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVar * r11();
    m_particles.push_back(p);
}

void ParticleSystem::update(float dt) {
    if (m_active && m_config.emissionRate > 0.0f) {
        const float interval = 1.0f / m_config.emissionRate;
        // Time spent full is not saved up, so a long full spell does not end in a matching burst.
        if (!isFull())
            m_emitCounter += dt;
        const Point start = emissionPoint();
        // At 50 per second the interval is 0.02, so a 0.05 second frame emits two particles and
        // carries about 0.01 over to the next. Particles emitted in the same frame share one start
        // point.
        while (!isFull() && m_emitCounter > interval) {
            emitParticle(start);
            m_emitCounter -= interval;
        }
        // The duration is checked after emission, so the frame that passes the end still emits.
        m_elapsed += dt;
        if (m_config.duration >= 0.0f && m_config.duration < m_elapsed)
            stopSystem();
    } else if (m_active) {
        // A system with no emission rate still ages, so a finite duration ends and auto-remove can
        // take effect.
        m_elapsed += dt;
        if (m_config.duration >= 0.0f && m_config.duration < m_elapsed)
            stopSystem();
    }

    // Swap-remove keeps the walk index-stable: a dead particle takes the last one's place.
    for (std::size_t i = 0; i < m_particles.size();) {
        Particle& p = m_particles[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0.0f) {
            p = m_particles.back();
            m_particles.pop_back();
            // The index stays put, because the particle just moved into this slot has not been
            // updated yet.
            continue;
        }
        Point radial;
        const float length = p.pos.length();
        // Exactly at the emission point there is no outward direction; radial stays zero, and so
        // do both accelerations built from it.
        if (length > 0.0f)
            radial = p.pos * (1.0f / length);
        // This is the outward unit vector turned by 90 degrees: at (3, 4) radial is (0.6, 0.8) and
        // the tangent (-0.8, 0.6). It must be computed before radial is scaled on the next step.
        const Point tangential{-radial.y * p.tangentialAccel, radial.x * p.tangentialAccel};
        radial = radial * p.radialAccel;
        // The velocity changes first and the position then uses the new velocity; swapping the two
        // would alter the paths.
        p.dir += (radial + tangential + m_config.gravity) * dt;
        p.pos += p.dir * dt;
        // Colours may drift slightly outside 0..1 here; byteOf() clamps them when drawing.
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }

    // Runs after the walk, so the node leaves in the same update in which its last particle dies.
    // An inactive system that never emitted also leaves on its first update if auto-remove is on.
    if (!m_active && m_particles.empty() && m_autoRemove && getParent()) {
        // Removing may drop the last reference; the pool keeps us alive until the frame ends,
        // so this callback returns into a live object.
        retain();
        autorelease();
        removeFromParentAndCleanup(true);
    }
}

Point ParticleSystem::particlePosition(std::size_t index) const {
    // at() throws std::out_of_range for a bad index.
    const Particle& p = m_particles.at(index);
    switch (m_positionType) {
        case PositionType::Free:
            return convertToNodeSpace(p.start) + p.pos;
        case PositionType::Relative:
            return p.pos + (p.start - getPosition());
        case PositionType::Grouped:
            break;
    }
    return p.pos;
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& t) {
    if (!m_texture || m_particles.empty() || m_displayedOpacity == 0)
        return;
    // Free starts are world points, while the quads are built in node space and then go through t.
    // Taking each start through the inverse cancels t, which leaves it fixed in the world when the
    // emitter moves.
    const AffineTransform worldToNode = t.inverse();
    const Point here = getPosition();
    m_vertices.clear();
    m_indices.clear();
    for (const Particle& p : m_particles) {
        if (p.size <= 0.0f)
            continue;
        // The offsets added here must match particlePosition(), which reports the same centres.
        Point centre = p.pos;
        if (m_positionType == PositionType::Free)
            centre = worldToNode.apply(p.start) + p.pos;
        if (m_positionType == PositionType::Relative)
            centre = p.pos + (p.start - here);
        const float half = p.size * 0.5f;
        // Read from right to left: the quad turns about its own centre, moves to its place in the
        // node, then goes to the world.
        const AffineTransform quad = t * AffineTransform::translation(centre.x, centre.y) *
                                     AffineTransform::rotation(p.rotation);
        // The node's colour and opacity scale each byte in int, then divide by 255: 128 times 128
        // gives 64.
        const Color4B c{static_cast<uint8_t>(byteOf(p.color.r) * m_displayedColor.r / 255),
                        static_cast<uint8_t>(byteOf(p.color.g) * m_displayedColor.g / 255),
                        static_cast<uint8_t>(byteOf(p.color.b) * m_displayedColor.b / 255),
                        static_cast<uint8_t>(byteOf(p.color.a) * m_displayedOpacity / 255)};
        // Indices are relative to this particle's first vertex; the third quad starts at 8 and
        // uses 8, 9, 10 and 8, 10, 11.
        const int base = static_cast<int>(m_vertices.size());
        m_vertices.push_back({quad.apply({-half, -half}), 0.0f, 1.0f, c});
        m_vertices.push_back({quad.apply({half, -half}), 1.0f, 1.0f, c});
        m_vertices.push_back({quad.apply({half, half}), 1.0f, 0.0f, c});
        m_vertices.push_back({quad.apply({-half, half}), 0.0f, 0.0f, c});
        for (int k : {0, 1, 2, 0, 2, 3}) m_indices.push_back(base + k);
    }
    // Live particles may all have shrunk to size 0, leaving nothing to submit.
    if (m_indices.empty())
        return;
    renderer.drawTriangles(m_texture.get(), m_vertices.data(), static_cast<int>(m_vertices.size()),
                           m_indices.data(), static_cast<int>(m_indices.size()), m_config.blend);
}

}  // namespace engine
