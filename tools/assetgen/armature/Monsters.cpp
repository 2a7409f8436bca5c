// The humanoid monster kinds: their looks, sizes (matched to the kinds' body boxes: half width and
// height) and movement lists in the order the game plays them.

#include <cmath>
#include <utility>
#include <vector>

#include "tools/assetgen/armature/Beasts.h"
#include "tools/assetgen/armature/Figures.h"
#include "tools/assetgen/armature/Motions.h"
#include "tools/assetgen/armature/Sketch.h"

namespace assetgen::armature {
namespace {

using motion::Blow;

// Declared ahead because the function type below names it and the struct in turn holds a pointer
// of that type.
struct MonsterKind;
using MoveList = std::vector<Movement> (*)(const HumanPoser& p, const MonsterKind& k);

// A humanoid monster kind. Every kind is a zombie at heart: the zombie's stoop, reach, head,
// skin, hair and glowing eyes are written out in each row unless the kind has its own.
struct MonsterKind {
    // Matched by kindOf and used as an index into the game's armature table, so it is the game's
    // own number and not the position in kKinds.
    int kind;
    HumanShape shape;
    HumanLook look;
    Held held = Held::None;
    // The animation length in frames: every movement is authored at the length the game
    // stretches it to, so the blows land on the frames the game counts.
    int frames = 60;
    // Read only by chaseAndDie. The lists that do not go through it name their blows themselves,
    // so setting this for such a kind changes nothing.
    Blow blow = Blow::Claw;
    // Has no default and is called without a check, so each row must set it; noMoves serves for a
    // figure without movements.
    MoveList moves;
    // stomperMoves depends on this: its charge selects the second head picture and the "dust"
    // bone, and both are made by addRagePage.
    bool ragePage = false;  // a second page with a roaring face and the dust of a charge
};

// Blows land 12 frames after the attack starts.
float hitOf(const MonsterKind& k) {
    // Turns the frame into a fraction of the movement: 12 of 60 frames is 0.2, 12 of 40 is 0.3.
    // The limit matters for lengths of 17 frames or less, where the blow would otherwise land too
    // close to the end or past it. `frames` must not be zero.
    return std::min(0.7f, 12.0f / static_cast<float>(k.frames));
}

// ---- movement lists, in the order the game plays them ----------------------------------------

std::vector<Movement> chaseAndDie(const HumanPoser& p, const MonsterKind& k, Movement gait) {
    const int f = k.frames;
    // The position in the list is what counts, so the gait stays at 0, the blow at 1, the deaths
    // at 2 and 3, the start at 4 and the hurt at 5. Callers choose the gait, and the kind's row
    // chooses the blow.
    return {std::move(gait),
            motion::blow(p, f, k.blow, hitOf(k)),
            motion::deathBack(p, f),
            motion::deathForward(p, f),
            motion::idle(p, f, 1.5f, "start"),
            motion::hurt(p, f)};
}

std::vector<Movement> walkerMoves(const HumanPoser& p, const MonsterKind& k) {
    return chaseAndDie(p, k, motion::walk(p, k.frames, 18, 32, true));
}

std::vector<Movement> runnerMoves(const HumanPoser& p, const MonsterKind& k) {
    return chaseAndDie(p, k, motion::run(p, k.frames, 6));
}

std::vector<Movement> butcherMoves(const HumanPoser& p, const MonsterKind& k) {
    const int f = k.frames;
    // This kind has no gait, so the idle takes the first place. The throw lets go at frame 14,
    // which is 0.23 of a 60 frame movement, and the chop is a smash whatever the row's `blow`
    // says.
    return {motion::idle(p, f, 0.8f),
            motion::throwItem(p, f, 14.0f / f, 0.85f, "throw cleaver"),
            motion::blow(p, f, Blow::Smash, hitOf(k), "chop"),
            motion::deathBack(p, f),
            motion::deathForward(p, f),
            motion::hurt(p, f)};
}

// Walks, then feigns death and crawls on.
std::vector<Movement> crawlerMoves(const HumanPoser& p, const MonsterKind& k) {
    const int f = k.frames;
    // The walker's six movements keep places 0 to 5 and the crawling ones follow at 6 to 10.
    // Adding a movement to chaseAndDie would therefore move all of these along.
    std::vector<Movement> m = walkerMoves(p, k);
    m.push_back(motion::feign(p, f));
    m.push_back(motion::crawl(p, f));
    m.push_back(motion::crawlBite(p, f, hitOf(k)));
    m.push_back(motion::crawlDeath(p, f));
    m.push_back(motion::crawlHurt(p, f));
    return m;
}

std::vector<Movement> thugMoves(const HumanPoser& p, const MonsterKind& k) {
    const int f = k.frames;
    // One death is enough here, and it comes last, after the hurt; the places differ from those of
    // chaseAndDie.
    return {motion::idle(p, f, 0.6f), motion::walk(p, f, 20, 36, false),
            motion::blow(p, f, Blow::Smash, hitOf(k), "swing bat"), motion::hurt(p, f),
            motion::deathBack(p, f)};
}

std::vector<Movement> hulkMoves(const HumanPoser& p, const MonsterKind& k) {
    const int f = k.frames;
    // Opens with the walk and has both deaths at the end. The slam lands on the shared hit frame
    // but is named here and not in the row.
    return {motion::walk(p, f, 16, 30, false, "stomp walk"),
            motion::idle(p, f, 0.8f, "breathe"),
            motion::blow(p, f, Blow::Slam, hitOf(k), "double slam"),
            motion::roar(p, f, "start roar"),
            motion::hurt(p, f),
            motion::deathBack(p, f),
            motion::deathForward(p, f)};
}

std::vector<Movement> stomperMoves(const HumanPoser& p, const MonsterKind& k) {
    const int f = k.frames;
    std::vector<Movement> m;
    // The order is walk, stomp, strike, charge start, charge, ram, hurt, roar and death, at places
    // 0 to 8.
    m.push_back(motion::walk(p, f, 15, 28, false, "heavy walk"));
    // These two blows count their own frames in place of hitOf: at 40 frames the stomp lands at 9
    // / 40 = 0.225 and the strike at 30 / 40 = 0.75.
    m.push_back(motion::blow(p, f, Blow::Slam, 9.0f / f, "stomp"));
    m.push_back(motion::blow(p, f, Blow::Smash, 30.0f / f, "strike"));
    // The charge: head down and roaring, dust at its heels.
    auto raging = [&](Movement mv, bool dust) {
        // Works on a copy of the movement and marks every key, so the face and the dust hold from
        // the first key to the last. Head display 1 is the roaring face from addRagePage; for the
        // dust, 0 shows its only picture and -1 hides it.
        for (Key& key : mv.keys) {
            key.pose[p.bones().head].display = 1;
            key.pose["dust"].display = dust ? 0 : -1;
        }
        return mv;
    };
    Movement lower = motion::blow(p, f, Blow::Bite, 0.45f, "charge start");
    // Cuts the bite off after its third key and stretches that key to the end, so the body stays
    // down and the charge can follow on. It relies on the blow having at least three keys, since
    // resize would otherwise fill up with default ones.
    lower.keys.resize(3);  // ends lowered, ready to run
    lower.keys.back().t = 1.0f;
    m.push_back(raging(lower, false));
    // The run cycle has its own length of 24 frames and does not follow the kind's `frames`. It is
    // the one movement that shows the dust.
    m.push_back(raging(motion::run(p, 24, 24, "charge"), true));
    m.push_back(raging(motion::blow(p, f, Blow::Bite, 0.2f, "ram"), false));
    m.push_back(motion::hurt(p, f));
    // The roar and the death are authored at twice the kind's length, 80 frames for a kind with
    // 40.
    m.push_back(motion::roar(p, f * 2, "start roar"));
    m.push_back(motion::deathBack(p, f * 2));
    return m;
}

// ---- the kinds -------------------------------------------------------------------------------

constexpr float kZombieHunch = 12;
// Negative turns bring the arms forward; buildHumanoid rests the back arm at -66 and the front one
// at -76 for this value.
constexpr float kZombieReach = -72;
// These colours must stay above kKinds: objects in one source are set up in the order they are
// written, and the rows copy them.
const Color4B kZombieSkin = rgb(150, 172, 128);
const Color4B kZombieHair = rgb(50, 44, 40);
const Color4B kZombieEyes = rgb(255, 226, 80);

// Rows are found by their `kind`, so their order is free and numbers may be missing; the missing
// ones from 0 to 17 are handled in monsterFigure. Whatever a row leaves out takes the default of
// its struct, for example 60 frames, a claw blow and a head radius of 9. Named fields have to
// follow the order in which the struct declares them.
const MonsterKind kKinds[] = {
    {.kind = 0,  // the walker: a woman in a torn dress
     .shape = {.legLength = 35,
               .torsoLength = 25,
               .chestWidth = 20,
               .waistWidth = 16,
               .hunch = kZombieHunch,
               .reach = kZombieReach},
     .look = {.skin = kZombieSkin,
              .shirt = rgb(176, 104, 128),
              .pants = rgb(136, 150, 114),
              .hair = rgb(70, 50, 40),
              .eyes = kZombieEyes,
              .head = HeadStyle::LongHair,
              .torn = true,
              .glowEyes = true,
              .skirt = true,
              .claws = true},
     .moves = walkerMoves},
    {.kind = 1,  // the butcher: big, in an apron, with a cleaver; does not walk
     .shape = {.legLength = 32,
               .torsoLength = 29,
               .chestWidth = 28,
               .waistWidth = 26,
               .headRadius = 9.5f,
               .armRadius = 4.6f,
               .legRadius = 5.6f,
               .hunch = 6,
               .reach = 0},
     .look = {.skin = rgb(176, 150, 160),
              .shirt = rgb(120, 110, 100),
              .pants = rgb(90, 70, 56),
              .hair = kZombieHair,
              .eyes = kZombieEyes,
              .head = HeadStyle::Bald,
              .glowEyes = true,
              .apron = true,
              .belly = true},
     .held = Held::Cleaver,
     .moves = butcherMoves},
    {.kind = 2,  // the runner: lean, red-haired, leaning into the run
     .shape = {.legLength = 37,
               .torsoLength = 24,
               .chestWidth = 18,
               .waistWidth = 15,
               .headRadius = 8.5f,
               .armRadius = 3.2f,
               .legRadius = 4.0f,
               .hunch = 20,
               .reach = -45},
     .look = {.skin = rgb(170, 180, 140),
              .shirt = rgb(60, 160, 150),
              .pants = rgb(50, 56, 80),
              .hair = rgb(200, 70, 40),
              .eyes = kZombieEyes,
              .head = HeadStyle::Ponytail,
              .torn = true,
              .glowEyes = true,
              .claws = true},
     .blow = Blow::Bite,
     .moves = runnerMoves},
    {.kind = 3,  // the crawler: a torn blue shirt, jeans, red eyes
     .shape = {.chestWidth = 23, .hunch = kZombieHunch, .reach = kZombieReach},
     .look = {.skin = kZombieSkin,
              .shirt = rgb(70, 100, 170),
              .pants = rgb(60, 76, 110),
              .hair = kZombieHair,
              .eyes = rgb(255, 70, 60),
              .head = HeadStyle::Zombie,
              .torn = true,
              .glowEyes = true,
              .claws = true},
     .moves = crawlerMoves},
    {.kind = 4,  // the boulder: a stone-plated brute that drops as a rock
     .shape = {.chestWidth = 26,
               .waistWidth = 22,
               .armRadius = 4.4f,
               .legRadius = 5.2f,
               .hunch = kZombieHunch,
               .reach = -55},
     .look = {.skin = rgb(156, 150, 136),
              .shirt = rgb(96, 80, 66),
              .pants = rgb(80, 70, 60),
              .hair = kZombieHair,
              .eyes = rgb(255, 150, 60),
              .head = HeadStyle::Bald,
              .torn = true,
              .glowEyes = true,
              .stone = true},
     .blow = Blow::Slam,
     .moves = crawlerMoves},
    {.kind = 9,  // the screamer: white hair, a purple dress, mouth open
     .shape = {.legLength = 35,
               .torsoLength = 25,
               .chestWidth = 20,
               .waistWidth = 16,
               .hunch = kZombieHunch,
               .reach = -85},
     .look = {.skin = rgb(170, 176, 190),
              .shirt = rgb(110, 60, 150),
              .pants = rgb(150, 160, 170),
              .hair = rgb(230, 230, 236),
              .eyes = rgb(120, 220, 255),
              .head = HeadStyle::LongHair,
              .torn = true,
              .glowEyes = true,
              .skirt = true,
              .openMouth = true,
              .claws = true},
     .moves = walkerMoves},
    {.kind = 11,  // the thug: cap, orange jacket, a studded bat
     .shape = {.chestWidth = 26,
               .waistWidth = 22,
               .armRadius = 4.2f,
               .legRadius = 5.0f,
               .hunch = 6,
               .reach = 0},
     .look = {.skin = kZombieSkin,
              .shirt = rgb(226, 120, 40),
              .pants = rgb(50, 50, 60),
              .hair = kZombieHair,
              .eyes = kZombieEyes,
              .accent = rgb(40, 40, 44),
              .head = HeadStyle::Cap,
              .glowEyes = true},
     .held = Held::Club,
     .moves = thugMoves},
    {.kind = 15,  // the hulk: shirtless, huge shoulders, small head
     .shape = {.legLength = 33,
               .torsoLength = 30,
               .chestWidth = 36,
               .waistWidth = 26,
               .headRadius = 8,
               .upperArm = 15,
               .foreArm = 15,
               .armRadius = 6.5f,
               .legRadius = 6.5f,
               .footLength = 11,
               .hunch = 16,
               .reach = -20},
     .look = {.skin = rgb(160, 96, 84),
              .shirt = rgb(160, 96, 84),
              .pants = rgb(70, 60, 90),
              .hair = kZombieHair,
              .eyes = rgb(255, 190, 60),
              .head = HeadStyle::Bald,
              .torn = true,
              .glowEyes = true},
     .moves = hulkMoves},
    {.kind = 5,  // the stomper boss: horned, armoured, twice a man's bulk
     .shape = {.legLength = 38,
               .torsoLength = 36,
               .chestWidth = 46,
               .waistWidth = 34,
               .headRadius = 14,
               .upperArm = 19,
               .foreArm = 18,
               .armRadius = 8.5f,
               .legRadius = 8.5f,
               .footLength = 14,
               .hunch = 14,
               .reach = -25},
     .look = {.skin = rgb(120, 146, 110),
              .shirt = rgb(120, 46, 44),
              .pants = rgb(70, 56, 50),
              .hair = kZombieHair,
              .eyes = rgb(255, 60, 40),
              .accent = rgb(170, 150, 110),
              .head = HeadStyle::Horned,
              .torn = true,
              .glowEyes = true,
              .stone = true,
              .claws = true},
     .frames = 40,
     .moves = stomperMoves,
     .ragePage = true},
};

// Lets humanoidMonster call `moves` without testing it first; the skeleton then simply has no
// movements.
std::vector<Movement> noMoves(const HumanPoser&, const MonsterKind&) {
    return {};
}

// Any other kind is drawn as a plain zombie without movements.
const MonsterKind kPlainZombie{.kind = -1,
                               .shape = {.hunch = kZombieHunch, .reach = kZombieReach},
                               .look = {.skin = kZombieSkin,
                                        .hair = kZombieHair,
                                        .eyes = kZombieEyes,
                                        .head = HeadStyle::Zombie,
                                        .torn = true,
                                        .glowEyes = true},
                               .moves = noMoves};

// Searches the rows in turn, so if a number appeared twice the first row would win. The reference
// stays valid for the whole run because both the table and the fallback are static.
const MonsterKind& kindOf(int kind) {
    for (const MonsterKind& k : kKinds) {
        if (k.kind == kind) {
            return k;
        }
    }
    return kPlainZombie;
}

HumanSpec specOf(const MonsterKind& k) {
    // The bone names and `arms` are not part of a row and keep their defaults, so all these
    // figures have two-part arms and the same bone names. stomperMoves and addRagePage still ask
    // the poser or the spec for them.
    HumanSpec s;
    s.prefix = game::kMonsterArmatures[k.kind][0].name.data();
    s.shape = k.shape;
    s.look = k.look;
    s.held = k.held;
    return s;
}

// The boss's second page: its roaring face and the dust its charge kicks up.
void addRagePage(FigureFiles& out, Rig& rig, const HumanSpec& spec, const game::DataFiles& files) {
    // The pages have to exist before one is selected. humanoidMonster has already added page 0, so
    // the first extra list becomes page 1, and there must be at least one.
    for (std::string_view extra : files.extraFrameLists) {
        out.pages.push_back({stemOf(extra), {}});
    }
    rig.setPage(1);
    // Copies the whole spec so that the roaring head keeps the size, colours and horns of the
    // normal one and shares its neck joint. Swapping the two pictures then does not make the head
    // jump.
    HumanSpec raging = spec;
    raging.look.openMouth = true;
    raging.look.eyes = rgb(255, 200, 60);
    // Becomes display 1 of the head, after the picture buildHumanoid gave it. The frame needs a
    // name of its own beside "_head.png".
    rig.addDisplay(spec.bones.head, paintHead(raging, spec.prefix + "_head_rage.png"));
    Sketch s(-40, -4, 10, 26);
    for (int i = 0; i < 4; ++i) {
        // Four puffs trail off to the left, alternating in height and shrinking: centres at x =
        // -8, -17, -26 and -35 with radii 7, 6, 5 and 4. The last one reaches -39, just inside the
        // picture's left edge at -40.
        const float x = -8 - 9 * static_cast<float>(i);
        s.circle({x, 6 + 3 * static_cast<float>(i % 2)}, 7 - static_cast<float>(i),
                 tone(rgb(170, 150, 120)), 1.0f);
    }
    // Hangs on the hips but one leg length lower, which is ground level at rest, and a little
    // behind the figure. The bone starts hidden and shows only when a key selects its display; the
    // name must match the one in stomperMoves.
    rig.hiddenBone("dust", spec.bones.hip, -6, -spec.shape.legLength, 0,
                   {s.finish(spec.prefix + "_dust.png")});
}

FigureFiles humanoidMonster(int kind) {
    const game::DataFiles& files = game::kMonsterFiles[kind];
    const MonsterKind& k = kindOf(kind);
    const HumanSpec spec = specOf(k);
    FigureFiles out;
    out.description = files.description;
    // Added first so that the pictures of the body have a page to go to.
    out.pages.push_back({stemOf(files.atlas), {}});
    out.skeletons.push_back({spec.prefix, {}, {}});
    // Refers to an element inside `out.skeletons`, so no other skeleton may be added while `sk`
    // and the rig are in use.
    Skeleton& sk = out.skeletons.back();
    Rig rig(out, sk);
    buildHumanoid(rig, spec);
    // Has to follow buildHumanoid, because the second face is added to the head bone and the dust
    // hangs on the hips.
    if (k.ragePage) {
        addRagePage(out, rig, spec, files);
    }
    // The poser gets the same spec as the rig, so bone names, leg length and reach agree between
    // the rest posture and the movements.
    sk.movements = k.moves(HumanPoser(spec), k);
    return out;
}

}  // namespace

// Sends the nine kinds that have figures of their own to their builders and the rest to the table
// in kKinds. A number listed here never reaches that table, so a row for it would have no effect.
// A new humanoid kind needs only a row and no case.
FigureFiles monsterFigure(int kind) {
    switch (kind) {
        case 6:
            return vultureFigure();
        case 7:
            return houndFigure();
        case 8:
            return warEngineFigure();
        case 10:
            return gunnerFigure();
        case 12:
            return manEaterFigure();
        case 13:
            return ironMawFigure();
        case 14:
            return fortressFigure();
        case 16:
            return bomberFigure();
        case 17:
            return phantomFigure();
        default:
            // The number goes on to index the game's file table directly, so it must be one that
            // the table contains.
            return humanoidMonster(kind);
    }
}

}  // namespace assetgen::armature
