#pragma once
// A scene file (".ccbi", docs/formats/scene-file.md) parsed into plain data: the node list, the
// named timelines and the problems found while reading. Parsing never fails: malformed text gives
// a document with an empty root node and its problems listed. A document is immutable once
// parsed, so the cache hands the same one to every reader and player.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Value.h"

namespace engine {

enum class SceneNodeType {
    Node,
    Layer,
    ColorLayer,
    Sprite,
    Menu,
    MenuItemImage,
    MenuItemToggle,
    TextLabel,
    DigitLabel,
    ParticleSystem,
    SceneFile,  // embeds another scene file
};

// Whose resolver a selector, member or callback goes to: the root node of the file (the object
// its loader made) or the owner the caller passed to the reader.
enum class SceneTarget { Root, Owner };

enum class TimelineProperty { Position, Scale, Rotation, Opacity, Visible, Color, Frame };

// The curve from one keyframe to the next. Instant holds the value until the next keyframe.
enum class TimelineEasing { Instant, Linear, In, Out, InOut, SineIn, SineOut, SineInOut, BackOut };

// One keyframe value; which fields count depends on the property: x, y for position and scale,
// x for rotation and opacity, flag for visibility, color, and frame (a sprite frame name or a
// picture path).
struct TimelineValue {
    float x = 0.0f;
    float y = 0.0f;
    Color3B color;
    bool flag = true;
    std::string frame;
};

struct TimelineKeyframe {
    float time = 0.0f;  // seconds from the start of the timeline
    TimelineValue value;
    TimelineEasing easing = TimelineEasing::Linear;
    float rate = 2.0f;  // for In, Out and InOut
};

struct TimelineTrack {
    int node = 0;  // index into SceneDocument::nodes
    TimelineProperty property = TimelineProperty::Position;
    std::vector<TimelineKeyframe> keyframes;  // sorted by time, never empty
};

struct TimelineCallbackKey {
    float time = 0.0f;
    std::string name;
    SceneTarget target = SceneTarget::Root;
};

struct SceneTimeline {
    std::string name;
    float length = 0.0f;
    std::string chain;  // started when this one ends; empty for none
    std::vector<TimelineTrack> tracks;
    std::vector<TimelineCallbackKey> callbacks;  // sorted by time (stable)
};

struct SceneNodeSpec {
    SceneNodeType type = SceneNodeType::Node;
    std::string className;  // a registered loader makes the node instead of the type's default
    std::string id;         // how timeline tracks name the node
    int parent = -1;        // index of the parent, -1 for the root
    std::vector<int> children;
    int itemCount = 0;  // a toggle's first itemCount children are its states, not its children

    // Placement and look, as every node has them.
    int tag = -1;
    int z = 0;
    Point position;
    bool hasAnchor = false;
    Point anchor;
    bool hasSize = false;
    Size size;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float rotation = 0.0f;
    uint8_t opacity = 255;
    Color3B color;
    bool visible = true;

    // Sprite: a picture path or a sprite frame name.
    std::string picture;
    std::string frame;

    // Menu items: pictures of the three states; a toggle's states are its children.
    std::string normal;
    std::string selected;
    std::string disabled;
    bool enabled = true;
    int selectedIndex = 0;
    std::string selector;
    SceneTarget selectorTarget = SceneTarget::Root;

    // Text and digit labels.
    std::string text;
    std::string font;
    float fontSize = 12.0f;
    Size dimensions;  // zero: as wide as the text
    int hAlign = 0;   // -1 left, 0 centre, 1 right
    int vAlign = 0;   // -1 bottom, 0 centre, 1 top
    std::string charMap;
    Size itemSize;
    char startChar = '0';

    // Particle system plist or embedded scene file.
    std::string file;

    std::string member;
    SceneTarget memberTarget = SceneTarget::Root;
    ValueMap custom;
};

struct SceneDocument {
    static constexpr int kMaxNodes = 20000;
    static constexpr int kMaxDepth = 64;

    std::string source;     // the path it was read from, for messages
    std::string className;  // the root's loader name
    std::vector<std::string> frameLists;
    std::vector<SceneNodeSpec> nodes;  // never empty; nodes[0] is the root, parents come first
    std::vector<SceneTimeline> timelines;
    std::string autoPlay;  // played when the file is read; empty for none
    std::vector<std::string> problems;
    bool readable = true;  // false when the text was not a scene document at all

    // -1 when absent.
    int findTimeline(std::string_view name) const;
    int findNode(std::string_view id) const;

    static std::shared_ptr<const SceneDocument> parse(std::string_view text, std::string source);
};

const char* sceneNodeTypeName(SceneNodeType type);
const char* timelinePropertyName(TimelineProperty property);

}  // namespace engine
