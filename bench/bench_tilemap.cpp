// Tile maps: loading a level-sized map (40 screens: 1000 x 15 tiles of 32, 4 layers, 300
// objects; goal under 10 ms) and drawing one frame of it at several scroll positions and map
// lengths (the cost must not grow with the length).

#include <benchmark/benchmark.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/scene/TextureCache.h"
#include "engine/tilemap/TMXTiledMap.h"
#include "engine/tilemap/TmxMap.h"

namespace {

using namespace engine;

// Fifteen rows of 32 make 480, the frame height NullRenderer reports, so one screen shows the full
// height of the map.
constexpr int kRows = 15;
constexpr int kLayers = 4;
// Split evenly over the four object groups, 75 in each, so the total must stay a multiple of 4 or
// the remainder is dropped.
constexpr int kObjects = 300;

// Packs three bytes at a time into a 24-bit group and cuts it into four 6-bit alphabet indexes.
// The single byte 0x4D gives the group 0x4D0000, indexes 19 and 16, and so "TQ==". Empty input
// gives an empty string.
std::string base64(const std::vector<unsigned char>& bytes) {
    static const char* alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // Bytes past the end stay zero in the group, so the unused low bits of the last real digit
        // are zero as well.
        uint32_t group = bytes[i] << 16;
        if (i + 1 < bytes.size())
            group |= bytes[i + 1] << 8;
        if (i + 2 < bytes.size())
            group |= bytes[i + 2];
        out += alphabet[group >> 18 & 63];
        out += alphabet[group >> 12 & 63];
        // One leftover byte yields two digits and two '=' signs, two leftover bytes yield three
        // digits and one, which keeps the length a multiple of 4.
        out += i + 1 < bytes.size() ? alphabet[group >> 6 & 63] : '=';
        out += i + 2 < bytes.size() ? alphabet[group & 63] : '=';
    }
    return out;
}

// A level map as the editor saves it; `zlib` picks compressed base64 layers over CSV.
std::string levelMap(int columns, bool zlib) {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.8\" "
        "orientation=\"orthogonal\" "
        "renderorder=\"right-down\" width=\"" +
        std::to_string(columns) + "\" height=\"" + std::to_string(kRows) +
        "\" tilewidth=\"32\" tileheight=\"32\" infinite=\"0\">\n"
        " <tileset firstgid=\"1\" name=\"ground\" tilewidth=\"32\" tileheight=\"32\" "
        "tilecount=\"64\" "
        "columns=\"8\">\n  <image source=\"ground.png\" width=\"256\" height=\"256\"/>\n "
        "</tileset>\n";
    for (int layer = 0; layer < kLayers; ++layer) {
        std::vector<uint32_t> gids(static_cast<std::size_t>(columns) * kRows);
        for (std::size_t i = 0; i < gids.size(); ++i) {
            // Values stay in 0..64, matching a tileset of 64 tiles that starts at gid 1. As 7 and
            // 65 share no factor, a layer runs through all 65 values before repeating: layer 0
            // begins 0, 7, 14 and reaches 5 at cell 10, while layer 1 begins at 13.
            gids[i] = static_cast<uint32_t>((i * 7 + layer * 13) % 65);  // 0 is an empty cell
        }
        text += " <layer id=\"" + std::to_string(layer + 1) + "\" name=\"layer" +
                std::to_string(layer) + "\" width=\"" + std::to_string(columns) + "\" height=\"" +
                std::to_string(kRows) + "\">\n";
        if (zlib) {
            std::vector<unsigned char> raw(gids.size() * 4);
            for (std::size_t i = 0; i < gids.size(); ++i) {
                // TMX stores each gid as four bytes, lowest first. Shifting writes that order
                // whatever the byte order of the host.
                for (int b = 0; b < 4; ++b)
                    raw[i * 4 + b] = static_cast<unsigned char>(gids[i] >> (8 * b));
            }
            // The worst-case size is passed in as the buffer's capacity, and compress overwrites
            // it with the number of bytes it really wrote.
            uLongf size = compressBound(raw.size());
            std::vector<unsigned char> packed(size);
            compress(packed.data(), &size, raw.data(), raw.size());
            // Cuts the unused tail, which would otherwise be encoded into the layer as extra
            // bytes.
            packed.resize(size);
            text +=
                "  <data encoding=\"base64\" compression=\"zlib\">" + base64(packed) + "</data>\n";
        } else {
            text += "  <data encoding=\"csv\">\n";
            for (std::size_t i = 0; i < gids.size(); ++i) {
                text += std::to_string(gids[i]);
                // Every gid but the last is followed by a comma, and the last column of a row also
                // breaks the line. With 100 columns, index 99 ends in a comma and a newline, and
                // index 1499 in a newline alone.
                text += i + 1 < gids.size() ? ((i + 1) % columns == 0 ? ",\n" : ",") : "\n";
            }
            text += "</data>\n";
        }
        text += " </layer>\n";
    }
    // These are the group names CFrontground reads from a level map.
    const char* groups[] = {"pengzhuang", "zuobiao1", "zuobiao2", "zuobiao3"};
    for (int g = 0; g < 4; ++g) {
        text += " <objectgroup name=\"" + std::string(groups[g]) + "\">\n";
        for (int i = 0; i < kObjects / 4; ++i) {
            // Spreads the objects in steps of 397 and wraps them 200 short of the right edge, so a
            // 120-wide object stays inside the map. With 100 columns the limit is 3000, and object
            // 8 lands at 3176 - 3000 = 176. The limit is positive from 7 columns up.
            int x = (i * 397) % (columns * 32 - 200);
            text += "  <object id=\"" + std::to_string(g * 1000 + i) + "\" x=\"" +
                    std::to_string(x) +
                    ".5\" y=\"300\" width=\"120\" height=\"40\">\n   <properties>\n"
                    "    <property name=\"id\" type=\"int\" value=\"" +
                    std::to_string(i % 20) +
                    "\"/>\n"
                    "    <property name=\"type\" value=\"1\"/>\n"
                    "    <property name=\"max\" type=\"float\" value=\"2.5\"/>\n"
                    "   </properties>\n  </object>\n";
        }
        text += " </objectgroup>\n";
    }
    return text + "</map>\n";
}

std::string writeMap(const std::string& text, const std::string& name) {
    auto path = std::filesystem::temp_directory_path() /
                ("qv_bench_" + std::to_string(getpid()) + "_" + name);
    // The temporary stream closes at the end of this statement, so the text is flushed before the
    // caller gets the path. The process id in the name keeps parallel runs apart, and the caller
    // removes the file.
    std::ofstream(path) << text;
    return path.string();
}

void BM_LoadLevelMap(benchmark::State& state) {
    const bool zlib = state.range(0) != 0;
    // Generating and writing the map happens before the loop, so only TmxMap::load is timed.
    const std::string path = writeMap(levelMap(1000, zlib), zlib ? "zlib.tmx" : "csv.tmx");
    for (auto _ : state) {
        TmxMap map = TmxMap::load(path);
        benchmark::DoNotOptimize(map.layers.data());
        // A load that failed early would look fast, so a wrong layer count or a reported problem
        // marks the run as an error.
        if (map.layers.size() != kLayers || map.problems.size() != 0)
            state.SkipWithError("bad map");
    }
    std::filesystem::remove(path);
    state.SetLabel(zlib ? "base64+zlib" : "csv");
}
BENCHMARK(BM_LoadLevelMap)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The atlas the generated maps name, made in memory.
RefPtr<Texture> groundTexture() {
    // 256 by 256 holds 8 by 8 tiles of 32, the 64 the tileset declares. The key joins the
    // directory of "Tile/bench.tmx" with the image name "ground.png", so these three names must
    // change together.
    auto texture = makeRef<Texture>(Image(256, 256, {90, 140, 60, 255}), "Tile/ground.png");
    TextureCache::getInstance().addTexture("Tile/ground.png", texture.get());
    return texture;
}

void BM_CreateMapNode(benchmark::State& state) {
    RefPtr<Texture> texture = groundTexture();
    // Parsed once outside the loop, which leaves only the building of the node in the measurement.
    const TmxMap parsed = TmxMap::parse(levelMap(1000, true), "Tile/bench.tmx");
    for (auto _ : state) {
        RefPtr<TMXTiledMap> node = TMXTiledMap::createWithMap(parsed);
        benchmark::DoNotOptimize(node.get());
    }
    // The cache is shared by the whole process, so each benchmark that registers the texture takes
    // it out again.
    TextureCache::getInstance().removeTexture(texture.get());
}
BENCHMARK(BM_CreateMapNode)->Unit(benchmark::kMillisecond);

// Takes the triangles and forgets them: the cost measured is the layers' own.
class NullRenderer : public Renderer {
public:
    Size frameSize() const override { return {800, 480}; }
    void clear(Color4B) override {}
    void drawTriangles(const Texture*, const Vertex* vertices, int vertexCount, const int*, int,
                       BlendMode) override {
        benchmark::DoNotOptimize(vertices);
        vertices_ += vertexCount;
    }
    long vertices_ = 0;

protected:
    void applyScissor(const std::optional<Rect>&) override {}
};

// Args: map length in tiles, scroll position in percent of the length.
void BM_DrawFrame(benchmark::State& state) {
    const int columns = static_cast<int>(state.range(0));
    RefPtr<Texture> texture = groundTexture();
    RefPtr<TMXTiledMap> map =
        TMXTiledMap::createWithMap(TmxMap::parse(levelMap(columns, true), "Tile/bench.tmx"));
    // The range is the map's width less one 800-wide view, so 100 percent shows the last screen
    // exactly. For 1000 tiles that is 31200, and 50 percent scrolls to 15600.
    const float scroll =
        static_cast<float>(columns * 32 - 800) * static_cast<float>(state.range(1)) / 100.0f;
    map->setPosition(-scroll, 0);
    NullRenderer renderer;
    for (auto _ : state) {
        map->visit(renderer, AffineTransform::identity());
    }
    int tiles = 0;
    // A view of 800 by 480 spans 25 columns by 15 rows, or 1500 cells over four layers, which
    // gives a scale for this counter.
    for (const auto& layer : map->getLayers()) tiles += layer->getDrawnTileCount();
    state.counters["tiles"] = tiles;
    TextureCache::getInstance().removeTexture(texture.get());
}
// The runs at 1000 tiles vary only the scroll position. The pairs at 0 percent (100 and 1000
// tiles) and at 50 percent (1000 and 4000) vary only the length.
BENCHMARK(BM_DrawFrame)
    ->Args({100, 0})
    ->Args({1000, 0})
    ->Args({1000, 50})
    ->Args({1000, 100})
    ->Args({4000, 50})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
