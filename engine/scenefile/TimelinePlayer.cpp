/*
 * Runs a document's timelines on the nodes built from it. play() selects a timeline, notes the
 * tracked values and schedules tick(); each step then goes through advance(), which tweens into
 * the first keyframes, moves the tracks, fires the callbacks that came due and at the end tells
 * the listener and starts the chained timeline. Handlers may call play() or stop() or drop the
 * root in the middle of a step, so these raise m_generation, and the step compares it after each
 * handler. The root keeps the player alive through its user object, while the player holds the
 * root by plain pointer.
 */
#include "engine/scenefile/TimelinePlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/action/EaseActions.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

namespace engine {

// Sits in the root's user object: it keeps the player alive as long as the root, and tells it
// when the root lets go (the root died, or somebody replaced the user object).
class TimelineAnchor : public Ref {
public:
    explicit TimelineAnchor(TimelinePlayer* player) : m_player(player) {}
    // m_player is released only after this body has run, so rootGone() works on a live player even
    // when this was its last reference.
    ~TimelineAnchor() override { m_player->rootGone(); }
    TimelinePlayer* player() const { return m_player.get(); }

private:
    RefPtr<TimelinePlayer> m_player;
};

namespace {

const std::string kTickKey = "engine.timeline";

// Steps are 1/60 s in float; a tolerance keeps a keyframe at 0.5 s on step 30 however the sum
// of the steps rounds.
constexpr double kTimeEpsilon = 1e-4;
constexpr float kMaxTween = 3600.0f;

bool isDiscrete(TimelineProperty p) {
    return p == TimelineProperty::Visible || p == TimelineProperty::Frame;
}

// Maps linear progress from 0 to 1 to eased progress. Instant gives 0 throughout, which holds the
// earlier keyframe's value until the next one is reached.
float ease(TimelineEasing easing, float rate, float t) {
    switch (easing) {
        case TimelineEasing::Instant:
            return 0.0f;
        case TimelineEasing::Linear:
            return t;
        case TimelineEasing::In:
            return easing::in(t, rate);
        case TimelineEasing::Out:
            return easing::out(t, rate);
        case TimelineEasing::InOut:
            return easing::inOut(t, rate);
        case TimelineEasing::SineIn:
            return easing::sineIn(t);
        case TimelineEasing::SineOut:
            return easing::sineOut(t);
        case TimelineEasing::SineInOut:
            return easing::sineInOut(t);
        case TimelineEasing::BackOut:
            return easing::backOut(t);
    }
    return t;
}

// BackOut overshoots 1, so a blend can leave the byte range: from 200 to 250 at t = 1.2 gives 260,
// which is clamped to 255.
uint8_t channel(float a, float b, float t) {
    return static_cast<uint8_t>(std::clamp(std::lround(a + (b - a) * t), 0L, 255L));
}

TimelineValue lerp(const TimelineValue& a, const TimelineValue& b, float t) {
    TimelineValue v = a;
    v.x = a.x + (b.x - a.x) * t;
    v.y = a.y + (b.y - a.y) * t;
    v.color = {channel(a.color.r, b.color.r, t), channel(a.color.g, b.color.g, t),
               channel(a.color.b, b.color.b, t)};
    return v;
}

TimelineValue readValue(const Node* node, TimelineProperty property) {
    TimelineValue v;
    switch (property) {
        case TimelineProperty::Position:
            v.x = node->getPositionX();
            v.y = node->getPositionY();
            break;
        case TimelineProperty::Scale:
            v.x = node->getScaleX();
            v.y = node->getScaleY();
            break;
        case TimelineProperty::Rotation:
            v.x = node->getRotation();
            break;
        case TimelineProperty::Opacity:
            v.x = node->getOpacity();
            break;
        case TimelineProperty::Visible:
            v.flag = node->isVisible();
            break;
        case TimelineProperty::Color:
            v.color = node->getColor();
            break;
        case TimelineProperty::Frame:
            break;
    }
    return v;
}

void showFrame(Node* node, const std::string& name) {
    auto* sprite = dynamic_cast<Sprite*>(node);
    if (!sprite || name.empty())
        return;
    SpriteFrameCache& frames = SpriteFrameCache::getInstance();
    if (frames.hasFrame(name)) {
        sprite->setDisplayFrame(frames.spriteFrameByName(name));
    } else if (Texture* texture = TextureCache::getInstance().addImage(name)) {
        sprite->setTexture(texture);
    }
}

void applyValue(Node* node, TimelineProperty property, const TimelineValue& v) {
    switch (property) {
        case TimelineProperty::Position:
            node->setPosition(v.x, v.y);
            break;
        case TimelineProperty::Scale:
            node->setScaleX(v.x);
            node->setScaleY(v.y);
            break;
        case TimelineProperty::Rotation:
            node->setRotation(v.x);
            break;
        case TimelineProperty::Opacity:
            node->setOpacity(static_cast<uint8_t>(std::clamp(std::lround(v.x), 0L, 255L)));
            break;
        case TimelineProperty::Visible:
            node->setVisible(v.flag);
            break;
        case TimelineProperty::Color:
            node->setColor(v.color);
            break;
        case TimelineProperty::Frame:
            showFrame(node, v.frame);
            break;
    }
}

}  // namespace

TimelinePlayer::TimelinePlayer(std::shared_ptr<const SceneDocument> doc,
                               const std::vector<Node*>& nodes)
    : m_doc(std::move(doc)) {
    // The root is left out of m_nodes: holding it there would close a ring of references, root to
    // anchor to player to root, and neither would be freed. nodeAt(0) answers from m_root instead.
    m_root = nodes.empty() ? nullptr : nodes[0];
    m_rootKey = m_root;
    m_nodes.resize(nodes.size());
    for (std::size_t i = 1; i < nodes.size(); ++i) m_nodes[i] = nodes[i];
}

TimelinePlayer::~TimelinePlayer() {
    if (m_root)
        unscheduleTick();
}

TimelinePlayer* TimelinePlayer::fromNode(const Node* root) {
    if (!root)
        return nullptr;
    auto* anchor = dynamic_cast<TimelineAnchor*>(root->getUserObject());
    return anchor ? anchor->player() : nullptr;
}

void TimelinePlayer::attachToRoot() {
    if (!m_root)
        return;
    auto* anchor = new TimelineAnchor(this);
    m_root->setUserObject(anchor);
    anchor->release();  // the root holds it now
}

void TimelinePlayer::rootGone() {
    // The tick goes first, since its callback points at this player. The raised generation makes a
    // step in progress stop at its next check.
    unscheduleTick();
    m_root = nullptr;
    m_current = -1;
    ++m_generation;
    m_nodes.clear();
}

Node* TimelinePlayer::nodeAt(int index) const {
    if (index == 0)
        return m_root;
    if (index < 0 || static_cast<std::size_t>(index) >= m_nodes.size())
        return nullptr;
    return m_nodes[index].get();
}

void TimelinePlayer::unscheduleTick() {
    // By key only: the root may be half destroyed when its anchor lets go of us.
    Director::getInstance().getScheduler().unschedule(m_rootKey, kTickKey);
}

// --- playing ---------------------------------------------------------------------------------

bool TimelinePlayer::play(std::string_view name, float tween) {
    const int index = m_doc->findTimeline(name);
    if (index < 0) {
        Log::warnOnce(
            "scenefile:" + m_doc->source + ":timeline:" + std::string(name),
            "scene file " + m_doc->source + " has no timeline \"" + std::string(name) + "\"");
        return false;
    }
    if (!m_root)
        return false;
    const SceneTimeline& tl = m_doc->timelines[index];
    ++m_generation;
    m_current = index;
    m_lastName = tl.name;
    // m_elapsed includes the tween, so timeline time is m_elapsed - m_tween: with a 0.5 s tween,
    // 0.7 s after play() the tracks stand at 0.2 s.
    m_elapsed = 0.0;
    m_tween = (std::isfinite(tween) && tween > 0.0f) ? std::min(tween, kMaxTween) : 0.0f;
    m_tweenDone = m_tween <= 0.0;
    m_nextCallback = 0;

    m_tracks.assign(tl.tracks.size(), TrackState{});
    for (std::size_t i = 0; i < tl.tracks.size(); ++i) {
        if (Node* node = nodeAt(tl.tracks[i].node)) {
            m_tracks[i].tweenStart = readValue(node, tl.tracks[i].property);
        }
    }
    // Without a tween the first pose shows at once instead of a step later. Callbacks at time 0
    // still wait for the first tick.
    if (m_tween <= 0.0)
        applyTracks(0.0);

    // A fresh callback, so the first advance is on the next step even when play() runs inside
    // a step (the scheduler holds back callbacks added during its walk).
    unscheduleTick();
    // The lambda holds a bare `this`; rootGone() or the destructor unschedules it before that
    // pointer goes stale.
    m_root->schedule(kTickKey, [this](float dt) { tick(dt); });
    return true;
}

void TimelinePlayer::stop() {
    ++m_generation;
    m_current = -1;
    unscheduleTick();
}

const std::string& TimelinePlayer::getRunningTimelineName() const {
    static const std::string none;
    return m_current >= 0 ? m_doc->timelines[m_current].name : none;
}

float TimelinePlayer::getElapsed() const {
    // Negative during a tween: 0.2 s into a 0.5 s tween it returns -0.3.
    return m_current >= 0 ? static_cast<float>(m_elapsed - m_tween) : 0.0f;
}

void TimelinePlayer::tick(float dt) {
    // A callback may drop the last references to the root and to us (a screen removing itself);
    // both stay alive until this step is over.
    RefPtr<TimelinePlayer> self(this);
    if (!m_root)
        return;
    RefPtr<Node> root(m_root);
    if (m_current >= 0)
        advance(dt);
    // Asked again after advance(), because finish() or a handler may have started another
    // timeline, whose fresh tick must stay.
    if (m_current < 0)
        unscheduleTick();
}

void TimelinePlayer::advance(double dt) {
    const unsigned generation = m_generation;
    const SceneTimeline& tl = m_doc->timelines[m_current];
    m_elapsed += dt;
    if (!m_tweenDone) {
        if (m_elapsed + kTimeEpsilon < m_tween) {
            applyTween(static_cast<float>(m_elapsed / m_tween));
            return;
        }
        // The step that ends the tween lands on the target values and carries the remainder into
        // the timeline: 0.51 s elapsed with a 0.5 s tween puts the tracks at 0.01 s.
        applyTween(1.0f);
        m_tweenDone = true;
    }
    const double t = std::min(m_elapsed - m_tween, static_cast<double>(tl.length));
    applyTracks(t);
    fireCallbacks(t, generation);
    // A handler started or stopped a timeline or lost the root, so `tl` is no longer the current
    // run, and finishing here would end the wrong one.
    if (generation != m_generation || !m_root)
        return;
    if (m_elapsed - m_tween + kTimeEpsilon >= tl.length)
        finish(generation);
}

// Blends linearly, whatever the easing, towards each track's first keyframe, even one placed later
// than time 0. Tracks must have at least one keyframe for front().
void TimelinePlayer::applyTween(float progress) {
    const SceneTimeline& tl = m_doc->timelines[m_current];
    for (std::size_t i = 0; i < tl.tracks.size(); ++i) {
        const TimelineTrack& track = tl.tracks[i];
        Node* node = nodeAt(track.node);
        if (!node || isDiscrete(track.property))
            continue;
        applyValue(node, track.property,
                   lerp(m_tracks[i].tweenStart, track.keyframes.front().value, progress));
    }
}

void TimelinePlayer::applyTracks(double t) {
    const SceneTimeline& tl = m_doc->timelines[m_current];
    for (std::size_t i = 0; i < tl.tracks.size(); ++i) {
        const TimelineTrack& track = tl.tracks[i];
        TrackState& state = m_tracks[i];
        Node* node = nodeAt(track.node);
        // A track past its last keyframe is not written again, which leaves that property free for
        // other code until the next play().
        if (!node || state.done)
            continue;
        const std::vector<TimelineKeyframe>& keys = track.keyframes;
        const int last = static_cast<int>(keys.size()) - 1;
        // The search resumes at the last keyframe passed, since time does not go back within one
        // run, and it needs the keyframes in ascending time order. With keys at 0, 0.5 and 1 s and
        // t = 0.6, k becomes 1.
        int k = state.applied;
        while (k < last && keys[k + 1].time <= t + kTimeEpsilon) ++k;
        if (k < 0)
            continue;  // before the first keyframe: the track leaves the node alone
        if (isDiscrete(track.property)) {
            // Written only when the keyframe changes, so a value the game sets in between survives
            // until the next one.
            if (k != state.applied)
                applyValue(node, track.property, keys[k].value);
            state.applied = k;
            state.done = k == last;
            continue;
        }
        state.applied = k;
        if (k == last) {
            applyValue(node, track.property, keys[k].value);
            state.done = true;
            continue;
        }
        const TimelineKeyframe& a = keys[k];
        const TimelineKeyframe& b = keys[k + 1];
        const double span = b.time - a.time;
        // With the keys above, p = (0.6 - 0.5) / 0.5 = 0.2, so a linear track going from 10 to 20
        // gives 12.
        float p = span > 0.0 ? static_cast<float>((t - a.time) / span) : 1.0f;
        // The tolerance can admit a keyframe slightly ahead of t, which makes p a little negative;
        // the clamp takes it to 0.
        p = ease(a.easing, a.rate, std::clamp(p, 0.0f, 1.0f));
        applyValue(node, track.property, lerp(a.value, b.value, p));
    }
}

// Fires the callbacks that came due since the last step, in list order, so one long step can fire
// several. The list must be sorted by time.
void TimelinePlayer::fireCallbacks(double t, unsigned generation) {
    const std::vector<TimelineCallbackKey>& keys = m_doc->timelines[m_current].callbacks;
    while (m_nextCallback < keys.size() && keys[m_nextCallback].time <= t + kTimeEpsilon) {
        // The index moves on before the handler runs, so an entry fires once per run and an index
        // that play() resets inside the handler is left alone.
        const TimelineCallbackKey& key = keys[m_nextCallback++];
        auto& handlers = key.target == SceneTarget::Root ? m_rootCallbacks : m_ownerCallbacks;
        auto it = handlers.find(key.name);
        if (it == handlers.end() || !it->second)
            continue;
        TimelineCallback handler = it->second;  // it may replace itself while it runs
        handler(m_root);
        if (generation != m_generation || !m_root)
            return;
    }
}

void TimelinePlayer::finish(unsigned generation) {
    const SceneTimeline& tl = m_doc->timelines[m_current];
    // Cleared before the listener runs, so that it finds no timeline running and may call play()
    // itself.
    m_current = -1;
    if (CompletedListener listener = m_completed)
        listener(tl.name);
    // A play() or stop() made by the listener takes precedence over the chain.
    if (generation != m_generation || !m_root || tl.chain.empty())
        return;
    // A timeline whose chain is its own name loops this way, starting from time 0 on each round.
    play(tl.chain, 0.0f);
}

// --- what the file holds -------------------------------------------------------------------

bool TimelinePlayer::hasTimeline(std::string_view name) const {
    return m_doc->findTimeline(name) >= 0;
}

std::vector<std::string> TimelinePlayer::getTimelineNames() const {
    std::vector<std::string> names;
    for (const SceneTimeline& tl : m_doc->timelines) names.push_back(tl.name);
    return names;
}

float TimelinePlayer::getTimelineLength(std::string_view name) const {
    int index = m_doc->findTimeline(name);
    return index < 0 ? -1.0f : m_doc->timelines[index].length;
}

// --- hooks -----------------------------------------------------------------------------------

void TimelinePlayer::bindCallback(SceneTarget target, const std::string& name,
                                  TimelineCallback handler) {
    auto& handlers = target == SceneTarget::Root ? m_rootCallbacks : m_ownerCallbacks;
    handlers[name] = std::move(handler);
}

void TimelinePlayer::setCallback(const std::string& name, TimelineCallback handler) {
    // One handler serves both targets and replaces whatever the reader bound there; an empty one
    // removes the name from both.
    if (handler) {
        m_rootCallbacks[name] = handler;
        m_ownerCallbacks[name] = std::move(handler);
    } else {
        m_rootCallbacks.erase(name);
        m_ownerCallbacks.erase(name);
    }
}

bool TimelinePlayer::hasCallback(const std::string& name, SceneTarget target) const {
    const auto& handlers = target == SceneTarget::Root ? m_rootCallbacks : m_ownerCallbacks;
    auto it = handlers.find(name);
    return it != handlers.end() && static_cast<bool>(it->second);
}

}  // namespace engine
