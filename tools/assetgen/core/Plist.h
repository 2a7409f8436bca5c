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

    // Defined below PlistEntry: building the variant needs every alternative complete, and a
    // dictionary's entries are not complete yet here.
    PlistValue();
    PlistValue(int v);
    PlistValue(long long v);
    PlistValue(double v);
    PlistValue(float v);
    PlistValue(bool v);
    PlistValue(const char* v);
    PlistValue(std::string v);
    PlistValue(Dict v);
    PlistValue(Array v);
};

struct PlistEntry {
    std::string key;
    PlistValue value;
};

inline PlistValue::PlistValue() : value(Dict{}) {}
inline PlistValue::PlistValue(int v) : value(static_cast<long long>(v)) {}
inline PlistValue::PlistValue(long long v) : value(v) {}
inline PlistValue::PlistValue(double v) : value(v) {}
inline PlistValue::PlistValue(float v) : value(static_cast<double>(v)) {}
inline PlistValue::PlistValue(bool v) : value(v) {}
inline PlistValue::PlistValue(const char* v) : value(std::string(v)) {}
inline PlistValue::PlistValue(std::string v) : value(std::move(v)) {}
inline PlistValue::PlistValue(Dict v) : value(std::move(v)) {}
inline PlistValue::PlistValue(Array v) : value(std::move(v)) {}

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
