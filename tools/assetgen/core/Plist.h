#pragma once
// Writes XML property lists: frame lists, particle files and "tips.xml". Dictionaries keep the
// order their keys were added in, and numbers are printed with a fixed format, so the same values
// always give the same bytes.

#include <string>
#include <variant>
#include <vector>

namespace assetgen {

struct PlistEntry;

struct PlistValue {
    using Dict = std::vector<PlistEntry>;
    using Array = std::vector<PlistValue>;
    std::variant<long long, double, std::string, bool, Dict, Array> value;

    PlistValue() : value(Dict{}) {}
    PlistValue(int v) : value(static_cast<long long>(v)) {}
    PlistValue(long long v) : value(v) {}
    PlistValue(double v) : value(v) {}
    PlistValue(float v) : value(static_cast<double>(v)) {}
    PlistValue(bool v) : value(v) {}
    PlistValue(const char* v) : value(std::string(v)) {}
    PlistValue(std::string v) : value(std::move(v)) {}
    PlistValue(Dict v) : value(std::move(v)) {}
    PlistValue(Array v) : value(std::move(v)) {}
};

struct PlistEntry {
    std::string key;
    PlistValue value;
};

// A dictionary built key by key: dict.set("x", 3).set("name", "a").
class PlistDict {
public:
    PlistDict& set(std::string key, PlistValue value);
    const PlistValue::Dict& entries() const { return m_entries; }
    operator PlistValue() const { return PlistValue(m_entries); }

private:
    PlistValue::Dict m_entries;
};

std::string writePlist(const PlistValue& root);
std::string escapeXml(const std::string& text);

}  // namespace assetgen
