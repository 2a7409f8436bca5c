#pragma once
// The level's foreground: the tile map the hero walks on, with the geometry read from its object
// groups: solid rectangles ("pengzhuang"), slope triangles ("zuobiao3"), interactive map objects
// ("zuobiao1") and pending monster appearances ("zuobiao2"). GetMapInfo rebuilds all of it from
// the current map; it runs on creation and on every ChangeMap.
//
// The numbers of every rectangle and slope are parsed once, when the map loads, into
// m_vCrashRect and m_vCrashTria; the collision queries read only those. The dictionaries stay
// available for code that wants the raw properties.
//
// Ownership: the tile map is a child of this layer's parent or of this layer (ChangeMap keeps it
// where it was); the MapObject and MonsterObject records are owned here and freed with the layer
// or by the next GetMapInfo, so pointers into them are valid until the map changes.

#include <memory>
#include <string>
#include <vector>

#include "classes/MapObject.h"
#include "classes/MonsterObject.h"
#include "engine/scene/Layer.h"
#include "engine/tilemap/TmxMap.h"

namespace engine {
class TMXTiledMap;
}

// A solid rectangle [x, x + width] x [y, y + height], map points.
struct CrashRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

// A solid right triangle standing on y between x and x + width; its surface rises to height at
// the right end (lowRight false) or at the left end (lowRight true, "poid" non-zero).
struct CrashTriangle {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    bool lowRight = false;

    // Whether the slope has width and lies partly over the span (left, right); a zero-width
    // slope never takes part.
    bool Spans(float left, float right) const {
        return width > 0.0f && x < right && left < x + width;
    }
    // Height of the surface above y at the point px.
    float SurfaceAt(float px) const {
        return lowRight ? (x + width - px) * height / width : (px - x) * height / width;
    }
};

class CFrontground : public engine::Layer {
public:
    // Creates the layer for `level` with the map "Tile/yindao.tmx" (level < 0) or
    // "Tile/<level>_0.tmx" as its child and reads its geometry. Auto-released.
    static CFrontground* Create(int level);
    // The same with any map file (tests, tools).
    static CFrontground* CreateWithFile(int level, const std::string& file);

    // Rebuilds every list from the current map.
    void GetMapInfo();
    // Replaces the map by `file` at (0, 0) in the same parent and reads its geometry.
    void ChangeMap(const char* file);
    // Map width in 800-point screens, truncated.
    int GetMapNums() const;

    engine::TMXTiledMap* GetTileMap() const { return m_pTileMap; }
    // Property dictionaries of the solid rectangles and slopes, in group order.
    const std::vector<engine::TmxProperties>& GetCrashRectArray() const {
        return m_pCrashRectArray;
    }
    const std::vector<engine::TmxProperties>& GetCrashTriaArray() const {
        return m_pCrashTriaArray;
    }
    // The same geometry with its numbers parsed (one entry per dictionary, same order).
    const std::vector<CrashRect>& GetCrashRects() const { return m_vCrashRect; }
    const std::vector<CrashTriangle>& GetCrashTriangles() const { return m_vCrashTria; }
    // The first map object; GetObjectNum() of them are in use. Null when there are none.
    MapObject* GetMapObjects() { return m_pMapObjects.empty() ? nullptr : m_pMapObjects.data(); }
    int GetObjectNum() const { return m_iObjectNum; }
    // The boss reward replaces the object list by `records` fresh records and then counts the
    // crates it lands; the count never exceeds the records held.
    void ResetMapObjects(int records);
    void SetObjectNum(int count);
    // Monster appearance points (none in companion levels) and their dictionaries.
    std::vector<std::unique_ptr<MonsterObject>>& GetMonsterObjects() { return m_vMonsterObject; }
    const std::vector<engine::TmxProperties>& GetMonsterGroup() const { return m_pMonsterGroup; }
    int GetLevel() const { return m_iLevel; }

    // One record of group "zuobiao1", initialised and filled per kind. `pictureSize` gives the
    // size of a picture in points (width, height; zero when missing).
    using PictureSize = engine::Size (*)(const std::string& picture);
    static MapObject ReadMapObject(const engine::TmxProperties& values, int levelType,
                                   PictureSize pictureSize);
    static MonsterObject ReadMonsterObject(const engine::TmxProperties& values);
    static CrashRect ReadCrashRect(const engine::TmxProperties& values);
    static CrashTriangle ReadCrashTriangle(const engine::TmxProperties& values);

private:
    CFrontground() = default;
    bool initWithFile(int level, const std::string& file);
    void ApplyLayerDepths();

    int m_iLevel = 0;
    engine::TMXTiledMap* m_pTileMap = nullptr;  // held by the node tree
    std::vector<engine::TmxProperties> m_pCrashRectArray;
    std::vector<engine::TmxProperties> m_pCrashTriaArray;
    std::vector<CrashRect> m_vCrashRect;
    std::vector<CrashTriangle> m_vCrashTria;
    std::vector<MapObject> m_pMapObjects;
    int m_iObjectNum = 0;
    std::vector<engine::TmxProperties> m_pMonsterGroup;
    std::vector<std::unique_ptr<MonsterObject>> m_vMonsterObject;
};
