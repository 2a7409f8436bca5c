/*
 * Holds one dynamically typed value in a variant and converts it on demand. type() is the
 * variant's index cast to Type, so the enum and the variant's alternatives must stay in the same
 * order. Scalar getters switch on that type and fall back to zero, false or empty text. Arrays and
 * dictionaries sit behind shared pointers: copies of a Value share storage until mutableArray() or
 * mutableDict() detaches the one being written. Failed lookups return references to static empty
 * objects, so reads can be chained without checks.
 */
#include "engine/core/Value.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>

namespace engine {
namespace {

const ValueVector& emptyArray() {
    static const ValueVector empty;
    return empty;
}

const ValueMap& emptyDict() {
    static const ValueMap empty;
    return empty;
}

// operator[] returns a reference, so a miss needs an object that outlives the call. Indexing this
// null value gives it again, which lets v["a"]["b"] work when "a" is absent.
const Value& nullValue() {
    static const Value null;
    return null;
}

// Out-of-range reals saturate and NaN reads as 0: a converted value is never undefined, whatever
// a file holds.
int64_t saturatedInt64(double d) {
    // NaN compares false with both limits below and would reach the cast, which is undefined for
    // it.
    if (std::isnan(d))
        return 0;
    constexpr double kLimit = 9223372036854775808.0;  // 2^63, just above the int64 range
    if (d >= kLimit)
        return std::numeric_limits<int64_t>::max();
    if (d <= -kLimit)
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(d);
}

}  // namespace

bool Value::asBool() const {
    switch (type()) {
        case Type::Boolean:
            return std::get<bool>(m_data);
        case Type::Integer:
            return std::get<int64_t>(m_data) != 0;
        case Type::Real:
            return std::get<double>(m_data) != 0.0;
        case Type::String: {
            const std::string& s = std::get<std::string>(m_data);
            // Text counts as true when it starts with a nonzero number: "0.5" and "2x" are true,
            // "0" and "no" are false.
            return s == "true" || s == "YES" || std::atof(s.c_str()) != 0.0;
        }
        default:
            return false;
    }
}

int64_t Value::asInt64() const {
    switch (type()) {
        case Type::Boolean:
            return std::get<bool>(m_data) ? 1 : 0;
        case Type::Integer:
            return std::get<int64_t>(m_data);
        case Type::Real:
            return saturatedInt64(std::get<double>(m_data));
        case Type::String:
            // Reads leading digits and ignores the rest: "12px" gives 12, "abc" gives 0. strtoll
            // itself clamps text beyond the 64-bit range.
            return std::strtoll(std::get<std::string>(m_data).c_str(), nullptr, 10);
        default:
            return 0;
    }
}

int Value::asInt() const {
    // Narrows in two stages: a real of 1e30 is first clamped to the int64_t maximum, then to
    // 2147483647 here.
    int64_t v = asInt64();
    if (v > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

float Value::asFloat() const {
    double d = asDouble();
    // Casting a finite double beyond float's range is undefined, so 1e39 becomes infinity by hand.
    // Infinities and NaN skip this branch and pass through the cast unchanged.
    if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max()) {
        return d > 0 ? std::numeric_limits<float>::infinity()
                     : -std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(d);
}

double Value::asDouble() const {
    switch (type()) {
        case Type::Boolean:
            return std::get<bool>(m_data) ? 1.0 : 0.0;
        case Type::Integer:
            return static_cast<double>(std::get<int64_t>(m_data));
        case Type::Real:
            return std::get<double>(m_data);
        case Type::String:
            return std::strtod(std::get<std::string>(m_data).c_str(), nullptr);
        default:
            return 0.0;
    }
}

std::string Value::asString() const {
    switch (type()) {
        case Type::Boolean:
            return std::get<bool>(m_data) ? "true" : "false";
        case Type::Integer:
            return std::to_string(std::get<int64_t>(m_data));
        case Type::Real: {
            std::ostringstream out;
            out << std::get<double>(m_data);
            return out.str();
        }
        case Type::String:
            return std::get<std::string>(m_data);
        default:
            return {};
    }
}

const ValueVector& Value::asArray() const {
    if (type() != Type::Array)
        return emptyArray();
    return *std::get<std::shared_ptr<ValueVector>>(m_data);
}

const ValueMap& Value::asDict() const {
    if (type() != Type::Dictionary)
        return emptyDict();
    return *std::get<std::shared_ptr<ValueMap>>(m_data);
}

// Anything but an array is replaced by an empty one, losing the old value. Do not keep the
// returned reference across a copy of this Value: the copy shares the storage, so later writes
// through the reference would show in both.
ValueVector& Value::mutableArray() {
    if (type() != Type::Array) {
        m_data = std::make_shared<ValueVector>();
    }
    auto& ptr = std::get<std::shared_ptr<ValueVector>>(m_data);
    // Another Value still holds this vector, so take a private copy before handing out write
    // access. Nested containers stay shared and detach on their own mutable access.
    if (ptr.use_count() > 1)
        ptr = std::make_shared<ValueVector>(*ptr);
    return *ptr;
}

ValueMap& Value::mutableDict() {
    if (type() != Type::Dictionary) {
        m_data = std::make_shared<ValueMap>();
    }
    auto& ptr = std::get<std::shared_ptr<ValueMap>>(m_data);
    if (ptr.use_count() > 1)
        ptr = std::make_shared<ValueMap>(*ptr);
    return *ptr;
}

const Value& Value::operator[](const std::string& key) const {
    const ValueMap& dict = asDict();
    auto it = dict.find(key);
    return it == dict.end() ? nullValue() : it->second;
}

bool Value::contains(const std::string& key) const {
    return asDict().contains(key);
}

bool Value::operator==(const Value& other) const {
    // No conversion takes place: integer 1 and real 1.0 are unequal.
    if (type() != other.type())
        return false;
    switch (type()) {
        case Type::Array:
            // Comparing m_data would compare the shared pointers; going through asArray() compares
            // contents, so separately built equal arrays match.
            return asArray() == other.asArray();
        case Type::Dictionary:
            return asDict() == other.asDict();
        default:
            return m_data == other.m_data;
    }
}

}  // namespace engine
