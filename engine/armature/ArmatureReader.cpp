/*
 * Turns JSON text into armature data in two passes: the armatures with their bones first, then the
 * animations, which are matched to armatures and bones by name. ArmatureReader::load reads the
 * file and hands the text to parse, which builds the JSON tree and passes its root to a Reader.
 * The Reader's typed accessors go through field, so a missing or mistyped value becomes a default
 * and the rest of the file is still read. Bones must be complete before movements are read,
 * because timelines are sized and indexed by the bone list.
 */
#include "engine/armature/ArmatureReader.h"

#include <json/json.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Bounds that keep hostile numbers from turning into absurd loops or overflowing casts.
constexpr double kMaxFrames = 1 << 20;
constexpr double kMaxDisplayIndex = 1 << 16;
constexpr double kMaxZ = 1 << 20;

class Reader {
public:
    explicit Reader(std::string_view source) : m_source(source) {}

    // The message is part of the once-only key, so two nameless bones in one file give a single
    // log line, while two different repeated bone names give two.
    void warn(const std::string& message) const {
        Log::warnOnce("armature:" + m_source + ":" + message,
                      "armature description " + m_source + ": " + message);
    }

    // A finite number under `key`, or `fallback` when absent; a wrong type is logged.
    double number(const Json::Value& obj, const char* key, double fallback) const {
        // NaN and infinity have to be stopped here: clamping does not remove a NaN, and converting
        // one to int is undefined.
        const Json::Value* v = field(obj, key, "a number", [](const Json::Value& found) {
            return found.isNumeric() && std::isfinite(found.asDouble());
        });
        return v ? v->asDouble() : fallback;
    }
    float real(const Json::Value& obj, const char* key, float fallback) const {
        // Clamped while still a double, since a finite double such as 1e300 does not fit a float.
        double d = number(obj, key, fallback);
        return static_cast<float>(std::clamp(d, -1e9, 1e9));
    }
    int integer(const Json::Value& obj, const char* key, int fallback, double lo, double hi) const {
        // The limits are applied before the cast, as converting an out-of-range double to int is
        // undefined. Callers pass whole limits, so flooring cannot leave the range; 2.7 becomes 2,
        // and -0.5 becomes -1 where the limits allow it.
        double d = std::clamp(number(obj, key, fallback), lo, hi);
        return static_cast<int>(std::floor(d));
    }
    bool boolean(const Json::Value& obj, const char* key, bool fallback) const {
        const Json::Value* v = field(obj, key, "true or false",
                                     [](const Json::Value& found) { return found.isBool(); });
        return v ? v->asBool() : fallback;
    }
    // Absent, null and mistyped values all come back as an empty string, so callers test for empty
    // alone to find a missing name.
    std::string text(const Json::Value& obj, const char* key) const {
        const Json::Value* v =
            field(obj, key, "a text", [](const Json::Value& found) { return found.isString(); });
        return v ? v->asString() : std::string();
    }
    // The array under `key`, or null when absent or of another type (logged).
    const Json::Value* array(const Json::Value& obj, const char* key) const {
        return field(obj, key, "a list", [](const Json::Value& found) { return found.isArray(); });
    }

    // The value under `key` when `isKind` accepts it; null when absent or null, and null after a
    // warning naming `kind` when of another kind.
    template <typename IsKind>
    const Json::Value* field(const Json::Value& obj, const char* key, const char* kind,
                             IsKind isKind) const {
        // JsonCpp's find takes the key as begin and end pointers and fails on a value that is
        // neither an object nor null, so callers check isObject first. It adds no member, and the
        // pointer it returns leads into the parsed tree, which must outlive it.
        const Json::Value* v = obj.find(key, key + std::char_traits<char>::length(key));
        if (!v || v->isNull())
            return nullptr;
        if (!isKind(*v)) {
            warn(std::string("\"") + key + "\" is not " + kind);
            return nullptr;
        }
        return v;
    }

    // The defaults form the identity. For a keyframe, a member left out therefore means no offset,
    // or a factor of 1, on top of the rest pose.
    BoneTransform transform(const Json::Value& obj) const {
        BoneTransform t;
        t.x = real(obj, "x", 0.0f);
        t.y = real(obj, "y", 0.0f);
        t.rotation = real(obj, "rotation", 0.0f);
        t.scaleX = real(obj, "scaleX", 1.0f);
        t.scaleY = real(obj, "scaleY", 1.0f);
        return t;
    }

    // A plain string is the short form: it names the frame and leaves the transform and the
    // centred anchor at their defaults. A value that is neither string nor object keeps the frame
    // empty and fails the check below.
    std::optional<DisplayData> display(const Json::Value& v) const {
        DisplayData d;
        if (v.isString()) {
            d.frame = v.asString();
        } else if (v.isObject()) {
            d.frame = text(v, "frame");
            d.transform = transform(v);
            d.anchor = {real(v, "anchorX", 0.5f), real(v, "anchorY", 0.5f)};
        }
        if (d.frame.empty()) {
            warn("a display without a frame name is skipped");
            return std::nullopt;
        }
        return d;
    }

    void bones(const Json::Value& list, ArmatureData& armature) const {
        for (const Json::Value& b : list) {
            if (!b.isObject()) {
                warn("a bone that is not an object is skipped");
                continue;
            }
            BoneData bone;
            bone.name = text(b, "name");
            if (bone.name.empty()) {
                warn("a bone without a name is skipped");
                continue;
            }
            if (armature.boneIndex(bone.name) >= 0) {
                warn("bone \"" + bone.name + "\" repeats; the repetition is skipped");
                continue;
            }
            std::string parent = text(b, "parent");
            if (!parent.empty()) {
                // Searches only the bones already added, so a parent's index is lower than its
                // child's and no cycle can form. A bone that names itself is not in the list yet
                // and becomes a root as well.
                bone.parent = armature.boneIndex(parent);
                if (bone.parent < 0) {
                    warn("bone \"" + bone.name + "\": parent \"" + parent +
                         "\" is not listed before it; it becomes a root bone");
                }
            }
            bone.rest = transform(b);
            bone.z = integer(b, "z", 0, -kMaxZ, kMaxZ);
            // Not checked against the number of displays read below; Bone gives no sprite for an
            // index past the end.
            bone.display = std::max(-1, integer(b, "display", 0, -1, kMaxDisplayIndex));
            if (const Json::Value* displays = array(b, "displays")) {
                for (const Json::Value& d : *displays) {
                    if (auto data = display(d))
                        bone.displays.push_back(std::move(*data));
                }
            }
            armature.bones.push_back(std::move(bone));
        }
        armature.drawOrder.resize(armature.bones.size());
        // Starts as list order, which the stable sort keeps among equal z. Bones with z values 1,
        // 0, 1 give the draw order 1, 0, 2.
        for (std::size_t i = 0; i < armature.drawOrder.size(); ++i) {
            armature.drawOrder[i] = static_cast<int>(i);
        }
        std::stable_sort(armature.drawOrder.begin(), armature.drawOrder.end(),
                         [&](int l, int r) { return armature.bones[l].z < armature.bones[r].z; });
    }

    std::vector<Keyframe> keyframes(const Json::Value& list, int frames) const {
        std::vector<Keyframe> keys;
        for (const Json::Value& k : list) {
            if (!k.isObject()) {
                warn("a keyframe that is not an object is skipped");
                continue;
            }
            Keyframe key;
            // A frame past the end is moved onto the last one, not dropped: with frames = 10, a
            // key at 15 lands on 10 and replaces a key at 10 listed before it.
            key.frame = integer(k, "frame", 0, 0, frames);
            key.delta = transform(k);
            key.opacity = std::clamp(real(k, "opacity", 255.0f), 0.0f, 255.0f);
            // Read apart from the other members because absence has its own meaning: key.display
            // then stays empty, which differs from -1, the value that hides the picture. The const
            // operator[] returns a null value for an absent member.
            const Json::Value& display = k["display"];
            if (display.isNumeric()) {
                key.display = std::max(-1, integer(k, "display", -1, -1, kMaxDisplayIndex));
            } else if (!display.isNull()) {
                warn("\"display\" is not a number");
            }
            std::string ease = text(k, "ease");
            if (!ease.empty()) {
                if (auto e = easeFromName(ease)) {
                    key.ease = *e;
                } else {
                    warn("unknown ease \"" + ease + "\" is read as linear");
                }
            }
            keys.push_back(key);
        }
        // Sorted by frame; of equal frames the one listed last wins.
        std::stable_sort(keys.begin(), keys.end(),
                         [](const Keyframe& l, const Keyframe& r) { return l.frame < r.frame; });
        // Keys listed at 5, 0, 5 sort to 0, 5, 5 with the two fives in list order, so overwriting
        // the back keeps the later one. The whole key is replaced; members of the earlier one are
        // not merged in.
        std::vector<Keyframe> unique;
        for (const Keyframe& k : keys) {
            if (!unique.empty() && unique.back().frame == k.frame) {
                unique.back() = k;
            } else {
                unique.push_back(k);
            }
        }
        return unique;
    }

    void movements(const Json::Value& list, ArmatureData& armature) const {
        // Movements are played by index: dropping a faulty one would renumber the ones after it,
        // so it keeps its place with what could be read.
        for (const Json::Value& m : list) {
            MovementData movement;
            // Done before the type check, so even an empty movement has one timeline per bone and
            // indexing by bone stays valid.
            movement.timelines.resize(armature.bones.size());
            if (!m.isObject()) {
                warn("a movement that is not an object is read as an empty one");
                armature.movements.push_back(std::move(movement));
                continue;
            }
            movement.name = text(m, "name");
            // Has to be known before the bones are read, because keyframes clamps each key to this
            // length.
            movement.frames = integer(m, "frames", 1, 1, kMaxFrames);
            movement.loop = boolean(m, "loop", true);
            movement.blend = integer(m, "blend", 0, 0, kMaxFrames);
            const Json::Value& boneKeys = m["bones"];
            if (boneKeys.isObject()) {
                for (const std::string& boneName : boneKeys.getMemberNames()) {
                    int index = armature.boneIndex(boneName);
                    if (index < 0) {
                        warn("movement \"" + movement.name + "\": unknown bone \"" + boneName +
                             "\" is skipped");
                        continue;
                    }
                    const Json::Value& keys = boneKeys[boneName];
                    if (!keys.isArray()) {
                        warn("movement \"" + movement.name + "\": keyframes of \"" + boneName +
                             "\" are not a list");
                        continue;
                    }
                    movement.timelines[index] = keyframes(keys, movement.frames);
                }
            } else if (!boneKeys.isNull()) {
                warn("movement \"" + movement.name + "\": \"bones\" is not an object");
            }
            armature.movements.push_back(std::move(movement));
        }
    }

    ArmatureFileData file(const Json::Value& root) const {
        // The armatures stay mutable until the second pass has added their movements, and are then
        // handed out as pointers to const. Holding them by shared pointer keeps the raw pointers
        // from `find` and in `animated` valid when this vector grows.
        std::vector<std::shared_ptr<ArmatureData>> armatures;
        auto find = [&](const std::string& name) -> ArmatureData* {
            for (auto& a : armatures) {
                if (a->name == name)
                    return a.get();
            }
            return nullptr;
        };
        if (const Json::Value* list = array(root, "armatures")) {
            for (const Json::Value& a : *list) {
                if (!a.isObject()) {
                    warn("an armature that is not an object is skipped");
                    continue;
                }
                auto armature = std::make_shared<ArmatureData>();
                armature->name = text(a, "name");
                if (armature->name.empty()) {
                    warn("an armature without a name is skipped");
                    continue;
                }
                if (find(armature->name)) {
                    warn("armature \"" + armature->name + "\" repeats; the repetition is skipped");
                    continue;
                }
                if (const Json::Value* bones = array(a, "bones"))
                    this->bones(*bones, *armature);
                armatures.push_back(std::move(armature));
            }
        }
        std::vector<const ArmatureData*> animated;
        if (const Json::Value* list = array(root, "animations")) {
            for (const Json::Value& a : *list) {
                if (!a.isObject()) {
                    warn("an animation that is not an object is skipped");
                    continue;
                }
                std::string name = text(a, "name");
                ArmatureData* armature = find(name);
                if (!armature) {
                    warn("animation for unknown armature \"" + name + "\" is skipped");
                    continue;
                }
                if (std::find(animated.begin(), animated.end(), armature) != animated.end()) {
                    warn("a second animation for \"" + name + "\" is skipped");
                    continue;
                }
                // Marked before the movement list is looked at, so the first animation for an
                // armature counts even when it has no such list.
                animated.push_back(armature);
                if (const Json::Value* list2 = array(a, "movements"))
                    movements(*list2, *armature);
            }
        }
        ArmatureFileData data;
        data.armatures.assign(armatures.begin(), armatures.end());
        return data;
    }

private:
    std::string m_source;
};

}  // namespace

std::optional<ArmatureFileData> ArmatureReader::parse(std::string_view text,
                                                      std::string_view source) {
    Reader reader(source);
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    builder["failIfExtra"] = true;
    builder["stackLimit"] = 200;  // descriptions are a few levels deep; stop hostile nesting early
    std::unique_ptr<Json::CharReader> parser(builder.newCharReader());
    Json::Value root;
    std::string errors;
    // Covers the building of the data as well as the parse, since JsonCpp accessors can throw too
    // when used on a value of the wrong kind.
    try {
        if (!parser->parse(text.data(), text.data() + text.size(), &root, &errors)) {
            reader.warn("not JSON (" + errors.substr(0, errors.find('\n')) + ")");
            return std::nullopt;
        }
        if (!root.isObject()) {
            reader.warn("the top level is not an object");
            return std::nullopt;
        }
        return reader.file(root);
    } catch (const Json::Exception& e) {
        // The parser reports some limits (nesting depth) by throwing.
        reader.warn(std::string("unreadable (") + e.what() + ")");
        return std::nullopt;
    }
}

std::optional<ArmatureFileData> ArmatureReader::load(std::string_view path) {
    std::optional<std::string> text = FileSystem::readText(path);  // a miss is reported there
    if (!text)
        return std::nullopt;
    return parse(*text, path);
}

}  // namespace engine
