/*
 * Does the arithmetic on poses, evaluates movements at a point in time and writes skeletons with
 * their movements as JSON text. A bone missing from a pose counts as being at rest, and blending,
 * sampling and writing all follow that rule. Offsets, turns, scales and opacity are interpolated,
 * while a display is a discrete choice that holds until a later key changes it. Sampling and
 * writing expect a movement's keys in ascending time, which sequence establishes by sorting.
 * settleDisplays edits the movements, so it belongs after the bones and movements are complete and
 * before describe.
 */
#include "tools/assetgen/armature/Skeleton.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

namespace assetgen::armature {
namespace {

constexpr float kPi = 3.14159265358979f;

// Every curve runs from 0 at t = 0 to 1 at t = 1, so the keys themselves are met exactly, apart
// from rounding. QuadInOut, for example, gives 0.125 at 0.25 and 0.875 at 0.75. A new Ease needs a
// case here and in easeName, otherwise it falls through to linear in both.
float easeValue(Ease e, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (e) {
        case Ease::Linear:
            return t;
        case Ease::Step:
            return t >= 1.0f ? 1.0f : 0.0f;
        case Ease::QuadIn:
            return t * t;
        case Ease::QuadOut:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::QuadInOut:
            return t < 0.5f ? 2 * t * t : 1.0f - 2 * (1.0f - t) * (1.0f - t);
        case Ease::SineIn:
            return 1.0f - std::cos(t * kPi / 2);
        case Ease::SineOut:
            return std::sin(t * kPi / 2);
        case Ease::SineInOut:
            return -(std::cos(kPi * t) - 1.0f) / 2;
    }
    return t;
}

const char* easeName(Ease e) {
    switch (e) {
        case Ease::Linear:
            return "linear";
        case Ease::Step:
            return "step";
        case Ease::QuadIn:
            return "quadIn";
        case Ease::QuadOut:
            return "quadOut";
        case Ease::QuadInOut:
            return "quadInOut";
        case Ease::SineIn:
            return "sineIn";
        case Ease::SineOut:
            return "sineOut";
        case Ease::SineInOut:
            return "sineInOut";
    }
    return "linear";
}

// Fixed decimals, no trailing zeros, never "-0": the same value always gives the same text.
std::string num(float v, int decimals = 2) {
    // Catches values that would round to zero, including negative ones: -0.004 becomes "0" at two
    // decimals.
    if (std::fabs(v) < 0.5f * std::pow(10.0f, -static_cast<float>(decimals))) {
        return "0";
    }
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, static_cast<double>(v));
    std::string s(buffer);
    // Turns "12.50" into "12.5" and "3.00" into "3". This relies on the text having a decimal
    // point, which the precisions used here, 2 and 4, ensure; without one, "10" would shrink to
    // "1".
    while (!s.empty() && s.back() == '0') {
        s.pop_back();
    }
    if (!s.empty() && s.back() == '.') {
        s.pop_back();
    }
    return s == "-0" ? "0" : s;
}

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out + "\"";
}

// The tolerance is half a step of the two decimals num prints, so a field is left out when its
// difference from the default would not show in the text.
bool same(float a, float b) {
    return std::fabs(a - b) < 0.005f;
}

// Rotation is blended as a plain number and does not take the shorter way round: halfway from 350
// to 10 is 180. Poses can therefore hold full turns.
BonePose lerp(const BonePose& a, const BonePose& b, float t) {
    BonePose r;
    r.x = a.x + (b.x - a.x) * t;
    r.y = a.y + (b.y - a.y) * t;
    r.rotation = a.rotation + (b.rotation - a.rotation) * t;
    r.scaleX = a.scaleX + (b.scaleX - a.scaleX) * t;
    r.scaleY = a.scaleY + (b.scaleY - a.scaleY) * t;
    // Opacity stays unset when neither side sets it, so the bone keeps what it has. If one side
    // does, the other counts as 255: from unset to 0, halfway gives 127.5.
    if (a.opacity || b.opacity) {
        const float oa = a.opacity.value_or(255.0f);
        const float ob = b.opacity.value_or(255.0f);
        r.opacity = oa + (ob - oa) * t;
    }
    r.display = t >= 1.0f ? b.display : a.display;
    return r;
}

}  // namespace

Pose combine(const Pose& a, const Pose& b) {
    Pose out = a;
    for (const auto& [name, pb] : b) {
        // A bone that a lacks is created here at rest, with zero offsets and scale 1, so b's
        // values carry over unchanged.
        BonePose& p = out[name];
        p.x += pb.x;
        p.y += pb.y;
        p.rotation += pb.rotation;
        p.scaleX *= pb.scaleX;
        p.scaleY *= pb.scaleY;
        if (pb.opacity) {
            p.opacity = pb.opacity;
        }
        if (pb.display) {
            p.display = pb.display;
        }
    }
    return out;
}

// Covers the bones of both poses; one named in a single pose moves from or to rest. The fraction
// is not clamped, so values outside 0..1 extrapolate.
Pose blend(const Pose& a, const Pose& b, float t) {
    Pose out;
    std::set<std::string> names;
    for (const auto& e : a) names.insert(e.first);
    for (const auto& e : b) names.insert(e.first);
    const BonePose rest;
    for (const std::string& name : names) {
        auto ia = a.find(name);
        auto ib = b.find(name);
        out[name] = lerp(ia == a.end() ? rest : ia->second, ib == b.end() ? rest : ib->second, t);
    }
    return out;
}

// Blends from the empty pose, so a turn of 20 at amount 0.5 becomes 10 and a scale of 1.2 becomes
// 1.1, while amount 2 makes that scale 1.4. A display in p survives only from amount 1 upwards.
Pose scaled(const Pose& p, float amount) {
    return blend(Pose{}, p, amount);
}

void hide(Pose& p, const std::string& bone) {
    p[bone].opacity = 0.0f;
}
// Sets full opacity explicitly instead of clearing it, because combine lets only a set opacity
// override an earlier hide.
void show(Pose& p, const std::string& bone) {
    p[bone].opacity = 255.0f;
}

Movement sequence(std::string name, int frames, bool loop, std::vector<Key> keys) {
    // Keys may be given in any order; those with equal times keep the order they were given in,
    // which decides the later one in writeMovement.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Key& l, const Key& r) { return l.t < r.t; });
    return Movement{std::move(name), frames, loop, std::move(keys)};
}

// Before the first key its pose holds, and from the last key on the last pose holds; there is no
// wrapping, even for a looping movement.
Pose sample(const Movement& m, float t) {
    if (m.keys.empty()) {
        return {};
    }
    if (t <= m.keys.front().t) {
        return m.keys.front().pose;
    }
    for (std::size_t i = 0; i + 1 < m.keys.size(); ++i) {
        const Key& a = m.keys[i];
        const Key& b = m.keys[i + 1];
        // The first key later than t ends the segment, and the key before it supplies the easing.
        // With keys at 0.5 and 1 and t = 0.625, u is 0.25, which SineInOut turns into about 0.146.
        if (t < b.t) {
            const float span = b.t - a.t;
            const float u = span > 0 ? (t - a.t) / span : 1.0f;
            Pose p = blend(a.pose, b.pose, easeValue(a.ease, u));
            // A display holds from the key that asks for it until the next such key, as in the
            // runtime.
            for (auto& entry : p) {
                // blend took the display from key a alone, which would lose one set by an earlier
                // key. It is cleared and rebuilt from the keys up to a, later ones overwriting
                // earlier ones.
                entry.second.display.reset();
            }
            for (std::size_t j = 0; j <= i; ++j) {
                for (const auto& [bone, bp] : m.keys[j].pose) {
                    if (bp.display)
                        p[bone].display = bp.display;
                }
            }
            return p;
        }
    }
    Pose p = m.keys.back().pose;
    // The displays of all keys are replayed here too, so a picture chosen early still shows at the
    // end if the last key does not mention it.
    for (const Key& k : m.keys) {
        for (const auto& [bone, bp] : k.pose) {
            if (bp.display)
                p[bone].display = bp.display;
        }
    }
    return p;
}

// Returns null for an unknown name; with duplicates the first bone wins. The pointer refers into
// the bones vector, so adding a bone can invalidate it.
BoneDef* Skeleton::bone(const std::string& boneName) {
    for (BoneDef& b : bones) {
        if (b.name == boneName) {
            return &b;
        }
    }
    return nullptr;
}

const BoneDef* Skeleton::bone(const std::string& boneName) const {
    // Casting const away is sound here because the other overload only searches and changes
    // nothing.
    return const_cast<Skeleton*>(this)->bone(boneName);
}

// The picture is appended after any displays already in def. The returned reference holds only
// until the next bone is added, since the vector may move its elements.
BoneDef& Skeleton::add(BoneDef def, const Picture* picture) {
    if (picture) {
        def.displays.push_back({picture->frame, picture->anchorX, picture->anchorY});
    }
    bones.push_back(std::move(def));
    return bones.back();
}

void settleDisplays(Skeleton& skeleton) {
    for (const BoneDef& b : skeleton.bones) {
        // Only a bone that is visible at rest and has at most one display is skipped; a bone with
        // display -1 is handled even if it has a single picture.
        if (b.display >= 0 && b.displays.size() < 2) {
            continue;
        }
        for (Movement& m : skeleton.movements) {
            if (m.keys.empty()) {
                continue;
            }
            // The lookup adds the bone to the first key if it was missing, and that is what makes
            // writeMovement emit a track for it. A display the key already sets is kept.
            BonePose& first = m.keys.front().pose[b.name];
            if (!first.display) {
                first.display = b.display;
            }
        }
    }
}

namespace {

void writeDisplay(std::string& out, const Display& d) {
    // A centred picture without offset is written as just its frame name. The anchor check is
    // tighter than same() because anchors are fractions of the picture's size and are printed with
    // four decimals: on a picture 256 wide, a step of 0.01 would already be 2.56 pixels.
    const bool plain = std::fabs(d.anchorX - 0.5f) < 1e-5f && std::fabs(d.anchorY - 0.5f) < 1e-5f &&
                       same(d.x, 0) && same(d.y, 0);
    if (plain) {
        out += quoted(d.frame);
        return;
    }
    out += "{\"frame\": " + quoted(d.frame);
    if (!same(d.x, 0))
        out += ", \"x\": " + num(d.x);
    if (!same(d.y, 0))
        out += ", \"y\": " + num(d.y);
    out += ", \"anchorX\": " + num(d.anchorX, 4) + ", \"anchorY\": " + num(d.anchorY, 4) + "}";
}

// Fields at their default are left out, while name, z and the list of displays are always written.
void writeBone(std::string& out, const BoneDef& b) {
    out += "        {\"name\": " + quoted(b.name);
    if (!b.parent.empty())
        out += ", \"parent\": " + quoted(b.parent);
    if (!same(b.x, 0))
        out += ", \"x\": " + num(b.x);
    if (!same(b.y, 0))
        out += ", \"y\": " + num(b.y);
    if (!same(b.rotation, 0))
        out += ", \"rotation\": " + num(b.rotation);
    if (!same(b.scaleX, 1))
        out += ", \"scaleX\": " + num(b.scaleX);
    if (!same(b.scaleY, 1))
        out += ", \"scaleY\": " + num(b.scaleY);
    out += ", \"z\": " + std::to_string(b.z);
    if (b.display != 0)
        out += ", \"display\": " + std::to_string(b.display);
    out += ", \"displays\": [";
    for (std::size_t i = 0; i < b.displays.size(); ++i) {
        if (i)
            out += ", ";
        writeDisplay(out, b.displays[i]);
    }
    out += "]}";
}

// Display 0 is written whenever it is set, because it switches the picture back, while opacity 255
// is left out. Easing leads towards the next key, so the last key has none, and linear is
// expressed by leaving the field out.
std::string keyText(int frame, const BonePose& p, Ease ease, bool last) {
    std::string s = "{\"frame\": " + std::to_string(frame);
    if (!same(p.x, 0))
        s += ", \"x\": " + num(p.x);
    if (!same(p.y, 0))
        s += ", \"y\": " + num(p.y);
    if (!same(p.rotation, 0))
        s += ", \"rotation\": " + num(p.rotation);
    if (!same(p.scaleX, 1))
        s += ", \"scaleX\": " + num(p.scaleX);
    if (!same(p.scaleY, 1))
        s += ", \"scaleY\": " + num(p.scaleY);
    if (p.opacity && !same(*p.opacity, 255))
        s += ", \"opacity\": " + num(*p.opacity);
    if (p.display)
        s += ", \"display\": " + std::to_string(*p.display);
    if (!last && ease != Ease::Linear)
        s += ", \"ease\": \"" + std::string(easeName(ease)) + "\"";
    return s + "}";
}

void writeMovement(std::string& out, const Skeleton& skeleton, const Movement& m) {
    out += "        {\"name\": " + quoted(m.name) + ", \"frames\": " + std::to_string(m.frames) +
           ", \"loop\": " + (m.loop ? "true" : "false") + ", \"bones\": {";
    bool firstBone = true;
    // Bones in skeleton order, so the text does not depend on map ordering of names.
    for (const BoneDef& b : skeleton.bones) {
        // One key naming the bone is enough to give it a track. The keys that do not name it are
        // then written at rest, just as blend treats them.
        bool used = false;
        for (const Key& k : m.keys) {
            used = used || k.pose.count(b.name) != 0;
        }
        if (!used) {
            continue;
        }
        // One keyframe per key time; of two keys on the same frame the later one is kept.
        std::vector<std::pair<int, std::size_t>> frames;
        for (std::size_t i = 0; i < m.keys.size(); ++i) {
            // Key times become whole frames: 0.33 of 60 frames is 19.8 and goes to frame 20.
            // Clamping keeps times outside 0..1 within the movement.
            const int f =
                std::clamp(static_cast<int>(std::lround(m.keys[i].t * m.frames)), 0, m.frames);
            // Comparing with the last entry is enough because the keys are in time order. At 30
            // frames, keys at 0.5 and 0.51 both fall on frame 15 and the second replaces the
            // first, easing included.
            if (!frames.empty() && frames.back().first == f) {
                frames.back().second = i;
            } else {
                frames.push_back({f, i});
            }
        }
        out += firstBone ? "\n" : ",\n";
        firstBone = false;
        out += "          " + quoted(b.name) + ": [";
        for (std::size_t j = 0; j < frames.size(); ++j) {
            const Key& k = m.keys[frames[j].second];
            auto found = k.pose.find(b.name);
            const BonePose p = found == k.pose.end() ? BonePose{} : found->second;
            if (j)
                out += ", ";
            out += keyText(frames[j].first, p, k.ease, j + 1 == frames.size());
        }
        out += "]";
    }
    // Without any track the braces close on the same line, as no line was opened for a bone.
    out += firstBone ? "}}" : "\n        }}";
}

}  // namespace

// Writes all armatures first and then the animations, each under its skeleton's name and in the
// order given. Commas go between entries but not after the last, as JSON requires, so writeBone
// and writeMovement leave the separator to this function.
std::string describe(const std::vector<Skeleton>& skeletons) {
    std::string out = "{\n  \"version\": 1,\n  \"armatures\": [\n";
    for (std::size_t s = 0; s < skeletons.size(); ++s) {
        out += "    {\"name\": " + quoted(skeletons[s].name) + ", \"bones\": [\n";
        for (std::size_t i = 0; i < skeletons[s].bones.size(); ++i) {
            writeBone(out, skeletons[s].bones[i]);
            out += i + 1 < skeletons[s].bones.size() ? ",\n" : "\n";
        }
        out += s + 1 < skeletons.size() ? "    ]},\n" : "    ]}\n";
    }
    out += "  ],\n  \"animations\": [\n";
    for (std::size_t s = 0; s < skeletons.size(); ++s) {
        out += "    {\"name\": " + quoted(skeletons[s].name) + ", \"movements\": [\n";
        const auto& movements = skeletons[s].movements;
        for (std::size_t i = 0; i < movements.size(); ++i) {
            writeMovement(out, skeletons[s], movements[i]);
            out += i + 1 < movements.size() ? ",\n" : "\n";
        }
        out += s + 1 < skeletons.size() ? "    ]},\n" : "    ]}\n";
    }
    return out + "  ]\n}\n";
}

}  // namespace assetgen::armature
