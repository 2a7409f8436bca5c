#pragma once
// Plays the named timelines of one scene file on the node tree read from it.
//
// Timing: the player advances on the director's fixed steps through a callback scheduled on the
// root node, so pausing the root (or the director) pauses its timelines, and a root that is not
// in a running scene does not advance. A timeline started with play() first advances on the next
// step. With a tween of T seconds the animated properties first move from their current values
// to their first keyframes over T, then the timeline runs from its time 0.
//
// Writes: a track writes its property from its first keyframe's time until its last keyframe
// (visibility and sprite frames switch only when a keyframe's time is reached), so game code may
// change a property outside the span its track covers, and a timeline never touches what it has
// no track for (a chained timeline goes on from where the one before it left the nodes).
//
// Removing the root from its parent with cleanup stops the clock of the running timeline (as it
// stops actions); play it again once the root is back.
//
// Callbacks fire once each, in time order, on the first step at or after their time (a callback
// at time 0 on the first step). A callback may start another timeline or stop this one; the
// rest of the old timeline's callbacks then do not fire. A timeline that reaches its end tells
// the completed listener, then starts its chained timeline unless the listener or one of its
// callbacks has already started another.
//
// Ownership: the root node keeps its player alive (through its user object, which the reader
// claims for this); the owner may keep one more reference (RefPtr, or retain/release). The
// player holds the other nodes of the tree, never the root, so the tree and the player never
// keep each other alive. When the root goes, the player keeps its data but plays nothing.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scenefile/SceneDocument.h"
#include "engine/scenefile/SceneFileOwner.h"

namespace engine {

class Node;

class TimelinePlayer : public Ref {
public:
    using CompletedListener = std::function<void(const std::string& timeline)>;

    ~TimelinePlayer() override;

    // The player of a scene file's root node; null for any other node.
    static TimelinePlayer* fromNode(const Node* root);

    // --- playing ---------------------------------------------------------------------------
    // Stops the running timeline and starts `name`; `tween` seconds (0 for none) to move into
    // its first keyframes. An unknown name is logged once and changes nothing (returns false).
    bool play(std::string_view name, float tween = 0.0f);
    // Stops where it is; properties keep their current values, no callbacks fire.
    void stop();
    bool isPlaying() const { return m_current >= 0; }
    // The timeline playing now (during its tween too); empty when none is.
    const std::string& getRunningTimelineName() const;
    // The timeline started last, even after it ended; empty before the first.
    const std::string& getLastTimelineName() const { return m_lastName; }
    // Seconds of the running timeline's own time; negative during the tween, 0 when none runs.
    float getElapsed() const;

    // --- what the file holds ---------------------------------------------------------------
    bool hasTimeline(std::string_view name) const;
    std::vector<std::string> getTimelineNames() const;
    // -1 for an unknown timeline.
    float getTimelineLength(std::string_view name) const;
    // The timeline the file plays when it is read; empty for none.
    const std::string& getAutoPlayTimeline() const { return m_doc->autoPlay; }
    const SceneDocument& getDocument() const { return *m_doc; }
    // Null once the root has gone.
    Node* getRootNode() const { return m_root; }

    // --- hooks -----------------------------------------------------------------------------
    // Handles the callback `name` for both targets, replacing what the reader resolved; an empty
    // function removes the handler.
    void setCallback(const std::string& name, TimelineCallback handler);
    bool hasCallback(const std::string& name, SceneTarget target = SceneTarget::Root) const;
    // Told the name of each timeline that reaches its end (not of one stopped or replaced).
    void setCompletedListener(CompletedListener listener) { m_completed = std::move(listener); }

private:
    friend class SceneFileReader;
    friend class TimelineAnchor;

    struct TrackState {
        int applied = -1;  // the last keyframe whose time has been reached
        bool done = false;
        TimelineValue tweenStart;
    };

    // `nodes` matches the document's node list; nodes[0] is the root.
    TimelinePlayer(std::shared_ptr<const SceneDocument> doc, const std::vector<Node*>& nodes);
    // Makes this the root's player (the reader calls it once).
    void attachToRoot();
    void bindCallback(SceneTarget target, const std::string& name, TimelineCallback handler);
    void rootGone();

    void tick(float dt);
    void advance(double dt);
    void applyTracks(double t);
    void applyTween(float progress);
    void fireCallbacks(double t, unsigned generation);
    void finish(unsigned generation);
    void unscheduleTick();
    Node* nodeAt(int index) const;

    std::shared_ptr<const SceneDocument> m_doc;
    Node* m_root = nullptr;             // not held: the root holds us
    const void* m_rootKey = nullptr;    // the root's scheduler key, valid after it died
    std::vector<RefPtr<Node>> m_nodes;  // the other nodes, by document index (0 unused)
    std::unordered_map<std::string, TimelineCallback> m_rootCallbacks;
    std::unordered_map<std::string, TimelineCallback> m_ownerCallbacks;
    CompletedListener m_completed;

    int m_current = -1;         // index of the running timeline
    unsigned m_generation = 0;  // grows with every play and stop
    double m_elapsed = 0.0;     // since play, tween included
    double m_tween = 0.0;
    bool m_tweenDone = true;
    std::size_t m_nextCallback = 0;
    std::vector<TrackState> m_tracks;
    std::string m_lastName;
};

}  // namespace engine
