/*
 * Loads TMX maps, from fixture files or from text held in the tests, and checks the layers,
 * tilesets, objects and problem texts that come out. Tests on files go through TmxMap::load; tests
 * on inline text go through TmxMap::parse, some with a reader callback that serves tilesets or
 * pictures and records the paths asked for. Bad input is judged by the map's own problems list and
 * by what stays usable. The log is state shared by the tests: those that expect problems switch
 * its level off and set it back to Info at the end.
 */
#include "engine/tilemap/TmxMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Image.h"
#include "engine/core/Log.h"
#include "engine/tilemap/TmxData.h"

namespace {

using engine::TmxMap;
using engine::TmxTile;

// Also builds expected values: the loader's resolved paths are compared with this string character
// by character, so the separator and the absence of ".." parts matter.
std::string data(const std::string& name) {
    return std::string(QV_TEST_DATA_DIR) + "/" + name;
}

// Matches part of a text, so a case need not spell out the whole message. An empty text matches
// the first problem there is but still fails on an empty list, which is how a case can ask for
// "some problem" only.
bool anyProblemContains(const TmxMap& map, const std::string& text) {
    for (const auto& p : map.problems) {
        if (p.find(text) != std::string::npos)
            return true;
    }
    return false;
}

// Row by row from the top, four to a row: column 2 of row 1 is index 1 * 4 + 2 = 6, gid 6. The
// zeros are empty cells. The intact layer of the truncated fixture must give this list too.
const std::vector<uint32_t> kEncodedGids = {1, 2, 3, 4, 5, 0, 6, 7, 8, 1, 0, 2};

// Each layer is named after its encoding, so the name in a failure message tells which decoder
// went wrong.
TEST(TmxMap, EveryDataFormatGivesTheSameGids) {
    TmxMap map = TmxMap::load(data("encodings.tmx"));
    ASSERT_FALSE(map.empty());
    EXPECT_TRUE(map.problems.empty());
    EXPECT_EQ(map.width, 4);
    EXPECT_EQ(map.height, 3);
    EXPECT_EQ(map.tileWidth, 16);
    EXPECT_EQ(map.sizeInPoints(), engine::Size(64, 48));

    std::vector<std::string> names;
    for (const auto& layer : map.layers) {
        names.push_back(layer.name);
        EXPECT_EQ(layer.gids, kEncodedGids) << layer.name;
    }
    // The loop above would pass on a map without layers; this list proves that the five were read,
    // and in this order.
    EXPECT_EQ(names, (std::vector<std::string>{"csv", "base64", "zlib", "gzip", "xml"}));
    EXPECT_EQ(map.layer("zlib")->tileAt(2, 1).gid, 6u);  // column 2 of the second row from the top
    // Column 4 is one past the right edge. Without a check of the column, index 0 * 4 + 4 would
    // read gid 5, the first tile of the next row.
    EXPECT_EQ(map.layer("zlib")->tileAt(4, 0).gid, 0u);  // outside
    EXPECT_EQ(map.layer("nothing"), nullptr);
}

TEST(TmxMap, FlipBitsAreSplitFromTheGid) {
    TmxMap map = TmxMap::load(data("flips.tmx"));
    const auto* layer = map.layer("flipped");
    ASSERT_NE(layer, nullptr);
    struct Case {
        int column, row;
        TmxTile tile;
    };
    // No flag, each flag alone, two of the pairs and all three together, so a flag read from
    // another's bit shows up. Cell 1,1 is left out here because it holds the gid without a
    // tileset, checked below.
    const Case cases[] = {
        {0, 0, {1, false, false, false}}, {1, 0, {1, true, false, false}},
        {2, 0, {2, false, true, false}},  {3, 0, {3, false, false, true}},
        {0, 1, {4, true, true, true}},    {2, 1, {5, true, false, true}},
        {3, 1, {6, false, true, true}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(layer->tileAt(c.column, c.row), c.tile) << c.column << "," << c.row;
    }
    // gid 9 is beyond the tileset: reported with its place, kept in the data.
    EXPECT_EQ(layer->tileAt(1, 1).gid, 9u);
    EXPECT_EQ(map.tilesetFor(9), nullptr);
    EXPECT_TRUE(
        anyProblemContains(map, "1 tiles without a tileset (first: gid 9 at column 1, row 1)"));
}

TEST(TmxMap, ExternalTilesetAndImageCollection) {
    TmxMap map = TmxMap::load(data("external.tmx"));
    ASSERT_FALSE(map.empty());
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(map.problems.empty()) << map.problems.front();
    ASSERT_EQ(map.tilesets.size(), 2u);

    // Sorted by firstgid although the file lists the collection first.
    const auto& terrain = map.tilesets[0];
    EXPECT_EQ(terrain.name, "terrain");
    EXPECT_EQ(terrain.source, data("sets/terrain.tsx"));
    EXPECT_EQ(terrain.image.source, data("art/terrain.png"));  // relative to the .tsx
    EXPECT_EQ(terrain.tileOffset, engine::Point(0, -3));
    // Compares addresses: tilesetFor points into map.tilesets and makes no copy, so its result
    // must not outlive the map or a change to that vector.
    ASSERT_EQ(map.tilesetFor(6), &terrain);
    auto rect =
        terrain.sourceOf(6)->rect;  // local tile 5: column 1, row 1, past margin and spacing
    // Margin 1, then one step of 18, which is the 16 of a tile plus the 2 of spacing, in both
    // directions. Local tile 0, checked next, sits at the margin alone.
    EXPECT_EQ(rect, engine::Rect(1 + 18, 1 + 18, 16, 16));
    EXPECT_EQ(map.tilesetFor(1)->sourceOf(1)->rect, engine::Rect(1, 1, 16, 16));

    const auto& props = map.tilesets[1];
    EXPECT_TRUE(props.isImageCollection());
    // In a collection each tile brings its own picture, so the source must be looked up per gid
    // and its rectangle starts at the picture's corner.
    EXPECT_EQ(map.tilesetFor(9), &props);
    EXPECT_EQ(props.sourceOf(9)->image->source, data("props/crate.png"));
    EXPECT_EQ(props.sourceOf(9)->rect, engine::Rect(0, 0, 40, 30));
    EXPECT_EQ(props.sourceOf(12)->image->source, data("props/tree.png"));
    EXPECT_FALSE(props.sourceOf(10));  // ids of a collection may have gaps
    EXPECT_EQ(map.tilesetFor(13), nullptr);
    // tile() takes the id local to the tileset, while tilesetFor and sourceOf take the map's gid.
    EXPECT_EQ(props.tile(0)->properties.at("solid"), "true");

    // A layer inside a group: opacities multiply, offsets add, y turned upwards.
    const auto* ground = map.layer("ground");
    ASSERT_NE(ground, nullptr);
    EXPECT_FLOAT_EQ(ground->opacity, 0.25f);
    EXPECT_EQ(ground->offset, engine::Point(5, 1));
    // Mixes tiles of both tilesets with an empty cell: sorting the tilesets must leave the gids as
    // they are.
    EXPECT_EQ(ground->gids, (std::vector<uint32_t>{1, 8, 9, 12, 0, 2}));
}

TEST(TmxMap, ObjectsBecomeDictionariesInYUpMapPoints) {
    TmxMap map = TmxMap::load(data("objects.tmx"));
    ASSERT_FALSE(map.empty());
    EXPECT_EQ(map.properties.at("music"), "MS/level1.mp3");
    EXPECT_EQ(map.layer("main")->properties.at("speed"), "0.5");
    ASSERT_NE(map.objectGroup("zuobiao1"), nullptr);
    EXPECT_EQ(map.objectGroup("missing"), nullptr);

    // The expected values are text because the dictionary holds text. A number must therefore also
    // be written the expected way: "32.0" in place of "32" would fail.
    struct Case {
        const char* group;
        int index;
        const char *x, *y, *width, *height;
    };
    // The map is 160 points high; a rectangle's y is its bottom edge.
    const Case cases[] = {
        {"pengzhuang", 0, "32", "32", "64", "32"},      // 160 - 96 - 32
        {"pengzhuang", 1, "0", "144", "320", "16"},     // the top strip
        {"zuobiao1", 0, "100.5", "99.75", "10", "20"},  // fractions stay exact
        {"zuobiao1", 1, "10", "140", "0", "0"},         // a point
        {"zuobiao1", 2, "64", "0", "16", "16"},         // a tile object stands on its y
        {"zuobiao1", 3, "200", "60", "0", "0"},         // a polygon's first vertex
        {"zuobiao2", 0, "60", "105", "0", "0"},         // the group's offset is added
    };
    for (const Case& c : cases) {
        // at() throws when the group holds too few objects, so a lost object fails the test rather
        // than reading past the end.
        const auto& object = map.objectGroup(c.group)->objects.at(c.index);
        SCOPED_TRACE(std::string(c.group) + " #" + std::to_string(c.index));
        EXPECT_EQ(object.values.at("x"), c.x);
        EXPECT_EQ(object.values.at("y"), c.y);
        EXPECT_EQ(object.values.at("width"), c.width);
        EXPECT_EQ(object.values.at("height"), c.height);
    }

    const auto& objects = map.objectGroup("zuobiao1")->objects;
    const auto& door = objects[0];
    // The same numbers as the dictionary's x, y, width and height, but as floats and with y
    // already counted upwards.
    EXPECT_EQ(door.bounds, engine::Rect(100.5f, 99.75f, 10, 20));
    // The serial number stays reachable here, since a custom property named id takes its key in
    // the dictionary.
    EXPECT_EQ(door.id, 3);
    EXPECT_EQ(door.type, "gate");
    EXPECT_EQ(door.values.at("id"), "4");    // the custom property, not the serial number
    EXPECT_EQ(door.values.at("type"), "7");  // the custom property wins over the attribute
    EXPECT_EQ(door.values.at("name"), "door");
    EXPECT_EQ(door.values.at("max"), "2.5");
    EXPECT_EQ(door.values.at("note"), "first line\nsecond line");
    EXPECT_EQ(door.values.at("size.w"), "3");
    // The dictionary keeps only text; the declared type of a property has to be read from
    // customProperties.
    EXPECT_EQ(door.customProperties.front().type, "int");

    EXPECT_EQ(objects[1].shape, engine::TmxShape::Point);
    EXPECT_EQ(objects[2].shape, engine::TmxShape::Tile);
    EXPECT_EQ(objects[3].shape, engine::TmxShape::Polygon);
    EXPECT_EQ(objects[3].points,
              (std::vector<engine::Point>{{0, 0}, {20, 0}, {20, 10}}));  // Tiled's -10 is up
    EXPECT_EQ(objects[4].shape, engine::TmxShape::Ellipse);
    EXPECT_EQ(map.objectGroup("zuobiao2")->objects[0].values.at("time"), "3");
}

TEST(TmxMap, BadInputNeverCrashesAndSaysWhy) {
    struct Case {
        const char* file;
        bool empty;
        std::size_t layers;
        const char* problem;
    };
    // Each row loads its file afresh. A file with several faults has a row for each, which shows
    // that one damaged layer does not stop the others from being reported. The layer count
    // includes damaged layers, and the empty problem text accepts any message.
    const Case cases[] = {
        {"broken/absent.tmx", true, 0, "cannot read the map"},
        {"broken/malformed.tmx", true, 0, "malformed XML"},
        {"broken/text.tmx", true, 0, ""},
        {"broken/nosize.tmx", true, 0, "map size 0 x 3"},
        {"broken/truncated.tmx", false, 2, "layer \"cut\": compressed data ends early"},
        {"broken/corrupt.tmx", false, 3, "layer \"zlib\": corrupt zlib data"},
        {"broken/corrupt.tmx", false, 3, "layer \"base64\": invalid base64 character"},
        {"broken/corrupt.tmx", false, 3, "layer \"csv\": CSV data holds fewer tiles"},
        {"broken/gids.tmx", false, 1, "cannot read tileset"},
        {"broken/gids.tmx", false, 1, "3 tiles without a tileset (first: gid 9 at column 1"},
        {"broken/huge.tmx", false, 3, "layer \"c\": the map holds more tiles than 33554432"},
    };
    // The problems below are expected, so they are kept out of the test output.
    engine::Log::setLevel(engine::LogLevel::Off);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.problem);
        TmxMap map = TmxMap::load(data(c.file));
        EXPECT_EQ(map.empty(), c.empty);
        EXPECT_EQ(map.layers.size(), c.layers);
        EXPECT_FALSE(map.problems.empty());
        EXPECT_TRUE(anyProblemContains(map, c.problem));
    }
    engine::Log::setLevel(engine::LogLevel::Info);

    // A damaged layer stays in its place, empty; the layers around it are read.
    TmxMap truncated = TmxMap::load(data("broken/truncated.tmx"));
    EXPECT_TRUE(truncated.layers[0].gids.empty());
    // The damaged layer has no gids at all, so tileAt must answer 0 without indexing the empty
    // vector.
    EXPECT_EQ(truncated.layers[0].tileAt(0, 0).gid, 0u);
    EXPECT_EQ(truncated.layers[1].gids, kEncodedGids);
}

TEST(TmxMap, AProblemIsLoggedOnceHoweverOftenTheMapLoads) {
    engine::Log::setLevel(engine::LogLevel::Off);
    // Another test loads this same file. Without the reset its problem could already count as
    // logged, and the count below would stay at 0.
    engine::Log::resetOnce();
    engine::Log::resetProblemCount();
    for (int i = 0; i < 3; ++i) {
        // Every load must list the problem in its own map; only the logging is held to once.
        EXPECT_EQ(TmxMap::load(data("broken/truncated.tmx")).problems.size(), 1u);
    }
    // Problems are counted even while the level is Off.
    EXPECT_EQ(engine::Log::problemCount(), 1);
    engine::Log::setLevel(engine::LogLevel::Info);
}

TEST(TmxMap, ExternalTilesetsGoThroughTheGivenReader) {
    const std::string text =
        R"(<map orientation="orthogonal" width="2" height="1" tilewidth="8" tileheight="8">
             <tileset firstgid="1" source="../sets/a.tsx"/>
             <layer name="l" width="2" height="1"><data encoding="csv">1,2</data></layer>
           </map>)";
    std::vector<std::string> asked;
    auto reader = [&](const std::string& path) -> std::optional<std::string> {
        asked.push_back(path);
        return R"(<tileset name="a" tilewidth="8" tileheight="8" tilecount="2" columns="2">
                    <image source="a.png" width="16" height="8"/></tileset>)";
    };
    TmxMap map = TmxMap::parse(text, "Tile/maps/level.tmx", reader);
    // "../sets/a.tsx" is resolved against the folder of the map, Tile/maps, and the ".." is folded
    // away before the reader is asked. The single entry also shows that the picture is not read
    // when the tileset states its size.
    EXPECT_EQ(asked, std::vector<std::string>{"Tile/sets/a.tsx"});
    ASSERT_EQ(map.tilesets.size(), 1u);
    // Relative to the tileset's folder; taken from the map's folder it would be Tile/maps/a.png.
    EXPECT_EQ(map.tilesets[0].image.source, "Tile/sets/a.png");
    EXPECT_TRUE(map.problems.empty());
}

// The first bytes of a picture of each format the size reader knows, 40 x 24 pixels.
std::string pictureHeader(const std::string& format) {
    // Takes a list of numbers because the headers contain zero bytes, at which a string built from
    // a plain literal would end.
    auto bytes = [](std::initializer_list<int> list) {
        std::string out;
        for (int b : list) out.push_back(static_cast<char>(b));
        return out;
    };
    if (format == "png") {
        std::vector<unsigned char> png = engine::Image(40, 24).encodePng();
        return std::string(png.begin(), png.end());
    }
    if (format == "gif") {
        // Width and height follow the signature as two bytes each, low byte first.
        return "GIF89a" + bytes({40, 0, 24, 0, 0, 0, 0});
    }
    if (format == "bmp") {  // stored from the top row down: the height is negative
        // Fourteen bytes of file header, then the info header: its own size 40, the width 40, and
        // the height as a signed 32-bit number, low byte first. 0xFFFFFFE8 is -24, so the reader
        // has to drop the sign.
        return "BM" + std::string(12, '\0') +
               bytes({40, 0, 0, 0, 40, 0, 0, 0, 0xE8, 0xFF, 0xFF, 0xFF}) + std::string(16, '\0');
    }
    if (format == "jpeg") {  // a comment segment, a fill byte, then the frame header
        // A segment's length counts its own two bytes, so 4 covers just "hi". In the frame header
        // the height comes before the width, after the length 11 and the precision 8.
        return bytes({0xFF, 0xD8, 0xFF, 0xFE, 0,  4, 'h', 'i', 0xFF, 0xFF, 0xC2,
                      0,    11,   8,    0,    24, 0, 40,  1,   1,    0x11, 0});
    }
    return "not a picture";
}

TEST(TmxMap, AnAtlasWithoutItsSizeTakesItFromThePicture) {
    // How older editors wrote a tileset: no columns, no tile count, a picture without its size.
    const std::string text =
        R"(<map orientation="orthogonal" width="2" height="1" tilewidth="8" tileheight="8">
             <tileset firstgid="1" name="old" tilewidth="8" tileheight="8" spacing="2" margin="1">
               <image source="old.pic"/></tileset>
             <layer name="l" width="2" height="1"><data encoding="csv">1,8</data></layer>
           </map>)";
    for (const std::string format : {"png", "gif", "bmp", "jpeg"}) {
        SCOPED_TRACE(format);
        std::vector<std::string> asked;
        TmxMap map = TmxMap::parse(text, "Tile/old.tmx", [&](const std::string& path) {
            asked.push_back(path);
            return std::optional<std::string>(pictureHeader(format));
        });
        EXPECT_EQ(asked, std::vector<std::string>{"Tile/old.pic"});
        ASSERT_EQ(map.tilesets.size(), 1u);
        const engine::TmxTileset& set = map.tilesets[0];
        EXPECT_EQ(set.image.width, 40);
        EXPECT_EQ(set.image.height, 24);
        EXPECT_EQ(set.columns, 4);    // (40 - 2 margin + 2 spacing) / 10
        // (24 - 2 + 2) / 10 is 2.4, and only whole rows count: 2 rows of 4 columns.
        EXPECT_EQ(set.tileCount, 8);  // two rows
        EXPECT_TRUE(map.problems.empty()) << map.problems.front();
        ASSERT_TRUE(set.sourceOf(8));
        // Gid 8 is local tile 7, column 3 of row 1: x is 1 + 3 * 10, y is 1 + 1 * 10.
        EXPECT_EQ(set.sourceOf(8)->rect, engine::Rect(31, 11, 8, 8));
    }

    engine::Log::setLevel(engine::LogLevel::Off);
    TmxMap unknown = TmxMap::parse(text, "Tile/old.tmx", [](const std::string&) {
        return std::optional<std::string>(pictureHeader("text"));
    });
    EXPECT_TRUE(anyProblemContains(unknown, "picture Tile/old.pic has no size"));
    // The tileset stays in the list, but without a picture size no tile can be placed in it.
    EXPECT_FALSE(unknown.tilesets[0].sourceOf(1));
    engine::Log::setLevel(engine::LogLevel::Info);
}

TEST(TmxMap, DamagedPictureHeadersGiveNoSize) {
    const std::string png = pictureHeader("png");
    // The PNG's width ends at byte 20 and its height would follow, so that cut leaves half a size.
    // The JPEG segment claims length 1 although the length field alone takes 2; its string is
    // given an explicit size because it contains a zero byte.
    const std::string cases[] = {
        "",
        png.substr(0, 20),                           // cut inside the size
        pictureHeader("jpeg").substr(0, 12),         // cut before the frame header
        std::string("\xFF\xD8\xFF\xE0\x00\x01", 6),  // a segment length below its own size
        "GIF89a" + std::string(4, '\0'),             // zero sides
        "BM" + std::string(24, '\xFF'),              // sides far beyond any picture
    };
    for (const std::string& bytes : cases) {
        EXPECT_FALSE(engine::tmx::readPictureSize(bytes)) << bytes.size() << " bytes";
    }
}

// Three chunks of 2 x 2 around the editor's origin, the left ones at negative columns, each in
// another encoding, and one object; the map is what the chunks cover.
constexpr const char* kInfiniteMap =
    R"(<map orientation="orthogonal" width="30" height="20" tilewidth="8" tileheight="8" infinite="1">
         <tileset firstgid="1" name="s" tilewidth="8" tileheight="8" tilecount="16" columns="4">
           <image source="s.png" width="32" height="32"/></tileset>
         <layer id="1" name="ground" width="30" height="20">
           <data encoding="csv">
             <chunk x="-2" y="0" width="2" height="2">1,2,3,4</chunk>
             <chunk x="2" y="2" width="2" height="2">5,0,0,6</chunk>
           </data>
         </layer>
         <group name="g"><layer id="2" name="top" width="30" height="20">
           <data encoding="base64" compression="zlib">
             <chunk x="0" y="-2" width="2" height="2">eJxjZGBgYAJiZiBmAWIAAGAACw==</chunk>
           </data>
         </layer></group>
         <objectgroup name="o"><object id="1" x="-16" y="0" width="8" height="8"/></objectgroup>
       </map>)";

TEST(TmxMap, AnInfiniteMapIsTheRectangleItsChunksCover) {
    // No reader is passed: the tileset is inline and states its picture's size. The 30 x 20
    // written in the map and its layers must give way to the chunks.
    TmxMap map = TmxMap::parse(kInfiniteMap, "Tile/inf.tmx");
    EXPECT_TRUE(map.problems.empty()) << map.problems.front();
    EXPECT_TRUE(map.infinite);
    // Columns -2..3 and rows -2..3 of the editor.
    EXPECT_EQ(map.width, 6);
    EXPECT_EQ(map.height, 6);
    EXPECT_EQ(map.originColumn, -2);
    EXPECT_EQ(map.originRow, -2);
    ASSERT_EQ(map.layers.size(), 2u);
    // The rectangle is shared by the whole map: each layer gets the full 6 x 6 although its own
    // chunks cover less, so one cell means the same place in both.
    for (const auto& layer : map.layers) {
        EXPECT_EQ(layer.width, 6) << layer.name;
        EXPECT_EQ(layer.height, 6) << layer.name;
    }
    const engine::TmxTileLayer& ground = map.layers[0];
    struct Cell {
        int column, row;
        uint32_t gid;
    };
    // A cell is the editor's place minus the origin: gid 5 at 2,2 lands at 2 + 2 = 4 in both
    // directions. Of the empty cells, 5,4 is a zero written in a chunk, while 2,2 and 0,0 lie in
    // no chunk of this layer.
    const Cell cells[] = {{0, 2, 1}, {1, 2, 2}, {0, 3, 3}, {1, 3, 4}, {4, 4, 5},
                          {5, 5, 6}, {5, 4, 0}, {2, 2, 0}, {0, 0, 0}};
    for (const Cell& c : cells) {
        EXPECT_EQ(ground.tileAt(c.column, c.row).gid, c.gid) << c.column << "," << c.row;
    }
    // zlib data of the gids 1, 2, 3, 4 at editor columns 0..1, rows -2..-1.
    EXPECT_EQ(map.layers[1].tileAt(2, 0).gid, 1u);
    EXPECT_EQ(map.layers[1].tileAt(3, 1).gid, 4u);
    // The object at the editor's x -16, y 0 is at the map's left edge, 16 points below the top.
    const engine::TmxObject& object = map.objectGroups.at(0).objects.at(0);
    // -16 plus two columns of 8 is 0: objects move by the same origin as the tiles.
    EXPECT_EQ(object.values.at("x"), "0");
    EXPECT_EQ(object.values.at("y"), "24");  // 48 high - 16 - 8
}

TEST(TmxMap, ADamagedChunkLeavesOnlyItsOwnCellsEmpty) {
    struct Case {
        const char* chunks;
        const char* problem;
        uint32_t keptGid;  // the gid at the map's top left, from the good chunk
    };
    // In the third case the chunks cover a single cell but bring three, and the first one's gid
    // stays. The last x does not fit in 32 bits and must be refused, not wrapped round.
    const Case cases[] = {
        {R"(<chunk x="0" y="0" width="1" height="1">7</chunk>
            <chunk x="1" y="0" width="1" height="1">1,2</chunk>)",
         "chunk at 1, 0: CSV data holds more tiles", 7},
        {R"(<chunk x="0" y="0" width="1" height="1">7</chunk>
            <chunk x="1" y="0" width="0" height="1"></chunk>)",
         "a chunk has no usable place or size", 7},
        {R"(<chunk x="0" y="0" width="1" height="1">7</chunk>
            <chunk x="0" y="0" width="1" height="1">8</chunk>
            <chunk x="0" y="0" width="1" height="1">9</chunk>)",
         "more cells than the layer", 7},
        {R"(<chunk x="0" y="0" width="1" height="1">7</chunk>
            <chunk x="9999999999" y="0" width="1" height="1">8</chunk>)",
         "a chunk has no usable place or size", 7},
    };
    engine::Log::setLevel(engine::LogLevel::Off);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        std::string text =
            R"(<map width="1" height="1" tilewidth="8" tileheight="8" infinite="1">
                 <layer name="l"><data encoding="csv">)" +
            std::string(c.chunks) + "</data></layer></map>";
        TmxMap map = TmxMap::parse(text, "Tile/inf.tmx");
        ASSERT_EQ(map.layers.size(), 1u);
        EXPECT_TRUE(anyProblemContains(map, c.problem));
        // The map declares no tileset, yet the gid is kept in the data.
        EXPECT_EQ(map.layers[0].tileAt(0, 0).gid, c.keptGid);
    }
    // Chunks that together span more than a layer may hold make the map unusable.
    TmxMap far = TmxMap::parse(
        R"(<map width="1" height="1" tilewidth="8" tileheight="8" infinite="1"><layer name="l">
             <data encoding="csv"><chunk x="-70000" y="0" width="1" height="1">1</chunk>
             <chunk x="70000" y="0" width="1" height="1">1</chunk></data></layer></map>)",
        "Tile/far.tmx");
    EXPECT_TRUE(far.empty());
    // Both ends count: 70000 + 70000 + 1 columns. Only two cells hold a tile, so the size must be
    // judged from the span before cells are set aside for it.
    EXPECT_TRUE(anyProblemContains(far, "the chunks cover 140001 x 1 tiles"));
    engine::Log::setLevel(engine::LogLevel::Info);
}

}  // namespace
