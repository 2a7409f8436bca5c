/*
 * Turns the JSON text of a scene file into a SceneDocument: a flat array of node specs linked by
 * index, and a list of timelines. SceneDocument::parse reads the JSON and gives it to a Parser,
 * which walks the node tree first, then maps node ids to indices, then reads the timelines that
 * refer to those ids. Faults in the content are written to the document's problem list and
 * replaced by a default, a clamped value or a skipped item, so one bad entry does not cost the
 * rest. Node 0 is the root and exists before parsing starts.
 */
#include "engine/scenefile/SceneDocument.h"

#include <json/json.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace engine {
namespace {

// Bounds that keep hostile numbers from turning into absurd sizes or overflowing casts.
constexpr double kMaxCoordinate = 1e6;
// Upper bound for timeline lengths and for keyframe and callback times.
constexpr double kMaxTime = 3600.0;
// Also bounds z, selectedIndex and the version; it fits an int, so the cast in integer() cannot
// overflow.
constexpr int kMaxTag = 1 << 30;
// Counted per track over the accepted keyframes; those beyond it are left out without a message.
constexpr int kMaxKeyframes = 100000;

// A name the documents use for one value of an enumeration.
template <typename E>
struct Named {
    const char* name;
    E value;
};

// The value `name` stands for in `table`; nothing when no entry has that name.
template <typename E, std::size_t N>
std::optional<E> byName(const Named<E> (&table)[N], std::string_view name) {
    // The match is exact and case-sensitive. No table holds an empty name, so a missing text finds
    // nothing.
    for (const Named<E>& entry : table) {
        if (name == entry.name)
            return entry.value;
    }
    return std::nullopt;
}

// The name of `value` in `table`, `fallback` when it has none.
template <typename E, std::size_t N>
const char* nameOf(const Named<E> (&table)[N], E value, const char* fallback) {
    for (const Named<E>& entry : table) {
        if (entry.value == value)
            return entry.name;
    }
    return fallback;
}

// Read in both directions: node() looks up the type by name, sceneNodeTypeName the name by type. A
// new node type needs a row here to be usable in files.
constexpr Named<SceneNodeType> kNodeTypes[] = {
    {"node", SceneNodeType::Node},
    {"layer", SceneNodeType::Layer},
    {"colorLayer", SceneNodeType::ColorLayer},
    {"sprite", SceneNodeType::Sprite},
    {"menu", SceneNodeType::Menu},
    {"menuItemImage", SceneNodeType::MenuItemImage},
    {"menuItemToggle", SceneNodeType::MenuItemToggle},
    {"textLabel", SceneNodeType::TextLabel},
    {"digitLabel", SceneNodeType::DigitLabel},
    {"particleSystem", SceneNodeType::ParticleSystem},
    {"sceneFile", SceneNodeType::SceneFile},
};

// Used by track() to read a property and by timelinePropertyName to print one.
constexpr Named<TimelineProperty> kProperties[] = {
    {"position", TimelineProperty::Position}, {"scale", TimelineProperty::Scale},
    {"rotation", TimelineProperty::Rotation}, {"opacity", TimelineProperty::Opacity},
    {"visible", TimelineProperty::Visible},   {"color", TimelineProperty::Color},
    {"frame", TimelineProperty::Frame},
};

constexpr Named<TimelineEasing> kEasings[] = {
    {"instant", TimelineEasing::Instant}, {"linear", TimelineEasing::Linear},
    {"in", TimelineEasing::In},           {"out", TimelineEasing::Out},
    {"inOut", TimelineEasing::InOut},     {"sineIn", TimelineEasing::SineIn},
    {"sineOut", TimelineEasing::SineOut}, {"sineInOut", TimelineEasing::SineInOut},
    {"backOut", TimelineEasing::BackOut},
};

// Keys every node may carry; anything else is reported (a typo would otherwise vanish silently).
const std::set<std::string>& knownNodeKeys() {
    // A key that node() starts to read must be added here too, or each file using it gets an
    // "unknown key" report even though the value is read.
    static const std::set<std::string> keys = {
        "type",       "class",          "id",       "tag",          "z",
        "position",   "anchor",         "size",     "scale",        "rotation",
        "opacity",    "color",          "visible",  "picture",      "frame",
        "normal",     "selected",       "disabled", "enabled",      "selectedIndex",
        "selector",   "selectorTarget", "text",     "font",         "fontSize",
        "dimensions", "hAlign",         "vAlign",   "charMap",      "itemSize",
        "startChar",  "file",           "member",   "memberTarget", "custom",
        "children",   "items",
    };
    return keys;
}

// Fills one SceneDocument from parsed JSON. The typed readers at the top take a `where` text for
// their messages and fall back instead of failing; the node and timeline readers are built on
// them. document() is the entry point and fixes the order of the passes.
class Parser {
public:
    explicit Parser(SceneDocument& doc) : m_doc(doc) {}

    void problem(const std::string& message) {
        // A broken generator can repeat one fault thousands of times; a few hundred lines are
        // enough to see it.
        if (m_doc.problems.size() < 200)
            m_doc.problems.push_back(message);
    }

    // --- typed member access ---------------------------------------------------------------

    const Json::Value* member(const Json::Value& obj, const char* key) {
        // A JSON null counts as an absent key, so the caller's default applies without a report.
        // `obj` must be a JSON object, which is why the callers check isObject first.
        const Json::Value* v = obj.find(key, key + std::char_traits<char>::length(key));
        return (v && !v->isNull()) ? v : nullptr;
    }

    // Missing gives the fallback silently, a wrong kind gives the fallback with a report, and a
    // number outside `lo`..`hi` is reported and moved to the nearer bound. An opacity of 300 with
    // bounds 0 and 255 becomes 255.
    double number(const Json::Value& obj, const char* key, double fallback, double lo, double hi,
                  const std::string& where) {
        const Json::Value* v = member(obj, key);
        if (!v)
            return fallback;
        // isNumeric comes first because asDouble throws on kinds it cannot convert, such as an
        // array.
        if (!v->isNumeric() || !std::isfinite(v->asDouble())) {
            problem(where + ": \"" + key + "\" is not a number");
            return fallback;
        }
        double d = v->asDouble();
        if (d < lo || d > hi) {
            problem(where + ": \"" + key + "\" is out of range");
            d = std::clamp(d, lo, hi);
        }
        return d;
    }

    int integer(const Json::Value& obj, const char* key, int fallback, int lo, int hi,
                const std::string& where) {
        // Fractions round down: 2.7 becomes 2 and -0.5 becomes -1. With whole-number bounds the
        // result stays within them, since flooring a value at or above `lo` cannot go below it.
        return static_cast<int>(std::floor(number(obj, key, fallback, lo, hi, where)));
    }

    bool boolean(const Json::Value& obj, const char* key, bool fallback, const std::string& where) {
        const Json::Value* v = member(obj, key);
        if (!v)
            return fallback;
        // The numbers 0 and 1 are not accepted as booleans.
        if (!v->isBool()) {
            problem(where + ": \"" + key + "\" is not true or false");
            return fallback;
        }
        return v->asBool();
    }

    // A missing key and a value of the wrong kind both come back as an empty string, which callers
    // treat as "not given"; the wrong kind is also reported.
    std::string text(const Json::Value& obj, const char* key, const std::string& where) {
        const Json::Value* v = member(obj, key);
        if (!v)
            return {};
        if (!v->isString()) {
            problem(where + ": \"" + key + "\" is not a text");
            return {};
        }
        return v->asString();
    }

    // [x, y] of finite numbers.
    bool pair(const Json::Value& v, float& x, float& y) {
        // On failure `x` and `y` are not written, so a caller's defaults survive. The message is
        // left to the caller, because scale and keyframe values phrase it differently.
        if (!v.isArray() || v.size() != 2 || !v[0].isNumeric() || !v[1].isNumeric())
            return false;
        double a = v[0].asDouble();
        double b = v[1].asDouble();
        if (!std::isfinite(a) || !std::isfinite(b))
            return false;
        // Large values are clamped without a report, unlike in number(); the bound also keeps the
        // casts to float in range.
        x = static_cast<float>(std::clamp(a, -kMaxCoordinate, kMaxCoordinate));
        y = static_cast<float>(std::clamp(b, -kMaxCoordinate, kMaxCoordinate));
        return true;
    }

    // True just when the key is present and holds a valid pair. hasAnchor and hasSize rely on this
    // to tell a given value from a default one.
    bool pairMember(const Json::Value& obj, const char* key, float& x, float& y,
                    const std::string& where) {
        const Json::Value* v = member(obj, key);
        if (!v)
            return false;
        if (!pair(*v, x, y)) {
            problem(where + ": \"" + key + "\" is not a pair of numbers");
            return false;
        }
        return true;
    }

    // [r, g, b], each 0..255.
    bool color(const Json::Value& v, Color3B& out) {
        if (!v.isArray() || v.size() != 3)
            return false;
        // Collected here first, so that a bad third component does not leave `out` half changed.
        uint8_t c[3];
        for (Json::ArrayIndex i = 0; i < 3; ++i) {
            if (!v[i].isNumeric() || !std::isfinite(v[i].asDouble()))
                return false;
            // Rounds, then clamps: [300, -5, 12.6] gives 255, 0, 13.
            c[i] = static_cast<uint8_t>(std::clamp(std::lround(v[i].asDouble()), 0L, 255L));
        }
        out = {c[0], c[1], c[2]};
        return true;
    }

    SceneTarget target(const Json::Value& obj, const char* key, const std::string& where) {
        std::string t = text(obj, key, where);
        // Root is the default for a missing key, and also the fallback after an unknown word is
        // reported.
        if (t.empty() || t == "root")
            return SceneTarget::Root;
        if (t == "owner")
            return SceneTarget::Owner;
        problem(where + ": \"" + key + "\" must be \"root\" or \"owner\"");
        return SceneTarget::Root;
    }

    // Gives -1 for the low word, 1 for the high one and 0 for everything else, so an absent or
    // unfamiliar word means the middle and is not reported. "left" gives -1 for hAlign and "top"
    // gives 1 for vAlign.
    static int alignment(const std::string& s, const char* low, const char* high) {
        if (s == low)
            return -1;
        if (s == high)
            return 1;
        return 0;
    }

    // --- nodes -----------------------------------------------------------------------------

    // Reads `obj` as node `index`'s spec (already appended), then its children.
    void node(const Json::Value& obj, int index, int depth) {
        std::string where = "node #" + std::to_string(index);
        // The spec is built on the side and moved into the array in one step, so the parent link
        // set by childList has to be carried over from the placeholder.
        SceneNodeSpec spec;
        spec.parent = m_doc.nodes[index].parent;
        if (!obj.isObject()) {
            problem(where + " is not an object; it becomes an empty node");
            m_doc.nodes[index] = std::move(spec);
            return;
        }
        spec.id = text(obj, "id", where);
        // Once the id is known, messages name the node by it instead of by its index.
        if (!spec.id.empty())
            where = "node \"" + spec.id + "\"";
        for (const std::string& key : obj.getMemberNames()) {
            // The report is all that happens; the other keys of the node are still read.
            if (!knownNodeKeys().count(key))
                problem(where + ": unknown key \"" + key + "\"");
        }
        std::string type = text(obj, "type", where);
        if (std::optional<SceneNodeType> known = byName(kNodeTypes, type)) {
            spec.type = *known;
        } else {
            // The spec keeps its default type, and its position, children and other members are
            // still read.
            problem(where + ": unknown node type \"" + type + "\"; it becomes an empty node");
        }
        spec.className = text(obj, "class", where);
        spec.tag = integer(obj, "tag", -1, -kMaxTag, kMaxTag, where);
        spec.z = integer(obj, "z", 0, -kMaxTag, kMaxTag, where);
        pairMember(obj, "position", spec.position.x, spec.position.y, where);
        spec.hasAnchor = pairMember(obj, "anchor", spec.anchor.x, spec.anchor.y, where);
        spec.hasSize = pairMember(obj, "size", spec.size.width, spec.size.height, where);
        // [-5, 20] becomes [0, 20]. hasSize stays true, so the corrected size still counts as
        // given.
        if (spec.hasSize && (spec.size.width < 0 || spec.size.height < 0)) {
            problem(where + ": a negative size is taken as zero");
            spec.size = {std::max(0.0f, spec.size.width), std::max(0.0f, spec.size.height)};
        }
        if (const Json::Value* s = member(obj, "scale")) {
            // One number scales both axes, so 2 gives (2, 2); a pair sets them apart, so [2, -1]
            // gives (2, -1). After a bad value both keep their defaults.
            if (s->isNumeric() && std::isfinite(s->asDouble())) {
                spec.scaleX = spec.scaleY =
                    static_cast<float>(std::clamp(s->asDouble(), -kMaxCoordinate, kMaxCoordinate));
            } else if (!pair(*s, spec.scaleX, spec.scaleY)) {
                problem(where + ": \"scale\" is neither a number nor a pair of numbers");
            }
        }
        spec.rotation = static_cast<float>(
            number(obj, "rotation", 0.0, -kMaxCoordinate, kMaxCoordinate, where));
        // The bounds 0 and 255 are applied before the narrowing cast, which would otherwise wrap
        // larger numbers.
        spec.opacity = static_cast<uint8_t>(integer(obj, "opacity", 255, 0, 255, where));
        if (const Json::Value* c = member(obj, "color")) {
            if (!color(*c, spec.color))
                problem(where + ": \"color\" is not [r, g, b]");
        }
        spec.visible = boolean(obj, "visible", true, where);

        spec.picture = text(obj, "picture", where);
        spec.frame = text(obj, "frame", where);
        spec.normal = text(obj, "normal", where);
        spec.selected = text(obj, "selected", where);
        spec.disabled = text(obj, "disabled", where);
        spec.enabled = boolean(obj, "enabled", true, where);
        spec.selectedIndex = integer(obj, "selectedIndex", 0, 0, kMaxTag, where);
        spec.selector = text(obj, "selector", where);
        spec.selectorTarget = target(obj, "selectorTarget", where);

        spec.text = text(obj, "text", where);
        spec.font = text(obj, "font", where);
        spec.fontSize = static_cast<float>(number(obj, "fontSize", 12.0, 0.0, 1000.0, where));
        pairMember(obj, "dimensions", spec.dimensions.width, spec.dimensions.height, where);
        // Negative dimensions become zero without a message, as does itemSize below; for a digit
        // label a zero itemSize is then reported by checkTypeNeeds.
        spec.dimensions = {std::max(0.0f, spec.dimensions.width),
                           std::max(0.0f, spec.dimensions.height)};
        spec.hAlign = alignment(text(obj, "hAlign", where), "left", "right");
        spec.vAlign = alignment(text(obj, "vAlign", where), "bottom", "top");
        spec.charMap = text(obj, "charMap", where);
        pairMember(obj, "itemSize", spec.itemSize.width, spec.itemSize.height, where);
        spec.itemSize = {std::max(0.0f, spec.itemSize.width), std::max(0.0f, spec.itemSize.height)};
        std::string start = text(obj, "startChar", where);
        // The size counts bytes, so the character has to be a single-byte one.
        if (start.size() == 1) {
            spec.startChar = start[0];
        } else if (!start.empty()) {
            problem(where + ": \"startChar\" must be one character");
        }
        spec.file = text(obj, "file", where);
        spec.member = text(obj, "member", where);
        spec.memberTarget = target(obj, "memberTarget", where);
        if (const Json::Value* custom = member(obj, "custom")) {
            if (custom->isObject()) {
                for (const std::string& key : custom->getMemberNames()) {
                    // Custom values are converted to the engine's own Value type, so the document
                    // does not depend on the JSON tree after parsing.
                    spec.custom[key] = toValue((*custom)[key], 0);
                }
            } else {
                problem(where + ": \"custom\" is not an object");
            }
        }
        // Has to run before the spec is moved into the array below, which leaves the local one
        // without its contents.
        checkTypeNeeds(spec, where);

        const Json::Value* children = member(obj, "children");
        const Json::Value* items = member(obj, "items");
        // The spec must be stored before the child lists are read. childList adds indices to the
        // stored node's `children`, and a later assignment would wipe them.
        m_doc.nodes[index] = std::move(spec);
        // A toggle's states are its first children, in "items"; other children follow them.
        if (items) {
            if (m_doc.nodes[index].type != SceneNodeType::MenuItemToggle) {
                // Reported, yet the items are still read and become ordinary leading children.
                problem(where + ": only a menu item toggle has \"items\"");
            }
            childList(*items, "items", index, depth, where);
            // Taken between the two lists, while `children` holds nothing but items. Two items
            // followed by one label in "children" give three children and an itemCount of 2.
            m_doc.nodes[index].itemCount = static_cast<int>(m_doc.nodes[index].children.size());
            for (int item : m_doc.nodes[index].children) {
                // The nodes are looked up by index each time; a reference kept across childList
                // could dangle when the array grows.
                SceneNodeType t = m_doc.nodes[item].type;
                if (t != SceneNodeType::MenuItemImage && t != SceneNodeType::MenuItemToggle) {
                    problem(where + ": a toggle's items must be menu items");
                }
            }
        }
        if (children)
            childList(*children, "children", index, depth, where);
    }

    // Appends each entry to the node array and reads it before going on to the next, so indices
    // follow depth-first order. A root with children A and B, where A has a child C, gives root 0,
    // A 1, C 2, B 3. A parent therefore has a lower index than its children.
    void childList(const Json::Value& list, const char* key, int parent, int depth,
                   const std::string& where) {
        if (!list.isArray()) {
            problem(where + ": \"" + key + "\" is not a list");
            return;
        }
        // The root is at depth 0, so the deepest level kept is kMaxDepth - 1. This also bounds the
        // recursion between node() and childList().
        if (depth + 1 >= SceneDocument::kMaxDepth) {
            problem(where + ": nodes nested deeper than " +
                    std::to_string(SceneDocument::kMaxDepth) + " levels are left out");
            return;
        }
        for (const Json::Value& child : list) {
            // The limit covers the whole document, root included, not this list alone.
            if (static_cast<int>(m_doc.nodes.size()) >= SceneDocument::kMaxNodes) {
                problem("more than " + std::to_string(SceneDocument::kMaxNodes) +
                        " nodes; the rest are left out");
                return;
            }
            int index = static_cast<int>(m_doc.nodes.size());
            // The slot is added before node() runs, because node() takes the parent from it and
            // its own children need the next indices.
            SceneNodeSpec placeholder;
            placeholder.parent = parent;
            m_doc.nodes.push_back(std::move(placeholder));
            m_doc.nodes[parent].children.push_back(index);
            node(child, index, depth + 1);
        }
    }

    // Reports what a type lacks but changes nothing, so an incomplete node stays in the document.
    // Types without a case here have no required keys.
    void checkTypeNeeds(const SceneNodeSpec& spec, const std::string& where) {
        switch (spec.type) {
            case SceneNodeType::SceneFile:
                if (spec.file.empty())
                    problem(where + ": an embedded scene file needs \"file\"");
                break;
            case SceneNodeType::ParticleSystem:
                if (spec.file.empty())
                    problem(where + ": a particle system needs \"file\"");
                break;
            case SceneNodeType::DigitLabel:
                if (spec.charMap.empty() || spec.itemSize.width <= 0 || spec.itemSize.height <= 0) {
                    problem(where + ": a digit label needs \"charMap\" and \"itemSize\"");
                }
                break;
            case SceneNodeType::MenuItemImage:
                if (spec.normal.empty())
                    problem(where + ": a menu item needs \"normal\"");
                break;
            default:
                break;
        }
    }

    Value toValue(const Json::Value& v, int depth) {
        // Members of "custom" start at depth 0, so values down to depth 16 are kept and deeper
        // ones become an empty Value. The limit also bounds the recursion.
        if (depth > 16)
            return Value();
        switch (v.type()) {
            case Json::booleanValue:
                return Value(v.asBool());
            case Json::intValue:
            case Json::uintValue:
                // Unsigned numbers too large for int64 are stored as doubles, which may round
                // them: 9223372036854775808 is the first to go that way.
                return v.isInt64() ? Value(static_cast<int64_t>(v.asInt64())) : Value(v.asDouble());
            case Json::realValue:
                return Value(v.asDouble());
            case Json::stringValue:
                return Value(v.asString());
            case Json::arrayValue: {
                ValueVector out;
                for (const Json::Value& e : v) out.push_back(toValue(e, depth + 1));
                return Value(std::move(out));
            }
            case Json::objectValue: {
                ValueMap out;
                for (const std::string& key : v.getMemberNames()) {
                    out[key] = toValue(v[key], depth + 1);
                }
                return Value(std::move(out));
            }
            // JSON null ends up here and becomes an empty Value.
            default:
                return Value();
        }
    }

    // --- timelines -------------------------------------------------------------------------

    void timelines(const Json::Value& list) {
        // Expects m_ids to be filled already, since tracks find their nodes through it.
        if (!list.isArray()) {
            problem("\"timelines\" is not a list");
            return;
        }
        for (const Json::Value& obj : list) {
            if (!obj.isObject()) {
                problem("a timeline that is not an object is skipped");
                continue;
            }
            SceneTimeline tl;
            tl.name = text(obj, "name", "timeline");
            if (tl.name.empty()) {
                problem("a timeline without a name is skipped");
                continue;
            }
            const std::string where = "timeline \"" + tl.name + "\"";
            // `tl` is not in the document yet, so a hit means an earlier timeline was accepted
            // under this name. Names must stay unique because chain and autoPlay refer to
            // timelines by name.
            if (m_doc.findTimeline(tl.name) >= 0) {
                problem(where + " repeats; the repetition is skipped");
                continue;
            }
            // Read before the tracks and callbacks, whose times are limited to it. A missing
            // length is 0, which moves all their times to 0.
            tl.length = static_cast<float>(number(obj, "length", 0.0, 0.0, kMaxTime, where));
            tl.chain = text(obj, "chain", where);
            if (const Json::Value* tracks = member(obj, "tracks")) {
                if (tracks->isArray()) {
                    for (const Json::Value& t : *tracks) track(t, tl, where);
                } else {
                    problem(where + ": \"tracks\" is not a list");
                }
            }
            if (const Json::Value* callbacks = member(obj, "callbacks")) {
                if (callbacks->isArray()) {
                    for (const Json::Value& c : *callbacks) callback(c, tl, where);
                } else {
                    problem(where + ": \"callbacks\" is not a list");
                }
            }
            // The file may list callbacks in any order; those with equal times keep the order of
            // the file.
            std::stable_sort(tl.callbacks.begin(), tl.callbacks.end(),
                             [](const TimelineCallbackKey& a, const TimelineCallbackKey& b) {
                                 return a.time < b.time;
                             });
            m_doc.timelines.push_back(std::move(tl));
        }
    }

    // Adds a track to `tl` once its node, property and at least one keyframe are good. Each early
    // return drops this track alone, and the timeline goes on with the next.
    void track(const Json::Value& obj, SceneTimeline& tl, const std::string& where) {
        if (!obj.isObject()) {
            problem(where + ": a track that is not an object is skipped");
            return;
        }
        TimelineTrack tr;
        std::string nodeId = text(obj, "node", where);
        auto id = m_ids.find(nodeId);
        // Empty ids are not stored in m_ids, so a track without "node" ends here as well.
        tr.node = id == m_ids.end() ? -1 : id->second;
        if (tr.node < 0) {
            problem(where + ": a track names the missing node \"" + nodeId + "\"; it is skipped");
            return;
        }
        std::string prop = text(obj, "property", where);
        std::optional<TimelineProperty> known = byName(kProperties, prop);
        if (known)
            tr.property = *known;
        const std::string at = where + ", track " + nodeId + "." + prop;
        if (!known) {
            problem(at + ": unknown property; the track is skipped");
            return;
        }
        // A timeline holds at most one track per node and property, so two tracks cannot drive the
        // same value. Skipped tracks are not in the list and do not block a later good one.
        for (const TimelineTrack& other : tl.tracks) {
            if (other.node == tr.node && other.property == tr.property) {
                problem(at + " repeats; the repetition is skipped");
                return;
            }
        }
        const Json::Value* keys = member(obj, "keyframes");
        if (!keys || !keys->isArray()) {
            problem(at + ": \"keyframes\" is not a list; the track is skipped");
            return;
        }
        for (const Json::Value& k : *keys) {
            if (static_cast<int>(tr.keyframes.size()) >= kMaxKeyframes)
                break;
            TimelineKeyframe key;
            // The property decides which kind of value is accepted. A refused keyframe is left out
            // and the others are kept.
            if (keyframe(k, tr.property, key, at)) {
                // With a length of 2.0, a keyframe at 2.5 moves to 2.0 instead of being lost, so
                // its value still counts at the end.
                if (key.time > tl.length) {
                    problem(at + ": a keyframe after the end of the timeline is moved to its end");
                    key.time = tl.length;
                }
                tr.keyframes.push_back(std::move(key));
            }
        }
        if (tr.keyframes.empty()) {
            problem(at + ": no keyframes; the track is skipped");
            return;
        }
        // Sorting comes after the moves above, so the stored times rise or stay equal. The stable
        // sort keeps file order among equal times, including several keyframes moved to the end.
        std::stable_sort(
            tr.keyframes.begin(), tr.keyframes.end(),
            [](const TimelineKeyframe& a, const TimelineKeyframe& b) { return a.time < b.time; });
        tl.tracks.push_back(std::move(tr));
    }

    // Fills `key` and returns true when it is usable. On false the caller has to discard `key`,
    // which may already hold a time and an easing.
    bool keyframe(const Json::Value& obj, TimelineProperty property, TimelineKeyframe& key,
                  const std::string& where) {
        if (!obj.isObject()) {
            problem(where + ": a keyframe that is not an object is skipped");
            return false;
        }
        key.time = static_cast<float>(number(obj, "time", 0.0, 0.0, kMaxTime, where));
        std::string easing = text(obj, "easing", where);
        if (!easing.empty()) {
            // An unknown easing does not cost the keyframe; it keeps the default easing.
            if (std::optional<TimelineEasing> known = byName(kEasings, easing))
                key.easing = *known;
            else
                problem(where + ": unknown easing \"" + easing + "\"; linear is used");
        }
        // Read for each keyframe whatever its easing; the lower bound keeps it above zero.
        key.rate = static_cast<float>(number(obj, "rate", 2.0, 0.01, 100.0, where));
        const Json::Value* v = member(obj, "value");
        if (!v) {
            problem(where + ": a keyframe without a value is skipped");
            return false;
        }
        bool ok = false;
        // Each property fills its own part of key.value: x and y for pairs, x alone for rotation
        // and opacity, and flag, color or frame for the others.
        switch (property) {
            case TimelineProperty::Position:
                ok = pair(*v, key.value.x, key.value.y);
                break;
            case TimelineProperty::Scale:
                // As for a node's scale, one number stands for both axes.
                if (v->isNumeric() && std::isfinite(v->asDouble())) {
                    key.value.x = key.value.y = static_cast<float>(
                        std::clamp(v->asDouble(), -kMaxCoordinate, kMaxCoordinate));
                    ok = true;
                } else {
                    ok = pair(*v, key.value.x, key.value.y);
                }
                break;
            case TimelineProperty::Rotation:
                ok = v->isNumeric() && std::isfinite(v->asDouble());
                if (ok) {
                    key.value.x = static_cast<float>(
                        std::clamp(v->asDouble(), -kMaxCoordinate, kMaxCoordinate));
                }
                break;
            case TimelineProperty::Opacity:
                // Clamped without a report and kept as a float, so 300 becomes 255 and 127.5 keeps
                // its fraction.
                ok = v->isNumeric() && std::isfinite(v->asDouble());
                if (ok)
                    key.value.x = static_cast<float>(std::clamp(v->asDouble(), 0.0, 255.0));
                break;
            case TimelineProperty::Visible:
                // A JSON true or false is required here; 0 or 1 is refused.
                ok = v->isBool();
                if (ok)
                    key.value.flag = v->asBool();
                break;
            case TimelineProperty::Color:
                ok = color(*v, key.value.color);
                break;
            case TimelineProperty::Frame:
                // An empty frame name is refused like a value of the wrong kind.
                ok = v->isString() && !v->asString().empty();
                if (ok)
                    key.value.frame = v->asString();
                break;
        }
        if (!ok)
            problem(where + ": a keyframe value of the wrong kind is skipped");
        return ok;
    }

    void callback(const Json::Value& obj, SceneTimeline& tl, const std::string& where) {
        if (!obj.isObject()) {
            problem(where + ": a callback that is not an object is skipped");
            return;
        }
        TimelineCallbackKey key;
        key.name = text(obj, "name", where);
        if (key.name.empty()) {
            problem(where + ": a callback without a name is skipped");
            return;
        }
        key.time = static_cast<float>(number(obj, "time", 0.0, 0.0, kMaxTime, where));
        // Same rule as for keyframes: moved to the end and kept, so the callback is not lost.
        if (key.time > tl.length) {
            problem(where + ": callback \"" + key.name +
                    "\" after the end of the timeline is moved to its end");
            key.time = tl.length;
        }
        key.target = target(obj, "target", where);
        tl.callbacks.push_back(std::move(key));
    }

    // The order of the steps matters: the node tree, then the id map built from it, then the
    // timelines that use the map, and last the checks of names that refer to timelines.
    void document(const Json::Value& root) {
        if (!root.isObject()) {
            problem("the document is not a JSON object");
            // A root that is not an object ends the parse as unreadable; the faults found further
            // down are just reported.
            m_doc.readable = false;
            return;
        }
        int version = integer(root, "version", 1, 0, kMaxTag, "document");
        // An unfamiliar version is reported and the document is still read with the rules below.
        if (version != 1)
            problem("version " + std::to_string(version) + " is not known");
        m_doc.className = text(root, "class", "document");
        if (const Json::Value* lists = member(root, "frameLists")) {
            if (lists->isArray()) {
                for (const Json::Value& l : *lists) {
                    if (l.isString()) {
                        m_doc.frameLists.push_back(l.asString());
                    } else {
                        problem("a frame list name that is not a text is skipped");
                    }
                }
            } else {
                problem("\"frameLists\" is not a list");
            }
        }
        if (const Json::Value* r = member(root, "root")) {
            // Slot 0 was added by parse before this parser was made. Without a "root" key it
            // simply stays a default node.
            node(*r, 0, 0);
        } else {
            problem("the document has no \"root\" node");
        }
        // A class given on the root node itself wins over the one given for the document.
        if (m_doc.nodes[0].className.empty())
            m_doc.nodes[0].className = m_doc.className;
        // Runs after the whole tree is read, so tracks can name any node. emplace keeps the
        // existing entry, so for a repeated id the lowest index stays.
        for (std::size_t i = 0; i < m_doc.nodes.size(); ++i) {
            const SceneNodeSpec& n = m_doc.nodes[i];
            if (!n.id.empty() && !m_ids.emplace(n.id, static_cast<int>(i)).second) {
                problem("node id \"" + n.id + "\" repeats; tracks use the first");
            }
        }
        if (const Json::Value* list = member(root, "timelines"))
            timelines(*list);
        // Checked after all timelines are in, because one may chain to another that comes later in
        // the file. The missing name stays in `chain`, so users of it must still expect
        // findTimeline to return -1.
        for (const SceneTimeline& tl : m_doc.timelines) {
            if (!tl.chain.empty() && m_doc.findTimeline(tl.chain) < 0) {
                problem("timeline \"" + tl.name + "\" chains to the missing timeline \"" +
                        tl.chain + "\"");
            }
        }
        m_doc.autoPlay = text(root, "autoPlay", "document");
        if (!m_doc.autoPlay.empty() && m_doc.findTimeline(m_doc.autoPlay) < 0) {
            problem("\"autoPlay\" names the missing timeline \"" + m_doc.autoPlay + "\"");
            // Cleared, so a non-empty autoPlay names an existing timeline.
            m_doc.autoPlay.clear();
        }
    }

private:
    // Not owned; the document has to outlive the parser.
    SceneDocument& m_doc;
    std::unordered_map<std::string, int> m_ids;  // node ids, the first of each
};

}  // namespace

// A linear search that returns an index into `timelines`, or -1 when no name matches.
int SceneDocument::findTimeline(std::string_view name) const {
    for (std::size_t i = 0; i < timelines.size(); ++i) {
        if (timelines[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
}

int SceneDocument::findNode(std::string_view id) const {
    // Nodes without an id store an empty one, so an empty search text would match the first of
    // them.
    if (id.empty())
        return -1;
    // The first match wins, which agrees with the entry m_ids keeps for a repeated id.
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i].id == id)
            return static_cast<int>(i);
    }
    return -1;
}

std::shared_ptr<const SceneDocument> SceneDocument::parse(std::string_view text,
                                                          std::string source) {
    auto doc = std::make_shared<SceneDocument>();
    doc->source = std::move(source);
    // Added up front, so the document has a root node even when the JSON is invalid or has no
    // "root".
    doc->nodes.emplace_back();
    Parser parser(*doc);

    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    builder["stackLimit"] = 256;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors)) {
        // Keeps the problem to one line. If there is no line break, find returns npos and substr
        // takes the whole text.
        std::string first = errors.substr(0, errors.find('\n'));
        parser.problem("not valid JSON: " + first);
        doc->readable = false;
        return doc;
    }
    try {
        // What was stored before an exception stays in the document, and `readable` is not changed
        // by the handler.
        parser.document(root);
    } catch (const Json::Exception& e) {
        // JsonCpp throws on conversions it cannot make (an integer too large for asInt64 and
        // the like); the checks above should leave none, but a document must never crash us.
        parser.problem(std::string("unreadable value: ") + e.what());
    }
    return doc;
}

// The spelling is the one scene files use, since both come from one table; a value without a row
// gives "node".
const char* sceneNodeTypeName(SceneNodeType type) {
    return nameOf(kNodeTypes, type, "node");
}

// A property without a row gives "?", which is no valid property name in a file.
const char* timelinePropertyName(TimelineProperty property) {
    return nameOf(kProperties, property, "?");
}

}  // namespace engine
