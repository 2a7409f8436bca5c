/*
 * Builds the pieces of a tile map in memory and turns them into XML text. A caller fills a
 * TmxDocument, placing cells through the layer setters and finding object groups by name, and
 * writeTmx then goes through it once: header, map properties, tilesets, layers, object groups.
 * Heights are flipped at two different moments: cells when they are stored, object positions only
 * when they are written. The writers return strings and leave their input unchanged, so the caller
 * decides where the text goes.
 */
#include "tools/assetgen/levels/TmxDocument.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "tools/assetgen/core/Plist.h"

namespace assetgen::levels {
namespace {

// Writes nothing for an empty list, so callers need no check of their own. An empty type leaves
// the attribute out, which Tiled reads as a string.
void writeProperties(std::ostringstream& out, const std::vector<Property>& props,
                     const char* indent) {
    if (props.empty()) {
        return;
    }
    out << indent << "<properties>\n";
    for (const Property& p : props) {
        out << indent << " <property name=\"" << escapeXml(p.name) << "\"";
        if (!p.type.empty()) {
            out << " type=\"" << p.type << "\"";
        }
        out << " value=\"" << escapeXml(p.value) << "\"/>\n";
    }
    out << indent << "</properties>\n";
}

}  // namespace

Property intProperty(const std::string& name, long value) {
    return {name, "int", std::to_string(value)};
}
Property floatProperty(const std::string& name, double value) {
    return {name, "float", formatNumber(value)};
}
Property stringProperty(const std::string& name, const std::string& value) {
    return {name, "", value};
}

// Values within 1e-6 of a whole number take the integer path. The rest are cut to four decimals
// and stripped: 96.8 becomes "96.8000", then "96.8".
std::string formatNumber(double v) {
    if (std::abs(v - std::round(v)) < 1e-6) {
        return std::to_string(static_cast<long long>(std::llround(v)));
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.4f", v);
    std::string s = buf;
    // The text has a decimal point here, so stripping stops there at the latest and zeros of the
    // whole part survive: 119.99999 prints as "120.0000", shrinks to "120." and ends as "120".
    while (!s.empty() && s.back() == '0') {
        s.pop_back();
    }
    if (!s.empty() && s.back() == '.') {
        s.pop_back();
    }
    return s;
}

// Rows are stored from the top, so the row is mirrored first: in a layer 15 high, row 0 from the
// bottom is stored row 14. The range check comes after that and covers both axes, so stamps may
// hang over the layer's border.
void TileLayer::set(int column, int rowFromBottom, uint32_t gid) {
    const int row = height - 1 - rowFromBottom;
    if (column < 0 || column >= width || row < 0 || row >= height) {
        return;
    }
    gids[static_cast<std::size_t>(row) * width + column] = gid;
}

// Outside the layer this gives 0, the same answer as for an empty cell.
uint32_t TileLayer::get(int column, int rowFromBottom) const {
    const int row = height - 1 - rowFromBottom;
    if (column < 0 || column >= width || row < 0 || row >= height) {
        return 0;
    }
    return gids[static_cast<std::size_t>(row) * width + column];
}

bool TileLayer::empty() const {
    for (uint32_t g : gids) {
        if (g != 0) {
            return false;
        }
    }
    return true;
}

// Finds the group or appends a new one without a colour. The reference points into the vector, so
// adding another group can invalidate it; finish with one before asking for a new name.
ObjectGroupEntry& TmxDocument::group(const std::string& name) {
    for (ObjectGroupEntry& g : groups) {
        if (g.name == name) {
            return g;
        }
    }
    groups.push_back({name, "", {}});
    return groups.back();
}

std::string writeTmx(const TmxDocument& doc) {
    std::ostringstream out;
    // Object ids run from 1 through all groups together, so groups of 3 and 2 objects use 1 to 5
    // and the header announces 6. The header precedes the objects, hence the count up front.
    int nextObjectId = 1;
    for (const ObjectGroupEntry& g : doc.groups) {
        nextObjectId += static_cast<int>(g.objects.size());
    }
    // Tile layers and object groups draw from one id sequence, so both count towards nextlayerid.
    const int layerCount = static_cast<int>(doc.layers.size() + doc.groups.size());
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out << "<map version=\"1.8\" tiledversion=\"1.8.2\" orientation=\"orthogonal\" "
           "renderorder=\"right-down\""
        << " width=\"" << doc.width << "\" height=\"" << doc.height << "\" tilewidth=\""
        << doc.tileWidth << "\" tileheight=\"" << doc.tileHeight
        << "\" infinite=\"0\" nextlayerid=\"" << layerCount + 1 << "\" nextobjectid=\""
        << nextObjectId << "\">\n";
    writeProperties(out, doc.properties, " ");
    for (const TilesetEntry& t : doc.tilesets) {
        // A tileset with a source is only referenced; its picture fields are ignored.
        if (!t.source.empty()) {
            out << " <tileset firstgid=\"" << t.firstGid << "\" source=\"" << escapeXml(t.source)
                << "\"/>\n";
            continue;
        }
        out << " <tileset firstgid=\"" << t.firstGid << "\" name=\"" << escapeXml(t.name)
            << "\" tilewidth=\"" << doc.tileWidth << "\" tileheight=\"" << doc.tileHeight
            << "\" tilecount=\"" << t.tileCount << "\" columns=\"" << t.columns << "\">\n";
        out << "  <image source=\"" << escapeXml(t.image) << "\" width=\"" << t.imageWidth
            << "\" height=\"" << t.imageHeight << "\"/>\n";
        out << " </tileset>\n";
    }
    int id = 1;
    for (const TileLayer& layer : doc.layers) {
        out << " <layer id=\"" << id++ << "\" name=\"" << escapeXml(layer.name) << "\" width=\""
            << layer.width << "\" height=\"" << layer.height << "\"";
        if (layer.opacity < 1.0f) {
            out << " opacity=\"" << formatNumber(layer.opacity) << "\"";
        }
        out << ">\n  <data encoding=\"csv\">\n";
        for (int row = 0; row < layer.height; ++row) {
            for (int col = 0; col < layer.width; ++col) {
                out << layer.gids[static_cast<std::size_t>(row) * layer.width + col];
                // Each cell but the very last is followed by a comma, also at the end of a row.
                if (row != layer.height - 1 || col != layer.width - 1) {
                    out << ',';
                }
            }
            out << '\n';
        }
        out << "</data>\n </layer>\n";
    }
    int objectId = 1;
    // Objects flip against the map's pixel height: in a map 480 high, a box at y 64 with height 32
    // is written at 384, a point at y 64 at 416.
    const float mapHeight = doc.pixelHeight();
    for (const ObjectGroupEntry& g : doc.groups) {
        out << " <objectgroup id=\"" << id++ << "\" name=\"" << escapeXml(g.name) << "\"";
        if (!g.color.empty()) {
            out << " color=\"" << g.color << "\"";
        }
        out << ">\n";
        for (const MapObjectEntry& o : g.objects) {
            // Tiled keeps the top-left corner, y down; a point keeps its own position.
            const float tiledY = o.point ? mapHeight - o.y : mapHeight - o.y - o.height;
            out << "  <object id=\"" << objectId++ << "\"";
            if (!o.name.empty()) {
                out << " name=\"" << escapeXml(o.name) << "\"";
            }
            out << " x=\"" << formatNumber(o.x) << "\" y=\"" << formatNumber(tiledY) << "\"";
            if (!o.point) {
                out << " width=\"" << formatNumber(o.width) << "\" height=\""
                    << formatNumber(o.height) << "\"";
            }
            // Only a box without properties can close its tag at once; a point needs the element
            // open for its child.
            if (o.properties.empty() && !o.point) {
                out << "/>\n";
                continue;
            }
            out << ">\n";
            writeProperties(out, o.properties, "   ");
            if (o.point) {
                out << "   <point/>\n";
            }
            out << "  </object>\n";
        }
        out << " </objectgroup>\n";
    }
    out << "</map>\n";
    return out.str();
}

std::string writeTsx(const std::string& name, const std::string& image, int imageWidth,
                     int imageHeight, int tileWidth, int tileHeight) {
    // Whole-number division drops partial tiles at the right and bottom edges. A 512 x 768 picture
    // with 32 x 32 tiles gives 16 columns and 384 tiles. The tile sizes must not be zero.
    const int columns = imageWidth / tileWidth;
    const int count = columns * (imageHeight / tileHeight);
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out << "<tileset version=\"1.8\" tiledversion=\"1.8.2\" name=\"" << escapeXml(name)
        << "\" tilewidth=\"" << tileWidth << "\" tileheight=\"" << tileHeight << "\" tilecount=\""
        << count << "\" columns=\"" << columns << "\">\n";
    out << " <image source=\"" << escapeXml(image) << "\" width=\"" << imageWidth << "\" height=\""
        << imageHeight << "\"/>\n";
    out << "</tileset>\n";
    return out.str();
}

}  // namespace assetgen::levels
