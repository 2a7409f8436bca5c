// The muzzle flash "qianghuohua": 16 flame, spark and glow bones, all at the muzzle point so that
// the game can turn every one of them with the aim about the same point. Nothing shows at rest;
// movement n (the gun's fire effect 0..8) flares a few of them for 10 frames and hides them again.

#include <cmath>

#include "tools/assetgen/armature/Figures.h"
#include "tools/assetgen/armature/Sketch.h"

namespace assetgen::armature {
namespace {

constexpr float kPi = 3.14159265f;

// Walks the full circle in points * 2 steps of 180 / points degrees, with the outer radius at even
// steps and the inner one at odd steps. With 4 points that gives 8 corners 45 degrees apart, the
// tips at turnDeg, turnDeg + 90 and so on.
std::vector<Vec> star(Vec c, float outer, float inner, int points, float stretch,
                      float turnDeg = 0) {
    std::vector<Vec> pts;
    for (int i = 0; i < points * 2; ++i) {
        const float a =
            (turnDeg + 180.0f * static_cast<float>(i) / static_cast<float>(points)) * kPi / 180.0f;
        const float r = i % 2 ? inner : outer;
        // The stretch acts on x after the turn, so a star widens along x whatever its turnDeg. For
        // size 11, starFlash puts the centre at x 9.9, and the front tip lands at 9.9 + 11 * 1.3 =
        // 24.2, inside the box edge of 26.4.
        pts.push_back({c.x + r * std::cos(a) * stretch, c.y + r * std::sin(a)});
    }
    return pts;
}

const Color4B kWhiteHot = rgb(255, 252, 220);
const Color4B kYellow = rgb(255, 220, 90);
const Color4B kOrange = rgb(255, 140, 40);

Picture starFlash(const std::string& frame, float size, Color4B inner, Color4B outer,
                  float turnDeg) {
    Sketch s(-2, -size, size * 2.4f, size);
    s.glow({size * 0.9f, 0}, size, withAlpha(outer, 150));
    s.polygon(star({size * 0.9f, 0}, size, size * 0.35f, 4, 1.3f, turnDeg), {inner, outer}, 0.8f);
    s.dot({size * 0.8f, 0}, size * 0.25f, kWhiteHot);
    return s.finish(frame);
}

Picture cone(const std::string& frame, float length, float width, Color4B inner, Color4B outer) {
    Sketch s(-2, -width - 2, length + 2, width + 2);
    s.glow({length * 0.35f, 0}, width * 1.2f, withAlpha(outer, 120));
    s.polygon({{0, -width * 0.35f},
               {length * 0.45f, -width},
               {length, 0},
               {length * 0.45f, width},
               {0, width * 0.35f}},
              {inner, outer}, 0.8f);
    // The white core has to come after the flame to lie on top of it. It stays within the outline:
    // at half the length its half-width is 0.35 of width, where the flame still has about 0.91.
    s.polygon({{0, -width * 0.15f},
               {length * 0.5f, -width * 0.35f},
               {length * 0.75f, 0},
               {length * 0.5f, width * 0.35f},
               {0, width * 0.15f}},
              {kWhiteHot, inner}, 0.0f);
    return s.finish(frame);
}

Picture puff(const std::string& frame, float r, Color4B color) {
    Sketch s(-2, -r * 1.3f, r * 3.2f, r * 1.3f);
    s.glow({r * 1.4f, 0}, r * 1.4f, withAlpha(kOrange, 130));
    s.circle({r * 0.9f, r * 0.3f}, r * 0.7f, tone(color), 1.0f);
    s.circle({r * 1.7f, -r * 0.2f}, r * 0.8f, tone(color), 1.0f);
    s.circle({r * 1.3f, r * 0.55f}, r * 0.55f, tone(lighten(color, 0.2f)), 1.0f);
    s.dot({r * 1.1f, 0}, r * 0.45f, kYellow);
    return s.finish(frame);
}

Picture ring(const std::string& frame, float r, Color4B color) {
    Sketch s(-2, -r - 3, r * 2.2f + 3, r + 3);
    s.glow({r, 0}, r, withAlpha(color, 120));
    // This call goes straight to the canvas, so the centre and sizes are converted with px and len
    // first; the calls on the sketch itself take picture units.
    s.canvas().ringShape(s.px(r, 0).x, s.px(r, 0).y, s.len(r * 0.8f), s.len(3.2f),
                         withAlpha(lighten(color, 0.4f), 230));
    s.dot({r, 0}, r * 0.3f, lighten(color, 0.7f));
    return s.finish(frame);
}

Picture sparks(const std::string& frame, float length, float spread, Color4B color, int count) {
    Sketch s(-2, -spread - 3, length + 3, spread + 3);
    for (int i = 0; i < count; ++i) {
        // f runs from 0 to 1 across the fan; a single spark takes the middle, which also avoids
        // dividing by zero. With 6 sparks and spread 14, y becomes -14, -8.4, -2.8, 2.8, 8.4 and
        // 14.
        const float f = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.5f;
        const float y = (f * 2 - 1) * spread;
        const float x0 = length * (0.35f + 0.2f * std::fabs(f - 0.5f));
        // Each spark starts at 0.4 of its final height, so the strokes fan out. Odd ones reach the
        // full length and even ones 0.8 of it: 44 and 35.2 for length 44.
        s.stroke({x0, y * 0.4f}, {length * (0.8f + 0.2f * (i % 2)), y}, 1.6f, color);
        s.dot({length * (0.8f + 0.2f * (i % 2)), y}, 1.2f, kWhiteHot);
    }
    return s.finish(frame);
}

Picture beam(const std::string& frame, float length, float width, Color4B color) {
    Sketch s(-2, -width - 2, length + 2, width + 2);
    s.glow({length * 0.2f, 0}, width * 1.6f, withAlpha(color, 140));
    s.polygon(
        {{0, -width * 0.5f}, {length, -width * 0.15f}, {length, width * 0.15f}, {0, width * 0.5f}},
        {lighten(color, 0.6f), color}, 0.0f);
    s.stroke({0, 0}, {length * 0.9f, 0}, width * 0.25f, lighten(color, 0.85f));
    return s.finish(frame);
}

Picture glowLight(const std::string& frame, float r, Color4B color) {
    // The left edge is -r and not -2 because this light reaches behind x = 0: centred at 0.3r with
    // radius r, it spans -0.7r to 1.3r.
    Sketch s(-r, -r, r * 1.6f, r);
    s.glow({r * 0.3f, 0}, r, withAlpha(color, 200));
    return s.finish(frame);
}

struct FlashBone {
    const char* name;
    Picture picture;
};

}  // namespace

FigureFiles muzzleFlash() {
    const game::DataFiles& files = game::kFlashFiles;
    FigureFiles out;
    out.description = files.description;
    out.pages.push_back({stemOf(files.atlas), {}});
    // The name must equal the one in game::kFlashArmature, by which the game creates the armature.
    // The skeleton is pushed first and then filled through sk, so bones and movements land in the
    // result itself.
    out.skeletons.push_back({"qianghuohua", {}, {}});
    Skeleton& sk = out.skeletons.back();
    Rig rig(out, sk);
    const Color4B purple = rgb(210, 120, 255);
    const Color4B cyan = rgb(110, 230, 255);
    const std::string p = "qianghuo_";
    // The names must match game::kMuzzleFlashBones, space in "sdhuo 1" included, and the effects
    // below refer to them too. The order matters as well, since later flames get a higher z.
    std::vector<FlashBone> bones = {
        {"qhuohua11", starFlash(p + "qhuohua11.png", 11, kYellow, kOrange, 0)},
        {"qhuohua110", cone(p + "qhuohua110.png", 30, 7, kYellow, kOrange)},
        {"qhuohua130", puff(p + "qhuohua130.png", 9, rgb(150, 140, 130))},
        {"qhuohua131", ring(p + "qhuohua131.png", 12, rgb(200, 190, 170))},
        {"qhuohua13", cone(p + "qhuohua13.png", 34, 14, kYellow, kOrange)},
        {"sdhuo 1", sparks(p + "sdhuo 1.png", 44, 14, kYellow, 6)},
        {"qhuohua14", ring(p + "qhuohua14.png", 10, purple)},
        {"qhuohua1402", beam(p + "qhuohua1402.png", 46, 6, purple)},
        {"qhuohua9", ring(p + "qhuohua9.png", 11, cyan)},
        {"qhuohua8", starFlash(p + "qhuohua8.png", 7, kYellow, kOrange, 0)},
        {"qhuohua82", starFlash(p + "qhuohua82.png", 7, kWhiteHot, kYellow, 45)},
        {"qhuohua148", cone(p + "qhuohua148.png", 40, 8, kWhiteHot, kOrange)},
        {"qhuohua1408", sparks(p + "qhuohua1408.png", 30, 8, kOrange, 4)},
        {"qhuohua", starFlash(p + "qhuohua.png", 8, kWhiteHot, kYellow, 0)},
        {"qhuoguang15", glowLight(p + "qhuoguang15.png", 14, kYellow)},
        {"qhuoguang150", glowLight(p + "qhuoguang150.png", 20, cyan)},
    };
    int z = 0;
    for (FlashBone& b : bones) {
        std::vector<Picture> pics;
        // Moved in with push_back because a braced initialiser list would copy the picture. The
        // entry in bones is not used for its picture after this.
        pics.push_back(std::move(b.picture));
        // The glows lie behind the flames.
        const bool glow = std::string(b.name).rfind("qhuoguang", 0) == 0;
        // Both glows share z 0, and ++z runs only for the others, so the 14 flames get 1 to 14
        // without gaps.
        rig.hiddenBone(b.name, "", 0, 0, glow ? 0 : ++z, std::move(pics));
    }
    // The bones each fire effect flares, and how big: 0 rifle (gun 7), 1 cluster launcher (9),
    // 2 shotgun (8), 3 laser (10), 4 pulse rifle (5), 5 machine pistol (4), 6 pistol (3),
    // 7 minigun (11), 8 rocket and plasma (16, 17).
    struct Flare {
        // These strings become the keys of the pose, so each must be the exact name of a bone
        // created above.
        std::vector<const char*> bones;
        float size;
        const char* name;
    };
    // The position in this list is the movement index the game plays, so entries must not be
    // reordered. Their number has to agree with the count of 9 in game::kFlashArmature.
    const std::vector<Flare> effects = {
        {{"qhuoguang15", "qhuohua110", "qhuohua11"}, 1.0f, "rifle"},
        {{"qhuoguang15", "qhuohua131", "qhuohua130"}, 1.1f, "launcher"},
        {{"qhuoguang15", "qhuohua13", "sdhuo 1"}, 1.0f, "shotgun"},
        {{"qhuohua14", "qhuohua1402"}, 1.0f, "laser"},
        {{"qhuoguang150", "qhuohua9"}, 1.0f, "pulse"},
        {{"qhuohua8", "qhuohua82"}, 0.9f, "machine pistol"},
        {{"qhuoguang15", "qhuohua"}, 0.9f, "pistol"},
        {{"qhuohua148", "qhuohua1408", "qhuohua8"}, 1.1f, "minigun"},
        {{"qhuoguang150", "qhuohua110", "qhuohua9"}, 1.3f, "cannon"},
    };
    for (const Flare& e : effects) {
        // Builds one key pose for the bones of this effect only. An empty display leaves the shown
        // picture as it is, 0 shows the bone's only picture and -1 hides it. The effect's size
        // multiplies each scale: the launcher starts at 0.6 * 1.1 = 0.66.
        auto at = [&](float scale, float opacity, std::optional<int> display) {
            Pose pose;
            for (const char* b : e.bones) {
                BonePose bp;
                bp.scaleX = bp.scaleY = scale * e.size;
                bp.opacity = opacity;
                bp.display = display;
                pose[b] = bp;
            }
            return pose;
        };
        // Key times are fractions of the 10 frames, so 0.2 is frame 2 and 0.9 is frame 9. Opacity
        // reaches 0 at 0.9, before the display is switched off at 1, so the flare fades out and
        // does not vanish abruptly.
        sk.movements.push_back(sequence(e.name, 10, false,
                                        {{0, at(0.6f, 255, 0), Ease::QuadOut},
                                         {0.2f, at(1.15f, 255, std::nullopt), Ease::SineInOut},
                                         {0.6f, at(1.0f, 170, std::nullopt), Ease::QuadIn},
                                         {0.9f, at(0.9f, 0, std::nullopt), Ease::Linear},
                                         {1, at(0.9f, 0, -1), Ease::Linear}}));
    }
    settleDisplays(sk);
    return out;
}

}  // namespace assetgen::armature
