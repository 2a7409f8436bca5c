#pragma once
// One pending monster appearance, read from the level map's group "zuobiao2" (or made by the
// wave generator of companion levels). CFrontground owns the records of its map; the spawner
// turns them into live monsters when their stage and delay are due.

struct MonsterObject {
    float m_fX = 0.0f;   // "x"
    float m_fY = 0.0f;   // "y"
    int m_iDist = 0;     // "dist": fall height, monster kind 4 only
    int m_iType = 0;     // monster kind 0..17, from "id" 101..118
    int m_iDelay = 0;    // frames before the (next) appearance: "time" x 50, or the wave delay
    int m_iNum = 0;      // further appearances after the first; negative = without end
    int m_iRange = 0;    // random spread of x ("range", 0 unless "num" is non-zero); in waves the
                         // side to enter from ("toward", non-zero = right)
    int m_iTimeMax = 0;  // seconds, upper bound of the pause between repeats ("timemax")
    int m_iTimeMin = 0;  // seconds, lower bound ("timmin")
    int m_iStage = 0;    // spawn stage at which the record is active ("z")
};

// The monster kind of a map spawn id: (id mod 100) + 25 * (id / 100) - 26, so 101..118 give 0..17.
constexpr int MonsterKindFromId(unsigned id) {
    return static_cast<int>(id % 100u) + 25 * static_cast<int>(id / 100u) - 26;
}
