/*
 * Turns a tree of PlistValue into property list XML. writePlist puts the header and footer around
 * a recursive writer, which picks the tag from the type the variant holds and indents two spaces
 * per level. Keys and strings go through escapeXml.
 */
#include "tools/assetgen/core/Plist.h"

#include <cmath>
#include <cstdio>

namespace assetgen {
namespace {

// Infinities and NaN are written as 0. Other values keep six significant digits: 0.1 stays "0.1"
// and 1234567 becomes "1.23457e+06".
std::string formatReal(double v) {
    if (!std::isfinite(v)) {
        v = 0;
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.6g", v);
    return buffer;
}

void write(std::string& out, const PlistValue& value, int depth) {
    const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
    if (const auto* i = std::get_if<long long>(&value.value)) {
        out += indent + "<integer>" + std::to_string(*i) + "</integer>\n";
    } else if (const auto* d = std::get_if<double>(&value.value)) {
        out += indent + "<real>" + formatReal(*d) + "</real>\n";
    } else if (const auto* s = std::get_if<std::string>(&value.value)) {
        out += indent + "<string>" + escapeXml(*s) + "</string>\n";
    } else if (const auto* b = std::get_if<bool>(&value.value)) {
        out += indent + (*b ? "<true/>\n" : "<false/>\n");
    } else if (const auto* dict = std::get_if<PlistValue::Dict>(&value.value)) {
        out += indent + "<dict>\n";
        for (const PlistEntry& e : *dict) {
            // The key is indented one level deeper than its dictionary, in line with the value
            // written next at depth + 1.
            out += indent + "  <key>" + escapeXml(e.key) + "</key>\n";
            write(out, e.value, depth + 1);
        }
        out += indent + "</dict>\n";
    } else if (const auto* array = std::get_if<PlistValue::Array>(&value.value)) {
        out += indent + "<array>\n";
        for (const PlistValue& v : *array) {
            write(out, v, depth + 1);
        }
        out += indent + "</array>\n";
    }
}

}  // namespace

PlistDict& PlistDict::set(std::string key, PlistValue value) {
    // A key that is already present keeps its place and only its value changes, so keys stay
    // unique and in order of first insertion.
    for (PlistEntry& e : m_entries) {
        if (e.key == key) {
            e.value = std::move(value);
            return *this;
        }
    }
    m_entries.push_back({std::move(key), std::move(value)});
    return *this;
}

std::string escapeXml(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // One pass over the input means that the ampersands added by the escapes are not escaped
    // again.
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string writePlist(const PlistValue& root) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<plist version=\"1.0\">\n";
    write(out, root, 0);
    out += "</plist>\n";
    return out;
}

}  // namespace assetgen
