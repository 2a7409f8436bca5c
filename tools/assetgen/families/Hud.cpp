// The level's head-up display (tu4/), its control buttons, the damage overlay, wave banners, the
// plane, the combo display and the small sprites of shots (casings, smoke, slash, cleaver).
#include <cmath>

#include "tools/assetgen/families/Common.h"
#include "tools/assetgen/families/Content.h"
#include "tools/assetgen/families/Families.h"

namespace assetgen {
namespace {

using namespace art;

constexpr float kPi = 3.14159265f;

// A round control button in both states with an icon on its face.
void control(Plan& plan, const std::string& released, const std::string& pressed, int size,
             Palette p, IconFn icon) {
    auto draw = [=](bool down) {
        return [=](Canvas& c) {
            const float r = size / 2.0f - 2;
            const Box face = roundButton(c, size / 2.0f, size / 2.0f - 1, r, p, down);
            icon(c, face);
        };
    };
    plan.picture(released, size, size, draw(false));
    if (pressed != released) {
        plan.picture(pressed, size, size, draw(true));
    }
}

void bar(Canvas& c, Color4B top, Color4B bottom) {
    c.roundRect(c.bounds(), c.height() / 2.0f,
                Paint::vertical(0, static_cast<float>(c.height()), top, bottom));
    c.roundRect({3, 2, c.width() - 6.0f, c.height() * 0.35f}, c.height() * 0.2f,
                withAlpha(kWhite, 70));
}

void healthFrame(Canvas& c, bool alarm) {
    const Color4B rim = alarm ? rgb(230, 50, 40) : rgb(90, 110, 150);
    const Box body{20, 4, c.width() - 22.0f, c.height() - 8.0f};
    c.roundRect(body, body.h / 2, withAlpha(rgb(16, 18, 28), 220), kOutline, 2);
    c.shape(
        sdf::ring(sdf::roundRect(body.x + 3, body.y + 3, body.w - 6, body.h - 6, body.h / 2 - 3),
                  2.5f),
        body, alarm ? rgb(255, 90, 70) : rim);
    heart(c, {0, 0, 34, static_cast<float>(c.height())},
          alarm ? rgb(255, 60, 50) : rgb(220, 60, 70));
    if (alarm) {
        glow(c, 17, c.height() / 2.0f, 20, rgb(255, 60, 40, 120));
    }
}

}  // namespace

void addHudPictures(Plan& plan) {
    // Control buttons (released / pressed), sized to their touch areas.
    control(plan, "tu4/zuo.png", "tu4/zuo2.png", 120, blue(),
            [](Canvas& c, Box b) { arrow(c, b, 180, kWhite); });
    control(plan, "tu4/you.png", "tu4/you2.png", 120, blue(),
            [](Canvas& c, Box b) { arrow(c, b, 0, kWhite); });
    control(plan, "tu4/gongji.png", "tu4/gongji2.png", 104, red(), [](Canvas& c, Box b) {
        const float r = b.w / 2;
        c.ringShape(b.cx(), b.cy(), r * 0.7f, r * 0.16f, kWhite);
        for (float a : {0.0f, 90.0f, 180.0f, 270.0f}) {
            const float rad = a * 3.14159265f / 180;
            c.line({b.cx() + std::cos(rad) * r * 0.35f, b.cy() + std::sin(rad) * r * 0.35f},
                   {b.cx() + std::cos(rad) * r * 1.0f, b.cy() + std::sin(rad) * r * 1.0f},
                   r * 0.14f, kWhite);
        }
        c.circle(b.cx(), b.cy(), r * 0.12f, kWhite);
    });
    control(plan, "tu4/tao.png", "tu4/tao2.png", 96, green(),
            [](Canvas& c, Box b) { arrow(c, b, 270, kWhite); });
    control(plan, "tu4/shoulei.png", "tu4/shoulei2.png", 96, from(rgb(96, 130, 70)),
            [](Canvas& c, Box b) { grenade(c, b.inset(2)); });
    control(plan, "tu4/zhanting1.png", "tu4/zhanting1.png", 72, blue(),
            [](Canvas& c, Box b) { pauseBars(c, b); });
    auto skillButton = [](bool down) {
        return [down](Canvas& c) {
            const Box face = roundButton(c, 48, 48, 46, purple(), down);
            bolt(c, {face.x + face.w * 0.2f, face.y - 2, face.w * 0.6f, face.h * 0.8f});
            label(c, {4, 78, 88, 26}, "SKILL", 20, kGold, Align::Center, Face::Display, 2);
        };
    };
    plan.picture("tu4/skillbtn1.png", 96, 106, skillButton(false));
    plan.picture("tu4/skillbtn2.png", 96, 106, skillButton(true));
    // The heal area lies over the heal-box icons; only its outline shows when drawn.
    for (const auto& [path, down] :
         {std::pair{"tu4/huanqiang.png", false}, std::pair{"tu4/huanqiang2.png", true}}) {
        plan.picture(path, 160, 50, [down = down](Canvas& c) {
            c.roundRect(c.bounds().inset(2), 22, withAlpha(kWhite, down ? 70 : 25),
                        withAlpha(kWhite, 140), 2);
        });
    }
    // The skill gauge at the top: its fill (skill1, placed at (35, 33) of this picture) grows from
    // the bottom up inside the socket, which shows a dim bolt while empty so the gauge reads as
    // the skill's even before the first kill.
    plan.picture("tu4/an.png", 80, 80, [](Canvas& c) {
        const float cx = 35, cy = 80 - 33;
        c.circle(cx, cy, 33,
                 Paint::vertical(cy - 33, cy + 33, rgb(150, 120, 200), rgb(70, 50, 110)), kOutline,
                 3);
        c.circle(cx, cy, 28, rgb(30, 22, 52), kOutline, 2);
        bolt(c, {cx - 10, cy - 18, 20, 36}, rgb(120, 90, 170));
        c.ringShape(cx, cy, 30.5f, 2, withAlpha(kGold, 220));
    });
    plan.picture("tu4/skill1.png", 56, 56, [](Canvas& c) {
        c.circle(28, 28, 27, Paint::radial({22, 20}, 34, rgb(250, 210, 255), rgb(150, 60, 220)));
        bolt(c, {18, 10, 20, 36}, rgb(255, 250, 200));
    });
    // Weapon dial around the fire button (centre 50 points above the screen's lower edge): the
    // blade and the gun sit on its left arc at 10 and 8 o'clock, both above the edge; the one in
    // hand is gold, the other a blue disc on which the steel and the dark outline of the icon both
    // read (on the dark ring the blade vanished).
    for (int gun = 0; gun < 2; ++gun) {
        plan.picture(gun ? "tu4/change2.png" : "tu4/change1.png", 170, 170, [gun](Canvas& c) {
            c.ringShape(85, 85, 72, 22, Paint::vertical(0, 170, rgb(90, 96, 110), rgb(40, 44, 56)));
            c.shape(sdf::ring(sdf::circle(85, 85, 72), 24), {0, 0, 170, 170}, kClear, kOutline,
                    2.5f);
            auto badge = [&](float degrees, int id, bool inHand) {
                const float a = degrees * kPi / 180;
                const float x = 85 + 72 * std::cos(a);
                const float y = 85 - 72 * std::sin(a);
                if (inHand) {
                    glow(c, x, y, 30, rgb(255, 220, 90, 150));
                    c.circle(x, y, 23,
                             Paint::vertical(y - 23, y + 23, rgb(255, 226, 120), rgb(230, 160, 40)),
                             kOutline, 2.5f);
                } else {
                    c.circle(x, y, 21,
                             Paint::vertical(y - 21, y + 21, rgb(120, 146, 196), rgb(64, 82, 126)),
                             kOutline, 2);
                }
                weapon(c, {x - 20, y - 11, 40, 22}, id);
            };
            badge(150, 2, !gun);  // the blade
            badge(198, 3, gun);   // the gun
            arrow(c, {120, 8, 40, 40}, 45, kWhite);
        });
    }
    // Heal boxes: frame, full and empty icons; the frame carries the heartbeat line behind them.
    // The frame is centred at x 665, the boxes at 593, 645 and 697: its plate spans only the boxes
    // (x 547..733), clear of the top board on its left and tucked under the pause button.
    plan.picture("tu4/di.png", 260, 64, [](Canvas& c) {
        c.roundRect({12, 6, 186, 52}, 24, withAlpha(rgb(16, 18, 30), 200), kOutline, 2.5f);
        c.shape(sdf::ring(sdf::roundRect(16, 10, 178, 44, 20), 2), {12, 6, 186, 52},
                rgb(220, 70, 80));
    });
    iconPicture(plan, "tu4/xuebao.png", 46, 42, [](Canvas& c, Box b) { healBox(c, b); });
    iconPicture(plan, "tu4/xuebao2.png", 46, 42, [](Canvas& c, Box b) { healBox(c, b, true); });
    plan.picture("tu4/shuzidi.png", 46, 30, [](Canvas& c) {
        c.roundRect({1, 1, 44, 28}, 12, rgb(120, 60, 190), kOutline, 2);
        label(c, {4, 3, 16, 24}, "x", 16, kWhite, Align::Center, Face::Display, 1);
    });
    // The top board is centred at x 414 (its picture spans x 224..604) and lies above the heal
    // boxes and the skill-charge badge: its plate ends at x 476, left of the badge (x 477..523)
    // and the first heal box (from x 570), and holds the skill gauge (x 404) and the money count
    // (from x 219).
    plan.picture("tu4/board.png", 380, 52, [](Canvas& c) {
        c.polygon({{0, 0}, {252, 0}, {234, 50}, {22, 50}},
                  Paint::vertical(0, 50, rgb(96, 104, 124), rgb(40, 44, 58)), kOutline, 3);
        c.polygon({{140, 0}, {220, 0}, {212, 46}, {148, 46}}, withAlpha(kOutline, 90));
        c.circle(236, 12, 4, rgb(180, 186, 200), kOutline, 1.5f);
        c.circle(16, 12, 4, rgb(180, 186, 200), kOutline, 1.5f);
    });
    plan.picture("tu4/zhengchang.png", 200, 34, [](Canvas& c) { healthFrame(c, false); });
    plan.picture("tu4/hong.png", 200, 34, [](Canvas& c) { healthFrame(c, true); });
    plan.picture("tu4/xue1.png", 160, 16,
                 [](Canvas& c) { bar(c, rgb(140, 240, 110), rgb(40, 160, 40)); });
    plan.picture("tu4/xue2.png", 160, 16,
                 [](Canvas& c) { bar(c, rgb(255, 230, 110), rgb(220, 150, 20)); });
    plan.picture("tu4/xue3.png", 160, 16,
                 [](Canvas& c) { bar(c, rgb(255, 120, 100), rgb(200, 30, 30)); });
    // Limit displays: the digits sit right of the icon at x 73..190, y 28..93 from the bottom.
    for (int distance = 0; distance < 2; ++distance) {
        plan.picture(distance ? "tu4/limitM.png" : "tu4/limitT.png", 232, 110,
                     [distance](Canvas& c) {
                         panel(c, {0, 0, 232, 110},
                               from(distance ? rgb(60, 130, 90) : rgb(60, 90, 150)), 18);
                         if (distance) {
                             flag(c, {12, 24, 54, 64});
                         } else {
                             clock(c, {12, 28, 54, 54});
                         }
                         label(c, {10, 4, 212, 14}, distance ? "DISTANCE" : "TIME LEFT", 12, kGold,
                               Align::Center, Face::Display, 1);
                         label(c, {194, 40, 34, 40}, distance ? "m" : "s", 24, kWhite,
                               Align::Center, Face::Display, 2);
                     });
    }
    // Blood splashes on the map.
    for (int k = 1; k <= 2; ++k) {
        plan.picture("tu4/blood" + std::to_string(k) + ".png", 100, 90, [k](Canvas& c) {
            engine::Random r(seedOf("blood") + k);
            const Color4B red = rgb(170, 10, 16, 230);
            c.ellipse(50, 45, 28 + 6 * k, 20, red);
            for (int i = 0; i < 9; ++i) {
                const float a = r.nextFloat() * 6.283f;
                const float d = 24 + r.nextFloat() * 18;
                c.circle(50 + std::cos(a) * d, 45 + std::sin(a) * d * 0.7f, 3 + r.nextFloat() * 6,
                         red);
            }
        });
    }
    // Sound switch of the pause screen.
    for (int off = 0; off < 2; ++off) {
        plan.picture(off ? "tu4/shengying2.png" : "tu4/shengying.png", 110, 110, [off](Canvas& c) {
            const Box face = roundButton(c, 55, 55, 52, off ? grey() : green(), false);
            speaker(c, face, !off);
        });
    }
    // The damage flash: red at the edges, clear in the middle.
    plan.picture("xue.png", 800, 480, [](Canvas& c) {
        for (int y = 0; y < 480; ++y) {
            for (int x = 0; x < 800; ++x) {
                const float dx = (x - 400) / 400.0f;
                const float dy = (y - 240) / 240.0f;
                const float d = std::sqrt(dx * dx + dy * dy);
                const float a = std::clamp((d - 0.55f) / 0.6f, 0.0f, 1.0f);
                c.blend(x, y, rgb(200, 0, 0), a * 0.85f);
            }
        }
    });
    // Wave banners 1..9.
    plan.sequence("tu10/", 9, 320, 90, [](Canvas& c, int i, int) {
        c.roundRect({10, 14, 300, 62}, 30,
                    Paint::vertical(14, 76, rgb(200, 40, 40, 230), rgb(110, 10, 10, 230)), kOutline,
                    3);
        title(c, {20, 10, 280, 70}, "WAVE " + std::to_string(i + 1), 44);
    });
    // The plane of the level intro; its engine (with the exhaust particle) sits near (440, 210).
    plan.picture("tu8/feijiti.png", 460, 240, [](Canvas& c) {
        const Paint body = Paint::vertical(60, 200, rgb(150, 160, 150), rgb(70, 80, 70));
        c.polygon({{20, 110}, {70, 70}, {380, 66}, {450, 100}, {440, 150}, {360, 176}, {60, 170}},
                  body, kOutline, 3);
        c.polygon({{0, 60}, {60, 60}, {110, 112}, {40, 112}}, body, kOutline, 3);        // tail fin
        c.polygon({{160, 140}, {300, 140}, {250, 236}, {200, 236}}, body, kOutline, 3);  // wing
        c.roundRect({330, 14, 120, 40}, 18,
                    Paint::vertical(14, 54, rgb(120, 120, 130), rgb(50, 50, 60)), kOutline,
                    3);  // engine
        c.polygon({{360, 54}, {380, 54}, {390, 70}, {350, 70}}, rgb(80, 80, 90), kOutline, 2);
        for (int w = 0; w < 5; ++w) {
            c.roundRect({150.0f + w * 40, 92, 26, 22}, 6, rgb(150, 210, 240), kOutline, 2);
        }
        c.polygon({{400, 90}, {446, 104}, {436, 128}, {392, 122}}, rgb(150, 210, 240), kOutline,
                  2);  // cockpit
        c.rect({70, 126, 280, 8}, rgb(200, 160, 40));
    });
    // The combo display: backdrop, word, and the digits (lianjinum, a digit atlas).
    plan.picture("lianji.png", 170, 120, [](Canvas& c) {
        c.polygon(starPoints(85, 60, 70, 44, 12, 0),
                  Paint::radial({85, 60}, 70, rgb(255, 200, 60, 230), rgb(230, 80, 20, 160)),
                  kOutline, 2.5f);
    });
    plan.picture("lianjiWord.png", 124, 44, [](Canvas& c) { title(c, c.bounds(), "COMBO", 34); });
    // Small sprites of the fight.
    plan.picture("shells.png", 10, 5, [](Canvas& c) {
        c.roundRect({0, 0, 10, 5}, 1.5f,
                    Paint::vertical(0, 5, rgb(255, 220, 120), rgb(170, 110, 30)));
    });
    plan.picture("shortgunshell.png", 14, 7, [](Canvas& c) {
        c.roundRect({0, 0, 10, 7}, 2, Paint::vertical(0, 7, rgb(240, 80, 60), rgb(150, 20, 20)));
        c.rect({10, 0, 4, 7}, Paint::vertical(0, 7, rgb(255, 220, 120), rgb(170, 110, 30)));
    });
    plan.picture("yan1.png", 48, 40,
                 [](Canvas& c) { smoke(c, c.bounds(), 0.0f, seedOf("yan1"), rgb(170, 170, 170)); });
    plan.picture("AttackEffect.png", 110, 90, [](Canvas& c) {
        auto arc = sdf::subtract(sdf::circle(62, 45, 43), sdf::circle(44, 45, 40));
        c.shape(arc, c.bounds(),
                Paint::linear({0, 0}, {110, 90},
                              {{0, rgb(255, 255, 255, 250)}, {1, rgb(120, 200, 255, 120)}}));
    });
    plan.picture("caidao.png", 44, 22, [](Canvas& c) {
        c.polygon({{14, 2}, {42, 2}, {42, 18}, {18, 18}},
                  Paint::vertical(2, 18, rgb(230, 234, 240), rgb(150, 156, 166)), kOutline, 2);
        c.roundRect({1, 8, 15, 7}, 3, rgb(120, 70, 40), kOutline, 1.5f);
        c.circle(36, 7, 2, kOutline);
    });
}

}  // namespace assetgen
