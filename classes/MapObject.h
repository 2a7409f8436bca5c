#pragma once
// One interactive object of the level map (group "zuobiao1"): platforms, crates, doors, traps,
// triggers and sinking zones, told apart by m_iId (kind 0..19). CFrontground builds the records
// when a map loads and owns them; the object runner moves and opens them, and the collision
// queries treat the solid ones as walls. The nodes belong to the tile map's node tree.

#include <string>

namespace engine {
class Node;
}

struct MapObject {
    int m_iId = 0;      // kind 0..19 ("id")
    float m_fX = 0.0f;  // lower left corner
    float m_fY = 0.0f;
    float m_fWidth = 0.0f;  // size, per kind or from the picture
    float m_fHeight = 0.0f;
    float m_fStart = 0.0f;    // start of a moving object or a kind parameter
    float m_fEnd = 0.0f;      // end of a moving object or a kind parameter
    float m_fSpeed = 0.0f;    // movement step per frame
    float m_fSpeedY = 0.0f;   // the fish's vertical velocity
    int m_iType = 0;          // variant of the kind
    int m_iAdd = 0;           // kind parameter
    int m_iNum = -1;          // kind parameter
    int m_iDir = 1;           // kind parameter, usually a direction
    bool m_bActive = false;   // run-time state of the object runner
    bool m_bRunning = false;  // run-time state, preset per kind
    bool m_bShown = false;    // a barrier rose, a fish is stunned
    bool m_bArmed = false;    // a barrier falls once its zone's kills are done
    bool m_bCanHit = false;   // a fish may still bite on this jump
    std::string m_strPicture;
    engine::Node* m_pNode = nullptr;
    engine::Node* m_pNode2 = nullptr;
    engine::Node* m_pNode3 = nullptr;
    bool m_bSolid = false;  // blocks the hero in CheckInWall and CheckCrash
    int m_iHitSerial = 0;   // the last swing that struck it, so one swing strikes once
};

// Kinds with a meaning outside the object runner.
inline constexpr int kMapObjectUnsafeFloor = 13;  // standing on it is never a revival point
inline constexpr int kMapObjectSinkingZone = 19;  // slows a fall instead of blocking
inline constexpr int kMapObjectKindCount = 20;
