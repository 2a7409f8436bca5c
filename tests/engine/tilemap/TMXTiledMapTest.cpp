#include "engine/tilemap/TMXTiledMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"

namespace {

using namespace engine;

std::string data(const std::string& name) {
    return std::string(QV_TEST_DATA_DIR) + "/" + name;
}

// Keeps every quad drawn; the layers draw each tile as four vertices.
class RecordingRenderer : public Renderer {
public:
    explicit RecordingRenderer(Size frame) : m_frame(frame) {}
    Size frameSize() const override { return m_frame; }
    void clear(Color4B) override {}
    void drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const int*,
                       int, BlendMode) override {
        ++calls;
        textures.push_back(texture);
        this->vertices.insert(this->vertices.end(), vertices, vertices + vertexCount);
    }
    std::size_t quads() const { return vertices.size() / 4; }

    int calls = 0;
    std::vector<const Texture*> textures;
    std::vector<Vertex> vertices;

protected:
    void applyScissor(const std::optional<Rect>&) override {}

private:
    Size m_frame;
};

// A texture registered under the path a map names, so no picture file is needed.
Texture* provideTexture(const std::string& path, int width, int height) {
    auto texture = makeRef<Texture>(Image(width, height, {200, 100, 50, 255}), path);
    return TextureCache::getInstance().addTexture(path, texture.get());
}

int drawnTiles(TMXTiledMap* map) {
    int n = 0;
    for (const auto& layer : map->getLayers()) n += layer->getDrawnTileCount();
    return n;
}

TEST(TMXTiledMap, LayersAreChildrenInFileOrderAtTheirIndexDepth) {
    RefPtr<TMXTiledMap> map = TMXTiledMap::create(data("encodings.tmx"));
    EXPECT_EQ(map->getMapSize(), Size(4, 3));
    EXPECT_EQ(map->getTileSize(), Size(16, 16));
    EXPECT_EQ(map->getContentSize(), Size(64, 48));
    ASSERT_EQ(map->getChildrenCount(), 5u);
    const char* names[] = {"csv", "base64", "zlib", "gzip", "xml"};
    for (int i = 0; i < 5; ++i) {
        auto* layer = dynamic_cast<TMXLayer*>(map->getChildren()[i].get());
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->getLayerName(), names[i]);
        EXPECT_EQ(layer->getZOrder(), i);
    }
    EXPECT_EQ(map->getLayer("gzip"), map->getChildren()[3].get());
    EXPECT_EQ(map->getLayer("gzip")->getTileAt(3, 1).gid, 7u);
    EXPECT_EQ(map->getLayer("gzip")->getPositionAt(3, 0), Point(48, 32));  // top row is highest
    EXPECT_EQ(map->getLayer("nothing"), nullptr);

    // A node at depth 2 draws after layer 2 and before layer 3; moving layer 3 up keeps
    // the file order of getLayers().
    Sprite* hero = Sprite::create();
    map->addChild(hero, 2);
    map->reorderChild(map->getLayer("gzip"), 5);
    RecordingRenderer renderer({800, 480});
    map->visit(renderer, AffineTransform::identity());
    auto order = [&](const char* name) { return map->getLayer(name)->lastDrawOrder(); };
    EXPECT_LT(order("zlib"), hero->lastDrawOrder());
    EXPECT_LT(hero->lastDrawOrder(), order("xml"));
    EXPECT_LT(order("xml"), order("gzip"));
    EXPECT_EQ(map->getLayers()[3]->getLayerName(), "gzip");
}

TEST(TMXTiledMap, ObjectGroupsAreReadByName) {
    RefPtr<TMXTiledMap> map = TMXTiledMap::create(data("objects.tmx"));
    ASSERT_NE(map->getObjectGroup("pengzhuang"), nullptr);
    EXPECT_EQ(map->getObjects("pengzhuang").size(), 2u);
    EXPECT_EQ(map->getObjects("zuobiao1")[0].values.at("id"), "4");
    EXPECT_TRUE(map->getObjects("zuobiao3").empty());  // a missing group is an empty list
    EXPECT_EQ(map->getProperties().at("music"), "MS/level1.mp3");
}

TEST(TMXTiledMap, AMissingMapIsAnEmptyNode) {
    Log::setLevel(LogLevel::Off);
    RefPtr<TMXTiledMap> map = TMXTiledMap::create(data("broken/absent.tmx"));
    Log::setLevel(LogLevel::Info);
    ASSERT_TRUE(map);
    EXPECT_EQ(map->getChildrenCount(), 0u);
    EXPECT_EQ(map->getMapSize(), Size(0, 0));
    EXPECT_EQ(map->getLayer("main"), nullptr);
    EXPECT_TRUE(map->getObjects("pengzhuang").empty());
    RecordingRenderer renderer({800, 480});
    map->visit(renderer, AffineTransform::identity());
    EXPECT_EQ(renderer.calls, 0);
}

TEST(TMXTiledMap, FlipsTurnTheTextureCoordinates) {
    Texture* texture = provideTexture(data("tiles.png"), 64, 32);
    RefPtr<TMXTiledMap> map = TMXTiledMap::create(data("flips.tmx"));
    RecordingRenderer renderer({800, 480});
    map->visit(renderer, AffineTransform::identity());
    // Top row: plain 1, horizontal 1, vertical 2, diagonal 3; then 4 with all flips, 5 and 6
    // turned a quarter each way. gid 9 has no tileset and is skipped.
    ASSERT_EQ(renderer.quads(), 7u);
    EXPECT_EQ(renderer.textures.front(), texture);
    struct Corner {
        float u, v;
    };
    // Lower left, lower right, upper right, upper left. Tile k spans u k/4..(k+1)/4, v 0..0.5.
    const Corner expected[7][4] = {
        {{0, .5f}, {.25f, .5f}, {.25f, 0}, {0, 0}},
        {{.25f, .5f}, {0, .5f}, {0, 0}, {.25f, 0}},
        {{.25f, 0}, {.5f, 0}, {.5f, .5f}, {.25f, .5f}},
        {{.75f, 0}, {.75f, .5f}, {.5f, .5f}, {.5f, 0}},
        // diagonal, then horizontal, then vertical: a half turn of the transposed tile
        {{.75f, .5f}, {.75f, 0}, {1, 0}, {1, .5f}},
        // the upper left corner shows the picture's lower left (clockwise) or upper right
        {{.25f, 1}, {.25f, .5f}, {0, .5f}, {0, 1}},
        {{.25f, .5f}, {.25f, 1}, {.5f, 1}, {.5f, .5f}},
    };
    for (int q = 0; q < 7; ++q) {
        for (int k = 0; k < 4; ++k) {
            const Vertex& v = renderer.vertices[q * 4 + k];
            EXPECT_FLOAT_EQ(v.u, expected[q][k].u) << "quad " << q << " corner " << k;
            EXPECT_FLOAT_EQ(v.v, expected[q][k].v) << "quad " << q << " corner " << k;
        }
    }
    EXPECT_EQ(renderer.vertices[4].position, Point(16, 16));  // cell (1, 0): the upper row
    EXPECT_EQ(renderer.vertices[16].position, Point(0, 0));   // cell (0, 1)
    TextureCache::getInstance().removeTexture(texture);
}

// A map of `columns` x 15 tiles of 32 points, every cell filled.
RefPtr<TMXTiledMap> longMap(int columns) {
    std::string csv;
    for (int i = 0; i < columns * 15; ++i) csv += i ? ",1" : "1";
    std::string text = "<map orientation=\"orthogonal\" width=\"" + std::to_string(columns) +
                       "\" height=\"15\" tilewidth=\"32\" tileheight=\"32\">"
                       "<tileset firstgid=\"1\" name=\"s\" tilewidth=\"32\" tileheight=\"32\" "
                       "tilecount=\"1\" columns=\"1\"><image source=\"strip.png\" width=\"32\" "
                       "height=\"32\"/></tileset><layer name=\"l\" width=\"" +
                       std::to_string(columns) + "\" height=\"15\"><data encoding=\"csv\">" + csv +
                       "</data></layer></map>";
    return TMXTiledMap::createWithMap(TmxMap::parse(text, "Tile/long.tmx"));
}

TEST(TMXTiledMap, OnlyCellsInTheVisibleRectangleAreDrawn) {
    Texture* texture = provideTexture("Tile/strip.png", 32, 32);
    RefPtr<TMXTiledMap> shortMap = longMap(100);
    RefPtr<TMXTiledMap> map = longMap(1000);
    struct Case {
        float scrollX;
        float scale;
        std::optional<Rect> scissor;
        int minTiles, maxTiles;
    };
    // 800 x 480 shows 25 columns (26 when a column is cut) of the 15 rows.
    const Case cases[] = {
        {0, 1, {}, 25 * 15, 26 * 15},
        {-16, 1, {}, 25 * 15, 26 * 15},
        {-20000, 1, {}, 25 * 15, 26 * 15},
        {-(32000 - 800), 1, {}, 25 * 15, 26 * 15},  // the map's end
        {-32000, 1, {}, 0, 0},                      // scrolled past it
        {0, 0.5f, {}, 50 * 15, 51 * 15},
        {0, 1, Rect(0, 0, 400, 480), 12 * 15, 13 * 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("scroll " + std::to_string(c.scrollX) + " scale " + std::to_string(c.scale));
        RecordingRenderer renderer({800, 480});
        if (c.scissor)
            renderer.pushScissor(*c.scissor);
        map->setPosition(c.scrollX, 0);
        map->setScale(c.scale);
        map->visit(renderer, AffineTransform::identity());
        EXPECT_GE(drawnTiles(map.get()), c.minTiles);
        EXPECT_LE(drawnTiles(map.get()), c.maxTiles);
        EXPECT_EQ(renderer.quads(), static_cast<std::size_t>(drawnTiles(map.get())));
        if (renderer.quads() > 0) {
            // The first quad drawn is the top left visible cell.
            EXPECT_LE(renderer.vertices[0].position.x, 0.0f);
            EXPECT_GT(renderer.vertices[1].position.x, 0.0f);
            EXPECT_FLOAT_EQ(renderer.vertices[3].position.y, 480 * c.scale);
        }
    }

    // The same scroll position costs the same on a map a tenth as long.
    RecordingRenderer a({800, 480}), b({800, 480});
    map->setPosition(-1000, 0);
    map->setScale(1);
    shortMap->setPosition(-1000, 0);
    map->visit(a, AffineTransform::identity());
    shortMap->visit(b, AffineTransform::identity());
    EXPECT_EQ(a.quads(), b.quads());
    TextureCache::getInstance().removeTexture(texture);
}

TEST(TMXTiledMap, AnOversizedTileBelowTheViewStillReachesIntoIt) {
    // A 32 x 64 tree stands in the bottom row of 16-point cells and reaches 48 points up.
    const std::string text =
        R"(<map orientation="orthogonal" width="2" height="8" tilewidth="16" tileheight="16">
             <tileset firstgid="1" name="props" tilewidth="32" tileheight="64" tilecount="1" columns="0">
               <tile id="0"><image source="tree.png" width="32" height="64"/></tile>
             </tileset>
             <layer name="l" width="2" height="8"><data encoding="csv">
               0,0, 0,0, 0,0, 0,0, 0,0, 0,0, 0,0, 1,0</data></layer>
           </map>)";
    Texture* tree = provideTexture("Tile/tree.png", 32, 64);
    RefPtr<TMXTiledMap> map = TMXTiledMap::createWithMap(TmxMap::parse(text, "Tile/trees.tmx"));
    RecordingRenderer renderer({800, 480});
    map->setPosition(0, -40);  // the tree's cell is below the frame; its top 24 points are not
    map->visit(renderer, AffineTransform::identity());
    ASSERT_EQ(renderer.quads(), 1u);
    EXPECT_EQ(renderer.vertices[0].position, Point(0, -40));  // its cell's lower left corner
    EXPECT_EQ(renderer.vertices[2].position, Point(32, 24));
    map->setPosition(0, -70);
    renderer.vertices.clear();
    map->visit(renderer, AffineTransform::identity());
    EXPECT_EQ(renderer.quads(), 0u);
    TextureCache::getInstance().removeTexture(tree);
}

TEST(TMXTiledMap, TheTransparentColourOfAPictureIsDrawnClear) {
    // Older tilesets key a colour out instead of storing alpha ("trans").
    Image pixels(2, 1, {255, 0, 255, 255});
    pixels.setPixel(1, 0, {10, 20, 30, 255});
    auto picture = makeRef<Texture>(pixels, "Tile/keyed.png");
    TextureCache::getInstance().addTexture("Tile/keyed.png", picture.get());
    const std::string text =
        R"(<map orientation="orthogonal" width="1" height="1" tilewidth="2" tileheight="1">
             <tileset firstgid="1" name="k" tilewidth="2" tileheight="1" tilecount="1" columns="1">
               <image source="keyed.png" trans="#FF00ff" width="2" height="1"/></tileset>
             <layer name="l" width="1" height="1"><data encoding="csv">1</data></layer>
           </map>)";
    for (int round = 0; round < 2; ++round) {  // the second map finds the keyed copy cached
        RefPtr<TMXTiledMap> map = TMXTiledMap::createWithMap(TmxMap::parse(text, "Tile/k.tmx"));
        RecordingRenderer renderer({800, 480});
        map->visit(renderer, AffineTransform::identity());
        ASSERT_EQ(renderer.textures.size(), 1u);
        const Image& drawn = renderer.textures[0]->image();
        EXPECT_EQ(drawn.pixel(0, 0).a, 0);
        EXPECT_EQ(drawn.pixel(1, 0), (Color4B{10, 20, 30, 255}));
    }
    EXPECT_EQ(picture->image().pixel(0, 0).a, 255);  // the picture itself is left alone
    TextureCache::getInstance().removeTextureForKey("Tile/keyed.png");
    TextureCache::getInstance().removeTextureForKey("Tile/keyed.png#trans=ff00ff");
}

}  // namespace
