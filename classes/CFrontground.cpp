/*
 * Loads a level's tile map and turns its object groups into plain records: solid rectangles,
 * slopes, map objects and monster points. Create picks the file, initWithFile hangs the map under
 * the layer, and GetMapInfo rebuilds the lists from it; ChangeMap swaps the map and runs
 * GetMapInfo again. The static Read functions each convert one property dictionary into one
 * record. The level number, set before the first read, steers the layer depths, the crate contents
 * and whether monster points become records.
 */
#include "classes/CFrontground.h"

#include <cstdio>
#include <cstdlib>

#include "classes/CGameControler.h"
#include "classes/ResourceTables.h"
#include "engine/core/Log.h"
#include "engine/scene/TextureCache.h"
#include "engine/tilemap/TMXTiledMap.h"

namespace {

// Object groups of a level map.
constexpr const char* kCrashRectGroup = "pengzhuang";
constexpr const char* kCrashTriaGroup = "zuobiao3";
constexpr const char* kMapObjectGroup = "zuobiao1";
constexpr const char* kMonsterGroup = "zuobiao2";

constexpr const char* kTutorialMap = "Tile/yindao.tmx";
constexpr float kScreenWidth = GameApp::kDesignWidth;  // maps are counted in screens
// A picture's lowest 24 pixels are drawn below the object's walkable top.
constexpr float kPictureFootHeight = 24.0f;

// Layer depths: levels below 49 lift their fourth layer over the hero (depth 4); the hidden
// stages order their layers 1..7 explicitly; later levels keep the file order.
constexpr int kFrontLayerIndex = 3;
constexpr int kFrontLayerDepth = 5;
constexpr int kLastHiddenStage = 54;
// Entry i - 1 belongs to layer i: layer 1 gets depth 0, layers 2 and 3 get 1, and layers 6 and 7
// get 5. Layer 0 has no entry and is left where it is.
constexpr int kHiddenStageDepths[] = {0, 1, 1, 2, 2, 5, 5};  // layers 1..7

// The result points into `values`, so it must not outlive that dictionary. Null means the key is
// absent, which differs from a key with empty text.
const std::string* find(const engine::TmxProperties& values, const char* key) {
    auto it = values.find(key);
    return it == values.end() ? nullptr : &it->second;
}

// Number conversions of the map's string properties. Like the editor's own readers they take the
// leading number of the text and read a missing or unreadable value as 0.
float ReadFloat(const engine::TmxProperties& values, const char* key) {
    const std::string* text = find(values, key);
    return text ? std::strtof(text->c_str(), nullptr) : 0.0f;
}

int ReadInt(const engine::TmxProperties& values, const char* key) {
    const std::string* text = find(values, key);
    if (!text)
        return 0;
    // Integer properties written as "12.0" still read as 12.
    return static_cast<int>(std::strtol(text->c_str(), nullptr, 10));
}

unsigned ReadUnsigned(const engine::TmxProperties& values, const char* key) {
    // Goes through int, so a negative text wraps: "-1" becomes the largest unsigned value.
    return static_cast<unsigned>(ReadInt(values, key));
}

engine::Size TexturePictureSize(const std::string& picture) {
    engine::Texture* texture = engine::TextureCache::getInstance().addImage(picture);
    // A picture that cannot be loaded gives a zero size, which ReadMapObject takes as a sign to
    // keep the size it already has.
    return texture ? texture->contentSize() : engine::Size{};
}

// Copies the dictionaries, so the result stays valid after the map node is replaced.
std::vector<engine::TmxProperties> GroupValues(const engine::TMXTiledMap& map, const char* group) {
    std::vector<engine::TmxProperties> values;
    const std::vector<engine::TmxObject>& objects = map.getObjects(group);
    values.reserve(objects.size());
    for (const engine::TmxObject& object : objects) values.push_back(object.values);
    return values;
}

}  // namespace

CFrontground* CFrontground::Create(int level) {
    if (level < 0)
        return CreateWithFile(level, kTutorialMap);
    char file[32];
    // Level 12 gives "Tile/12_0.tmx". Even a ten-digit level needs only 22 bytes with the
    // terminator, so the name is not cut.
    std::snprintf(file, sizeof file, "Tile/%d_0.tmx", level);
    return CreateWithFile(level, file);
}

CFrontground* CFrontground::CreateWithFile(int level, const std::string& file) {
    auto* layer = new CFrontground();
    layer->autorelease();
    layer->initWithFile(level, file);
    return layer;
}

bool CFrontground::initWithFile(int level, const std::string& file) {
    // Has to come before GetMapInfo, which reads the level for the layer depths and the level
    // type.
    m_iLevel = level;
    m_pTileMap = engine::TMXTiledMap::create(file);
    addChild(m_pTileMap, 0, engine::Node::kInvalidTag);
    GetMapInfo();
    return true;
}

// Puts the new map in the old one's place, with the same parent, depth and tag. m_iLevel stays as
// it was, so the new file is read by the rules of the current level, and changes made to the old
// object records are lost because the lists are rebuilt.
void CFrontground::ChangeMap(const char* file) {
    engine::Node* parent = this;
    int z = 0;
    int tag = engine::Node::kInvalidTag;
    if (m_pTileMap) {
        if (m_pTileMap->getParent())
            parent = m_pTileMap->getParent();
        // Depth and tag are read before the removal, since dropping the parent's reference may
        // destroy the old map.
        z = m_pTileMap->getZOrder();
        tag = m_pTileMap->getTag();
        m_pTileMap->removeFromParent();
    }
    // A null name becomes an empty one, because a std::string must not be built from a null
    // pointer.
    m_pTileMap = engine::TMXTiledMap::create(file ? file : "");
    m_pTileMap->setPosition(0.0f, 0.0f);
    parent->addChild(m_pTileMap, z, tag);
    GetMapInfo();
}

int CFrontground::GetMapNums() const {
    if (!m_pTileMap)
        return 0;
    const engine::TmxMap& map = m_pTileMap->getMapInfo();
    // Multiplies before dividing and drops a partial screen. If a screen is 800 wide, 1000 tiles
    // of 32 give 40 and 1010 tiles still give 40.
    return map.width * map.tileWidth / static_cast<int>(kScreenWidth);
}

void CFrontground::ResetMapObjects(int records) {
    // Every old record is replaced by a blank one, and a negative request counts as zero. The
    // object count can only shrink here: with 10 counted, a reset to 4 lowers it to 4, while a
    // reset to 20 leaves it at 10 until SetObjectNum raises it.
    m_pMapObjects.assign(static_cast<std::size_t>(records > 0 ? records : 0), MapObject{});
    if (m_iObjectNum > records)
        m_iObjectNum = records > 0 ? records : 0;
}

void CFrontground::SetObjectNum(int count) {
    const int held = static_cast<int>(m_pMapObjects.size());
    // Clamped to 0..held, so a loop up to the count stays inside m_pMapObjects.
    m_iObjectNum = count < 0 ? 0 : (count > held ? held : count);
}

void CFrontground::GetMapInfo() {
    // All lists are emptied before the map is tested, so without a map they end up empty and hold
    // nothing from the previous one.
    m_pCrashRectArray.clear();
    m_pCrashTriaArray.clear();
    m_vCrashRect.clear();
    m_vCrashTria.clear();
    m_pMapObjects.clear();
    m_iObjectNum = 0;
    m_pMonsterGroup.clear();
    m_vMonsterObject.clear();
    if (!m_pTileMap)
        return;
    const engine::TMXTiledMap& map = *m_pTileMap;

    // Solid rectangles and slopes, parsed once here so the per-frame queries never touch the
    // dictionaries.
    m_pCrashRectArray = GroupValues(map, kCrashRectGroup);
    m_pCrashTriaArray = GroupValues(map, kCrashTriaGroup);
    m_vCrashRect.reserve(m_pCrashRectArray.size());
    for (const auto& values : m_pCrashRectArray) m_vCrashRect.push_back(ReadCrashRect(values));
    m_vCrashTria.reserve(m_pCrashTriaArray.size());
    for (const auto& values : m_pCrashTriaArray) {
        m_vCrashTria.push_back(ReadCrashTriangle(values));
        // Written as a negated comparison so that a NaN width is caught along with zero and
        // negative ones. The slope has already been added, which keeps the indexes of m_vCrashTria
        // in step with m_pCrashTriaArray.
        if (!(m_vCrashTria.back().width > 0.0f)) {
            engine::Log::warnOnce("slope width " + map.getMapInfo().path,
                                  "map " + map.getMapInfo().path +
                                      ": a slope without width has no surface and is ignored");
        }
    }

    ApplyLayerDepths();

    const int levelType = CGameControler::LevelTypeOf(m_iLevel);
    const std::vector<engine::TmxObject>& objects = map.getObjects(kMapObjectGroup);
    m_pMapObjects.reserve(objects.size());
    for (const engine::TmxObject& object : objects) {
        // The size lookup is passed in as a function, so ReadMapObject itself does not depend on
        // the texture cache.
        m_pMapObjects.push_back(ReadMapObject(object.values, levelType, &TexturePictureSize));
    }
    m_iObjectNum = static_cast<int>(m_pMapObjects.size());

    m_pMonsterGroup = GroupValues(map, kMonsterGroup);
    // Companion levels make their monsters in waves; the map's points are kept but not used.
    if (levelType != CGameControler::kLevelTypeCompanion) {
        m_vMonsterObject.reserve(m_pMonsterGroup.size());
        for (const auto& values : m_pMonsterGroup) {
            // Each record sits behind its own pointer, so its address survives growth or
            // reordering of the vector.
            m_vMonsterObject.push_back(std::make_unique<MonsterObject>(ReadMonsterObject(values)));
        }
    }
}

void CFrontground::ApplyLayerDepths() {
    const auto& layers = m_pTileMap->getLayers();
    if (m_iLevel < ResourceTables::kFirstHiddenStage) {
        // Only a map with at least four layers has one to lift; shorter ones keep the order of the
        // file.
        if (layers.size() > kFrontLayerIndex) {
            m_pTileMap->reorderChild(layers[kFrontLayerIndex].get(), kFrontLayerDepth);
        }
    } else if (m_iLevel <= kLastHiddenStage) {
        // Bounded by the map and by the table, so a map with few layers is fine and layers past
        // the seventh keep their depth.
        for (std::size_t i = 1; i < layers.size() && i <= std::size(kHiddenStageDepths); ++i) {
            m_pTileMap->reorderChild(layers[i].get(), kHiddenStageDepths[i - 1]);
        }
    }
}

CrashRect CFrontground::ReadCrashRect(const engine::TmxProperties& values) {
    return {ReadFloat(values, "x"), ReadFloat(values, "y"), ReadFloat(values, "width"),
            ReadFloat(values, "height")};
}

CrashTriangle CFrontground::ReadCrashTriangle(const engine::TmxProperties& values) {
    // Any nonzero "poid" sets the flag, and a missing one reads as 0 and leaves it false.
    return {ReadFloat(values, "x"), ReadFloat(values, "y"), ReadFloat(values, "width"),
            ReadFloat(values, "height"), ReadUnsigned(values, "poid") != 0};
}

MonsterObject CFrontground::ReadMonsterObject(const engine::TmxProperties& values) {
    MonsterObject monster;
    monster.m_fX = ReadFloat(values, "x");
    monster.m_fY = ReadFloat(values, "y");
    monster.m_iType = MonsterKindFromId(ReadUnsigned(values, "id"));
    // Other kinds ignore "dist" and keep the record's default.
    if (monster.m_iType == 4)
        monster.m_iDist = ReadInt(values, "dist");
    // The product is taken in unsigned arithmetic, where an oversized value wraps instead of
    // overflowing a signed int. A "time" of 3 gives a delay of 150.
    monster.m_iDelay = static_cast<int>(ReadUnsigned(values, "time") * 50u);
    monster.m_iNum = ReadInt(values, "num");
    // With "num" zero or missing, the range and both time limits keep their defaults, even if the
    // map sets them.
    if (monster.m_iNum != 0) {
        monster.m_iRange = ReadInt(values, "range");
        monster.m_iTimeMax = ReadInt(values, "timemax");
        monster.m_iTimeMin = ReadInt(values, "timmin");  // the key is spelled so in the maps
    }
    monster.m_iStage = ReadInt(values, "z");
    return monster;
}

// Reads the fields shared by all kinds, then lets the kind decide what the remaining properties
// mean: the same key can land in different fields, as "max" does for kinds 2, 7 and 11. A null
// `pictureSize` is allowed and skips the picture sizing.
MapObject CFrontground::ReadMapObject(const engine::TmxProperties& values, int levelType,
                                      PictureSize pictureSize) {
    MapObject o;
    o.m_iId = ReadInt(values, "id");
    o.m_fX = ReadFloat(values, "x");
    o.m_fY = ReadFloat(values, "y");

    const auto setSize = [&o](float width, float height) {
        o.m_fWidth = width;
        o.m_fHeight = height;
    };
    // Kinds 2, 3 and 6 pick their picture by "type" counted from 1.
    const auto readPlatformPicture = [&o, &values] {
        const int t = static_cast<int>(ReadUnsigned(values, "type"));
        // A "type" of 1 means index 0, and m_iType holds the same shifted index.
        o.m_strPicture = ResourceTables::ObjectPicture(t - 1);
        o.m_iType = t - 1;
    };

    switch (o.m_iId) {
        case 0:  // trigger of a kill zone
            o.m_iDir = ReadInt(values, "type");
            o.m_iType = ReadInt(values, "index");
            o.m_iAdd = ReadInt(values, "add");
            o.m_iNum = ReadInt(values, "num");
            setSize(170.0f, 800.0f);
            o.m_bRunning = false;
            break;
        case 1:  // crate
            // Unlike the platforms, crates pass "type" to the picture table without subtracting 1.
            o.m_strPicture =
                ResourceTables::BoxPicture(static_cast<int>(ReadUnsigned(values, "type")));
            if (levelType == CGameControler::kLevelTypeTutorial)
                o.m_iNum = ReadInt(values, "item");
            o.m_fStart = 0.0f;
            break;
        case 2:  // platform moving sideways up to "max"
            readPlatformPicture();
            o.m_fEnd = ReadFloat(values, "max");
            // Kind 2 starts from its x and kind 3 from its y, because m_fStart and m_fEnd describe
            // the axis the platform moves along.
            o.m_fStart = o.m_fX;
            o.m_fSpeed = 2.0f;
            o.m_bSolid = true;
            break;
        case 3:  // platform moving up and down up to "max"
            readPlatformPicture();
            o.m_fEnd = ReadFloat(values, "max");
            o.m_fStart = o.m_fY;
            o.m_fSpeed = 2.0f;
            o.m_bSolid = true;
            break;
        case 4:
            o.m_strPicture = "Tile/a3.png";
            o.m_iType = 0;
            o.m_bRunning = false;
            o.m_bSolid = true;
            break;
        case 5:
            o.m_strPicture = "Tile/a4.png";
            o.m_iType = 0;
            break;
        case 6: {  // platform moving once towards "to"
            readPlatformPicture();
            o.m_fEnd = ReadFloat(values, "to");
            o.m_fStart = o.m_fX;
            o.m_fSpeed = 2.0f;
            // Only an exact 0 gives direction 1, and a missing or unreadable "to" also reads as 0.
            // Any other target gives -1.
            o.m_iDir = o.m_fEnd == 0.0f ? 1 : -1;
            o.m_bSolid = true;
            break;
        }
        case 7:
            o.m_iType = ReadInt(values, "type");
            // The two fields swap roles compared with kinds 2 and 3: m_fStart takes "max" and
            // m_fEnd takes the object's own y.
            o.m_fStart = ReadFloat(values, "max");
            o.m_iAdd = 0;
            o.m_fEnd = o.m_fY;
            break;
        case 8:
            o.m_iAdd = 0;
            o.m_bRunning = false;
            break;
        case 9:
            o.m_iType = ReadInt(values, "type");
            o.m_iAdd = 0;
            o.m_fStart = 200.0f;
            o.m_bRunning = true;
            setSize(100.0f, 40.0f);
            o.m_bSolid = true;
            break;
        case 10:
            o.m_iType = ReadInt(values, "type");
            o.m_iAdd = 249;
            o.m_bRunning = true;
            setSize(500.0f, 800.0f);
            o.m_bSolid = true;
            break;
        case 11:
            o.m_iType = ReadInt(values, "type");
            o.m_iAdd = ReadInt(values, "max");
            o.m_bRunning = false;
            // Only types 0 and 1 have a size here; another type keeps the record's default size.
            if (o.m_iType == 0)
                setSize(130.0f, 111.0f);
            if (o.m_iType == 1)
                setSize(344.0f, 170.0f);
            o.m_bSolid = true;
            break;
        case 12:
            o.m_iNum = 0;
            break;
        case kMapObjectUnsafeFloor:
            o.m_fStart = 0.0f;
            o.m_iType = 0;
            setSize(117.0f, 63.0f);
            o.m_bSolid = true;
            break;
        case 14:
            o.m_bRunning = true;
            setSize(49.0f, 80.0f);
            break;
        case 15:
            o.m_iType = ReadInt(values, "index");
            o.m_bRunning = true;
            setSize(20.0f, 20.0f);
            break;
        case 16:
            o.m_bRunning = true;
            setSize(100.0f, 200.0f);
            o.m_bSolid = true;
            break;
        case 17:
            setSize(10.0f, 10.0f);
            break;
        case 18:
            setSize(56.0f, 42.0f);
            break;
        case kMapObjectSinkingZone:
            // The size comes from the map and is read as whole numbers, so a width of "56.8"
            // counts as 56.
            setSize(static_cast<float>(ReadInt(values, "width")),
                    static_cast<float>(ReadInt(values, "height")));
            break;
        default:  // unknown kinds keep the record's defaults
            break;
    }

    // A picture gives the size; a missing one leaves the kind's size (the miss is logged once).
    if (!o.m_strPicture.empty() && pictureSize) {
        const engine::Size size = pictureSize(o.m_strPicture);
        // Both sides must be positive, otherwise neither is applied. A 64 by 64 picture gives a
        // box 64 wide and 64 - 24 = 40 high.
        if (size.width > 0.0f && size.height > 0.0f) {
            o.m_fWidth = size.width;
            o.m_fHeight = size.height - kPictureFootHeight;
        }
    }
    return o;
}
