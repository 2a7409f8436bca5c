/*
 * Tests the plist reader and writer together with the Value type that carries the data. Text goes
 * through Plist::parse directly, or through a temporary file when the file functions and their
 * logging are meant. Values are compared as a whole, and a failed comparison prints them as plist
 * text through PrintTo. The last tests use Value alone, for its conversions, its limits and its
 * copying.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <ostream>
#include <string>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/Plist.h"

namespace engine {
// Failures show values as plist text.
void PrintTo(const Value& value, std::ostream* out) {
    *out << Plist::write(value);
}
}  // namespace engine

using engine::Log;
using engine::LogLevel;
using engine::Plist;
using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

// Gives each test a temporary folder named after the process id and clears the memory of messages
// logged once. The log level is set again at the end because one test turns logging off.
class PlistTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder =
            std::filesystem::temp_directory_path() / ("qv-plist-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        Log::resetOnce();
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        Log::setLevel(LogLevel::Warning);
    }
    // Writes the text byte for byte and returns the full path. The temporary stream is closed
    // before the return, so the file can be read at once.
    std::string file(const std::string& name, const std::string& text) {
        std::string path = (folder / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    std::filesystem::path folder;
};

// Adds nothing around the body, not even white space, so an empty body gives a truly empty plist
// element.
std::string wrap(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body +
           "</plist>";
}

// The values are picked to break a careless round trip. -9007199254740993 is -(2^53 + 1), which a
// double cannot hold, so integers must not pass through one. One third needs more than 15
// significant digits to come back equal. The strings hold markup characters, UTF-8 bytes and outer
// spaces that must survive.
Value everyType() {
    ValueMap inner{{"empty array", Value(ValueVector{})}, {"empty dict", Value(ValueMap{})}};
    return Value(ValueMap{
        {"yes", Value(true)},
        {"no", Value(false)},
        {"int", Value(42)},
        {"big", Value(static_cast<int64_t>(-9007199254740993LL))},
        {"real", Value(0.1)},
        {"third", Value(1.0 / 3.0)},
        {"huge", Value(-2.5e300)},
        {"text", Value("tips <&> \"quoted\" 'single' \xc3\xa9")},
        {"empty", Value("")},
        {"spaces", Value("  padded  ")},
        {"list", Value(ValueVector{Value(1), Value("two"), Value(3.5), Value(inner)})},
    });
}

TEST_F(PlistTest, EveryValueTypeSurvivesAWriteAndARead) {
    const Value original = everyType();
    const std::string text = Plist::write(original);
    EXPECT_EQ(Plist::parse(text), original) << text;

    std::string path = file("round.plist", text);
    EXPECT_EQ(Plist::readFile(path), original);
    // The dictionary reader must agree with the general one when the root is a dictionary.
    EXPECT_EQ(Plist::readDictionary(path), original.asDict());
}

TEST_F(PlistTest, ReadsHandWrittenPlists) {
    const std::string text = wrap(R"(
      <!-- a comment -->
      <dict>
        <key>0</key>   <string>Tip zero</string>
        <key>count</key><integer> 18 </integer>
        <key>scale</key><real>-0.75</real>
        <key>on</key><true/>
        <key>off</key><false/>
        <key>when</key><date>2024-01-02T03:04:05Z</date>
        <key>nested</key><array><dict><key>x</key><integer>-3</integer></dict></array>
      </dict>)");
    Value v = Plist::parse(text);
    ASSERT_EQ(v.type(), Value::Type::Dictionary);
    EXPECT_EQ(v["0"].asString(), "Tip zero");
    // The spaces around 18 in the text must not spoil the number.
    EXPECT_EQ(v["count"].asInt(), 18);
    EXPECT_DOUBLE_EQ(v["scale"].asDouble(), -0.75);
    EXPECT_TRUE(v["on"].asBool());
    // The type is checked too, because a missing value also reads as false.
    EXPECT_EQ(v["off"].type(), Value::Type::Boolean);
    EXPECT_FALSE(v["off"].asBool());
    // Dates have no type of their own here and come back as their text.
    EXPECT_EQ(v["when"].asString(), "2024-01-02T03:04:05Z");
    EXPECT_EQ(v["nested"].asArray().at(0)["x"].asInt(), -3);
    EXPECT_TRUE(v["absent"].isNull());
}

TEST_F(PlistTest, MalformedTextIsNotAPlist) {
    std::string deep;
    // This nesting is well-formed XML, so only the depth limit can reject it.
    for (int i = 0; i < 100; ++i) deep += "<array>";
    for (int i = 0; i < 100; ++i) deep += "</array>";
    const std::string cases[] = {
        "",
        "not xml at all",
        wrap("<dict><key>a</key><string>unclosed</dict>"),
        wrap("<dict><key>a</key></dict>"),                    // a key without a value
        wrap("<dict><string>no key</string></dict>"),         // a value without a key
        wrap("<dict><key>a</key><widget>1</widget></dict>"),  // an unknown element
        wrap(""),                                             // nothing inside
        wrap(deep),                                           // nested beyond the limit
    };
    for (const std::string& text : cases) {
        // A null value signals failure; the message is cut to 80 characters because the nested
        // case is long.
        EXPECT_TRUE(Plist::parse(text).isNull()) << text.substr(0, 80);
    }
}

TEST_F(PlistTest, BadFilesGiveAnEmptyDictionaryAndOneLogLinePerPath) {
    Log::setLevel(LogLevel::Off);
    Log::resetProblemCount();
    std::string broken = file("broken.plist", wrap("<dict><key>a</key>"));
    std::string array = file("array.plist", wrap("<array><integer>1</integer></array>"));
    std::string missing = (folder / "missing.plist").string();
    // The second round repeats both failures to show that a path already reported stays quiet.
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(Plist::readDictionary(broken).empty());
        EXPECT_TRUE(Plist::readDictionary(missing).empty());
    }
    // One line each for the broken and the missing file. The count is taken before the array file
    // is read, so it says nothing about that case.
    EXPECT_EQ(Log::problemCount(), 2);
    EXPECT_TRUE(Plist::readDictionary(array).empty()) << "a plist whose root is no dictionary";
    // The same file is a good plist for readFile; only the demand for a dictionary turns it away.
    EXPECT_EQ(Plist::readFile(array).asArray().size(), 1u);
}

TEST_F(PlistTest, ValuesConvertBetweenScalarTypes) {
    struct Case {
        Value value;
        int asInt;
        double asDouble;
        bool asBool;
        std::string asString;
    };
    // Fractions are cut off and not rounded, so 3.7 gives 3. Text without a number counts as zero
    // and false, and null gives zero, false and an empty string.
    const Case cases[] = {
        {Value("12"), 12, 12.0, true, "12"},  {Value("3.5"), 3, 3.5, true, "3.5"},
        {Value("abc"), 0, 0.0, false, "abc"}, {Value(true), 1, 1.0, true, "true"},
        {Value(3.7), 3, 3.7, true, "3.7"},    {Value(0), 0, 0.0, false, "0"},
        {Value(), 0, 0.0, false, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.asInt(), c.asInt) << c.asString;
        EXPECT_DOUBLE_EQ(c.value.asDouble(), c.asDouble) << c.asString;
        EXPECT_EQ(c.value.asBool(), c.asBool) << c.asString;
        EXPECT_EQ(c.value.asString(), c.asString);
        // Asking a scalar for a container gives an empty one.
        EXPECT_TRUE(c.value.asDict().empty());
        EXPECT_TRUE(c.value.asArray().empty());
    }
}

TEST_F(PlistTest, NumbersOutOfRangeSaturate) {
    EXPECT_EQ(Value(1e300).asInt(), std::numeric_limits<int>::max());
    EXPECT_EQ(Value(-1e300).asInt64(), std::numeric_limits<int64_t>::min());
    // The low 32 bits of 2^40 are all zero, so plain narrowing would usually give 0 where the
    // largest int is wanted.
    EXPECT_EQ(Value(static_cast<int64_t>(1) << 40).asInt(), std::numeric_limits<int>::max());
    EXPECT_EQ(Value(std::nan("")).asInt(), 0);
    // Reading stops at the "e", which leaves 1, whereas the double 1e300 above saturates.
    EXPECT_EQ(Value("1e300").asInt(), 1) << "text reads its leading digits";
    // Float is the exception: a value beyond its range becomes infinity, not the largest float.
    EXPECT_TRUE(std::isinf(Value(1e300).asFloat()));
}

TEST_F(PlistTest, CopiesOfContainersAreIndependent) {
    Value original(ValueMap{{"a", Value(1)}});
    Value copy = original;
    // The change goes to the copy only; if both shared one container, the original would now have
    // "b" as well.
    copy.mutableDict()["b"] = Value(2);
    EXPECT_FALSE(original.contains("b"));
    EXPECT_TRUE(copy.contains("b"));
    EXPECT_NE(original, copy);
}

}  // namespace
