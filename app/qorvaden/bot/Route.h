#pragma once
// The bot's sense of the way through a level that is not just "run right": the keys it has seen
// and not yet taken come before the door (also keys left behind or on ledges above), a tower is
// climbed, and a key below is reached by walking off the ledge the hero stands on. What it reads
// is what the screen shows: the keys and the door while they are in sight (remembered once seen,
// as a player remembers them) and the map's ground near the hero.
//
// Climbing is a search over jumps played forward with the movement rules the planner uses: from
// where the hero is, which hold of the direction and which presses of jump end standing on the
// chosen ledge above. The bot follows the first frame of the best such jump and plans again on
// the next frame.

#include <vector>

#include "tools/assetgen/levels/Physics.h"

class CGameControler;

namespace qorvaden::bot {

// The walkable top of a solid: feet stand at `top` between x0 and x1.
struct Surface {
    float x0 = 0;
    float x1 = 0;
    float top = 0;
    bool contains(float x) const { return x >= x0 && x <= x1; }
};

// The free tops of the map's ground within `halfWidth` x `halfHeight` of (x, y): the stretches of
// rectangle tops with room for the hero's body above them.
std::vector<Surface> surfacesNear(const assetgen::levels::Collision& world, float x, float y,
                                  float halfWidth, float halfHeight);

// The next ledge on a climb towards feet height `goalY` near `goalX`: the highest surface above
// the hero that the hero's jumps reach (not above the goal by more than a step), nearest the goal
// across. False when there is none.
bool nextLedge(const std::vector<Surface>& surfaces, const assetgen::levels::HeroProfile& hero,
               float heroX, float heroY, float goalX, float goalY, Surface& ledge);

// One frame of a jump onto `ledge`: the direction to hold and whether to press jump. `found` is
// false when no tried jump from here lands on it; `frames` is how long the found one takes to
// land.
struct ClimbStep {
    bool found = false;
    int dir = 0;
    bool jump = false;
    int frames = 0;
};
ClimbStep climbTo(const assetgen::levels::Collision& world,
                  const assetgen::levels::HeroProfile& hero,
                  const assetgen::levels::HeroState& start, const Surface& ledge, float minX,
                  float maxX);

class Route {
public:
    // Where to walk this step, given the goal the bot would have without a route.
    float goalX(const CGameControler& level, const assetgen::levels::Collision& world,
                const assetgen::levels::HeroProfile& hero, float defaultGoal);
    // After the planner's choice: a jump that lands on the ledge climbed to, or over a gap that
    // running on does not cross, takes the legs (direction and jump); true when it did.
    bool steer(const assetgen::levels::Collision& world, const assetgen::levels::HeroProfile& hero,
               const assetgen::levels::HeroState& state, float maxX, int& dir, bool& jump);

private:
    struct SeenKey {
        int index = 0;   // in the map's object list
        float x = 0;     // the middle of the box that takes it
        float feet = 0;  // the feet height that takes it (the ground under it)
    };
    void look(const CGameControler& level);
    float goalOf(const CGameControler& level, const assetgen::levels::Collision& world,
                 const assetgen::levels::HeroProfile& hero, float defaultGoal);
    // Over a gap that running on does not cross: a jump onto the nearest ground ahead.
    bool hop(const assetgen::levels::Collision& world, const assetgen::levels::HeroProfile& hero,
             const assetgen::levels::HeroState& state, float maxX, int& dir, bool& jump);

    const void* m_map = nullptr;  // the map part the memory below belongs to
    std::vector<SeenKey> m_keys;
    bool m_haveTarget = false;
    float m_targetX = 0;
    float m_targetY = 0;  // feet height wanted
    float m_goalX = 0;
    bool m_climbing = false;
    bool m_hopping = false;
    Surface m_ledge;
    bool m_haveLedge = false;
    bool m_walkingOff = false;  // on the way off a ledge to a goal below
    float m_walkOffX = 0;
    bool m_explore = false;  // at the closed door without a key in mind: look back for one
    float m_doorX = -1;
};

}  // namespace qorvaden::bot
