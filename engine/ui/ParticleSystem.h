#pragma once
// Particle effects from ".plist" files (keys in docs/formats/particles.md): a gravity emitter
// that spawns textured, coloured, rotating quads at a rate and moves them each frame. The emitter
// is at the node's origin; all particles of a system are drawn in one call.
//
// Randomness comes from ParticleSystem::random(), a seedable source of its own, so effects repeat
// exactly for a seed and never disturb the game's random sequence.
//
// A missing or malformed file gives an empty, inactive system (logged once per path). A system
// with a finite duration stops emitting when the duration has passed; with auto-remove on, it
// removes itself from its parent once its last particle has died.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Value.h"
#include "engine/scene/Node.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Texture.h"

namespace engine {

struct ColorF {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;  // 0..1
};

// The emitter's settings, as the file gives them (angles in degrees, 0 = right, 90 = up;
// sizes in points; times in seconds; speeds in points per second).
struct ParticleConfig {
    static constexpr int kMaxParticlesLimit = 10000;  // larger files are clamped
    static constexpr float kDurationInfinity = -1.0f;
    static constexpr float kSameSize = -1.0f;  // finish size: keep the start size

    int maxParticles = 0;
    float duration = kDurationInfinity;
    float emissionRate = 0.0f;  // per second
    float life = 0.0f, lifeVar = 0.0f;
    float angle = 0.0f, angleVar = 0.0f;
    float speed = 0.0f, speedVar = 0.0f;
    Point gravity;
    float radialAccel = 0.0f, radialAccelVar = 0.0f;
    float tangentialAccel = 0.0f, tangentialAccelVar = 0.0f;
    float startSize = 0.0f, startSizeVar = 0.0f;
    float endSize = 0.0f, endSizeVar = 0.0f;
    ColorF startColor, startColorVar, endColor, endColorVar;
    Point sourcePositionVar;
    float startSpin = 0.0f, startSpinVar = 0.0f, endSpin = 0.0f, endSpinVar = 0.0f;
    BlendMode blend = BlendMode::Normal;
    std::string textureFile;  // as written in the file
    int emitterType = 0;      // only 0 (gravity) is simulated

    // Reads the keys of a particle dictionary; absent or non-finite values read as 0.
    static ParticleConfig fromDictionary(const ValueMap& dict);
};

class ParticleSystem : public Node {
public:
    // Where live particles are kept:
    //   Free: in the world; moving the emitter leaves them where they were emitted.
    //   Relative: relative to the emitter's parent; moving the emitter leaves them, moving the
    //             parent carries them.
    //   Grouped: relative to the emitter; they move with it.
    enum class PositionType { Free, Relative, Grouped };

    struct Particle {
        Point pos;    // from the emission point, node points
        Point start;  // the emission point (world for Free, parent space for Relative)
        Point dir;    // velocity, points per second
        float radialAccel = 0.0f;
        float tangentialAccel = 0.0f;
        ColorF color, deltaColor;
        float size = 0.0f, deltaSize = 0.0f;
        float rotation = 0.0f, deltaRotation = 0.0f;
        float timeToLive = 0.0f;
    };

    ParticleSystem();
    static ParticleSystem* create(std::string_view plistPath);
    // `folder` resolves the texture file name ("tu3/" for "tu3/xingxing.plist").
    static ParticleSystem* createWithDictionary(const ValueMap& dict, std::string_view folder = {});
    static ParticleSystem* createWithConfig(const ParticleConfig& config, Texture* texture);

    const ParticleConfig& getConfig() const { return m_config; }
    void setTexture(Texture* texture) { m_texture = texture; }
    Texture* getTexture() const { return m_texture.get(); }

    void setPositionType(PositionType type) { m_positionType = type; }
    PositionType getPositionType() const { return m_positionType; }
    void setAutoRemoveOnFinish(bool remove) { m_autoRemove = remove; }
    bool isAutoRemoveOnFinish() const { return m_autoRemove; }
    void setDuration(float seconds) { m_config.duration = seconds; }
    float getDuration() const { return m_config.duration; }
    void setEmissionRate(float perSecond) { m_config.emissionRate = perSecond; }
    float getEmissionRate() const { return m_config.emissionRate; }

    // Stops emitting; live particles run out their lives.
    void stopSystem();
    // Clears the particles and starts emitting from the beginning.
    void resetSystem();
    bool isActive() const { return m_active; }
    bool isFull() const { return static_cast<int>(m_particles.size()) >= m_config.maxParticles; }
    std::size_t getParticleCount() const { return m_particles.size(); }
    const std::vector<Particle>& getParticles() const { return m_particles; }
    // Where particle `index` is drawn, in node points.
    Point particlePosition(std::size_t index) const;

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    // The source every system draws from; tests and replays reseed it.
    static Random& random();

private:
    void applyConfig(const ParticleConfig& config);
    void emitParticle(Point start);
    Point emissionPoint() const;

    ParticleConfig m_config;
    RefPtr<Texture> m_texture;
    std::vector<Particle> m_particles;
    PositionType m_positionType = PositionType::Free;
    bool m_active = false;
    bool m_autoRemove = false;
    float m_elapsed = 0.0f;
    float m_emitCounter = 0.0f;
    // Reused between frames so drawing allocates nothing once warm.
    std::vector<Vertex> m_vertices;
    std::vector<int> m_indices;
};

}  // namespace engine
