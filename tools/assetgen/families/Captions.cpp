// Pictures whose content is text: the talks of the tutorial and of the shop guide, the opening
// talk pages, the three star goals of every level, the achievement captions, weapon names,
// chapter and boss names, and the heroes' name banners.
#include <cctype>
#include <cmath>

#include "classes/LevelGoals.h"
#include "tools/assetgen/families/Common.h"
#include "tools/assetgen/families/Content.h"
#include "tools/assetgen/families/Families.h"

namespace assetgen {
namespace {

using namespace art;

// Text inside the instructor's talk box (a light panel): dark, without an outline. The talk box's
// "more" indicator sits over the top-left corner, so the text keeps clear of it.
TextStyle talkStyle(float size) {
    TextStyle s;
    s.face = Face::SansBold;
    s.size = size;
    s.fill = rgb(28, 36, 66);
    s.outlineWidth = 0;
    s.align = Align::Left;
    s.lineSpacing = 0.95f;
    return s;
}

void talk(Plan& plan, const std::string& path, const std::string& text) {
    plan.picture(path, 240, 50, [text](Canvas& c) {
        drawText(c, text, {40, 1, 198, 48}, talkStyle(17));
    });
}

}  // namespace

void addCaptions(Plan& plan) {
    // Tutorial talks 1..13 and the hero select guide 14, 15.
    for (int n = 1; n <= 15; ++n) {
        talk(plan, "guide/" + std::to_string(n) + ".png", content::guideTalk(n));
    }
    for (int n = 1; n <= 7; ++n) {
        talk(plan, "guide/shop/" + std::to_string(n) + ".png", content::shopTalk(n));
    }
    // Opening talk pages of the timed (1), companion (2) and distance (3) levels.
    for (int type = 1; type <= 3; ++type) {
        plan.sequence(
            "Tile/tishi/" + std::to_string(type) + "/", content::openingPageCount(type), 209, 70,
            [type](Canvas& c, int i, int) {
                drawText(c, content::openingPage(type, i + 1), {34, 2, 173, 66}, talkStyle(18));
            });
    }
    // The three star goals of every level with a goal row (boss levels have none).
    for (int level = 0; level < LevelGoals::kLevelCount; ++level) {
        for (int slot = 0; slot < 3; ++slot) {
            const std::string text = content::goalText(level, slot);
            if (text.empty()) {
                continue;
            }
            plan.picture(
                "Tile/QuestionInfo/" + std::to_string(3 * level + slot) + ".png", 260, 36,
                [text](Canvas& c) {
                    star(c, {2, 7, 22, 22}, true);
                    drawText(c, text, {28, 1, 230, 34}, captionStyle(19, kWhite, Align::Left));
                });
        }
    }
    // Achievement captions: the name above, the task below.
    for (int i = 0; i < 59; ++i) {
        plan.picture("tu7/zi/" + std::to_string(i + 1) + ".png", 290, 40, [i](Canvas& c) {
            TextStyle name = captionStyle(17, kGold, Align::Left);
            name.face = Face::Display;
            drawText(c, content::achievementName(i), {0, 0, 290, 20}, name);
            drawText(c, content::achievementTask(i), {0, 19, 290, 21},
                     captionStyle(15, kWhite, Align::Left));
        });
    }
    // Weapon names for the shop (tu3/name) and the result screen's offer (tu5/name).
    for (int id = 0; id < 18; ++id) {
        auto draw = [id](Canvas& c) {
            TextStyle s = captionStyle(32);
            s.face = Face::Display;
            s.fill = Paint::vertical(8, 40, kWhite, lighten(weaponColor(id), 0.5f));
            s.outline = darken(weaponColor(id), 0.65f);
            s.outlineWidth = 3;
            drawText(c, content::weaponName(id), c.bounds().inset(2), s);
        };
        plan.picture("tu3/name/" + std::to_string(id) + ".png", 260, 48, draw);
        if (id >= 2) {
            plan.picture("tu5/name/" + std::to_string(id) + ".png", 260, 48, draw);
        }
    }
    // Chapter names, boss names and the boss challenge captions.
    for (int n = 1; n <= 6; ++n) {
        plan.picture("LevelName/level" + std::to_string(n) + ".png", 283, 59, [n](Canvas& c) {
            label(c, {0, 0, 283, 18}, "CHAPTER " + std::to_string(n), 15, rgb(200, 220, 255),
                  Align::Center, Face::Display, 2);
            title(c, {0, 16, 283, 43}, content::chapterName(n), 34);
        });
        plan.picture("LevelName/boss" + std::to_string(n) + ".png", 283, 59, [n](Canvas& c) {
            label(c, {0, 0, 283, 18}, "BOSS " + std::to_string(n), 15, rgb(255, 200, 190),
                  Align::Center, Face::Display, 2);
            title(c, {0, 16, 283, 43}, content::bossName(n), 34, rgb(255, 220, 200),
                  rgb(220, 40, 30));
        });
        plan.picture("LevelName/close" + std::to_string(n) + ".png", 400, 50, [n](Canvas& c) {
            c.roundRect({2, 4, 396, 42}, 20, withAlpha(rgb(20, 20, 30), 190), kOutline, 2);
            label(c, {12, 6, 376, 38},
                  "Challenge " + std::to_string(n) + " of 6 - tap the boss to fight", 20);
        });
        plan.picture("LevelName/info" + std::to_string(n) + ".png", 440, 90, [n](Canvas& c) {
            panel(c, c.bounds(), from(rgb(120, 40, 40)), 16);
            label(c, {16, 8, 404, 72}, content::bossInfo(n), 19);
        });
    }
    plan.sequence("LevelName/mo", 2, 159, 32, [](Canvas& c, int i, int) {
        for (int k = 0; k < 3; ++k) {
            c.circle(55.0f + k * 25, 16, (k == i || k == i + 1) ? 7.0f : 5.0f,
                     withAlpha(kGold, (k == i || k == i + 1) ? 255 : 140), kOutline, 2);
        }
    });
    // Hero name banners of the hero select: the name reads downwards; a shine runs over it and
    // the last frame is the name at rest.
    for (int hero = 0; hero < 2; ++hero) {
        const int w = hero == 0 ? 59 : 55;
        plan.sequence(
            hero == 0 ? "Animation/HeroName/a" : "Animation/HeroName/b", 6, w, 201,
            [hero, w](Canvas& c, int i, int n) {
                c.roundRect({2, 2, w - 4.0f, 197}, 14,
                            Paint::vertical(2, 199, hero ? rgb(220, 80, 130) : rgb(60, 120, 220),
                                            hero ? rgb(120, 30, 70) : rgb(20, 50, 120)),
                            kOutline, 3);
                std::string name = content::heroName(hero);
                for (char& ch : name) {
                    ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
                }
                const float step = 190.0f / name.size();
                for (std::size_t k = 0; k < name.size(); ++k) {
                    label(c, {4, 6 + k * step, w - 8.0f, step}, std::string(1, name[k]),
                          std::min(step, w - 12.0f), kWhite, Align::Center, Face::Display, 2);
                }
                if (i < n - 1) {
                    const float y = 201.0f * i / (n - 2);
                    c.shape(sdf::intersect(
                                sdf::roundRect(4, 4, w - 8.0f, 193, 12),
                                sdf::segment({0, y + 20}, {static_cast<float>(w), y - 20}, 9)),
                            c.bounds(), withAlpha(kWhite, 120));
                }
            });
    }
}

}  // namespace assetgen
