#pragma once
// A dynamically typed value: what property lists hold (dict, array, string, integer, real,
// boolean). Reading a missing key or a wrong type gives the type's empty value, never a crash.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class Value;
using ValueMap = std::map<std::string, Value>;
using ValueVector = std::vector<Value>;

class Value {
public:
    enum class Type { Null, Boolean, Integer, Real, String, Array, Dictionary };

    Value() = default;
    Value(bool b) : m_data(b) {}
    Value(int i) : m_data(static_cast<int64_t>(i)) {}
    Value(int64_t i) : m_data(i) {}
    Value(double d) : m_data(d) {}
    Value(const char* s) : m_data(std::string(s)) {}
    Value(std::string s) : m_data(std::move(s)) {}
    Value(ValueVector v) : m_data(std::make_shared<ValueVector>(std::move(v))) {}
    Value(ValueMap m) : m_data(std::make_shared<ValueMap>(std::move(m))) {}

    Type type() const { return static_cast<Type>(m_data.index()); }
    bool isNull() const { return type() == Type::Null; }

    // Conversions between the scalar types follow the plist conventions: "12" reads as 12,
    // true as 1, a number as its decimal text. Numbers out of the target's range saturate.
    bool asBool() const;
    int asInt() const;
    int64_t asInt64() const;
    double asDouble() const;
    float asFloat() const;
    std::string asString() const;

    const ValueVector& asArray() const;
    const ValueMap& asDict() const;
    ValueVector& mutableArray();
    ValueMap& mutableDict();

    // Dictionary lookup; the null value when absent or not a dictionary.
    const Value& operator[](const std::string& key) const;
    bool contains(const std::string& key) const;

    bool operator==(const Value& other) const;

private:
    // Containers are shared and copied on write, so values copy cheaply.
    std::variant<std::monostate, bool, int64_t, double, std::string, std::shared_ptr<ValueVector>,
                 std::shared_ptr<ValueMap>>
        m_data;
};

}  // namespace engine
