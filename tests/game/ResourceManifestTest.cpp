// The resource manifest (resources/manifest/*.txt) lists every resource path the game names. These
// tests check the generated tree (built by the "resources" target) against it: each path exists,
// pictures have the stated pixel size, particle files carry their keys and texture, sounds are
// 16-bit PCM, and the two text files have the form the game reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/Image.h"

namespace {

namespace fs = std::filesystem;

// Both roots come from build definitions. The manifest is read from the source side, three levels
// above the test data, while kTree is the generated tree it is checked against.
const std::string kManifestDir = std::string(QV_TEST_DATA_DIR) + "/../../../resources/manifest";
const std::string kTree = QV_RESOURCE_DIR;

struct Entry {
    std::string file;  // manifest file and line, for messages
    std::string path;
    std::string kind;
    int width = 0;  // 0 = not stated
    int height = 0;
};

// Binary mode matters: text mode on Windows would turn "\r\n" into "\n" and break both the filter
// word test and the byte offsets of the picture and wave headers. A file that cannot be opened
// gives an empty string, which callers must handle as bad content.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Parses every manifest file; malformed lines are reported in `errors`.
std::vector<Entry> loadManifest(std::vector<std::string>& errors) {
    static const std::set<std::string> kinds = {"picture", "frame", "digits", "particle",
                                                "sound",   "music", "text"};
    std::vector<Entry> entries;
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(kManifestDir)) {
        if (e.path().extension() == ".txt") {
            files.push_back(e.path());
        }
    }
    // Directory iteration has no defined order. Sorting keeps the messages stable and fixes which
    // of two duplicate entries counts as the first.
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) {
        std::istringstream in(readAll(f.string()));
        std::string line;
        // The line number advances in the loop header, so comments, blank lines and rejected lines
        // are counted too and messages point at the real line.
        for (int number = 1; std::getline(in, line); ++number) {
            if (line.empty() || line[0] == '#') {
                continue;
            }
            std::istringstream fields(line);
            Entry e;
            e.file = f.filename().string() + ":" + std::to_string(number);
            std::string size, extra;
            // Fields are split on whitespace: path, kind and an optional size. "a.png picture
            // 64x32" fills three and leaves extra empty; a fourth word lands in extra and makes
            // the line malformed. A path therefore cannot contain spaces.
            fields >> e.path >> e.kind >> size >> extra;
            if (e.path.empty() || !kinds.count(e.kind) || !extra.empty()) {
                errors.push_back(e.file + ": malformed line \"" + line + "\"");
                continue;
            }
            // A missing size is allowed and leaves width and height at 0, which later turns the
            // size check off. A size that is given must have two positive numbers, so "64x0" is
            // reported and the entry is dropped.
            if (!size.empty()) {
                const std::size_t x = size.find('x');
                if (x == std::string::npos ||
                    sscanf(size.c_str(), "%dx%d", &e.width, &e.height) != 2 || e.width <= 0 ||
                    e.height <= 0) {
                    errors.push_back(e.file + ": bad size \"" + size + "\"");
                    continue;
                }
            }
            entries.push_back(e);
        }
    }
    return entries;
}

// Width and height of a PNG from its header, or of any picture the engine decodes.
bool pictureSize(const std::string& full, int& w, int& h) {
    const std::string bytes = readAll(full);
    // A PNG has its 8-byte signature, then the length and type of the first chunk, then width at
    // byte 16 and height at byte 20. The 24-byte minimum keeps both reads inside the data, and
    // reading only the header avoids decoding every picture.
    if (bytes.size() >= 24 && bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0) {
        // PNG numbers are big-endian: bytes 00 00 01 40 give 320. Each byte goes through unsigned
        // char first, since a negative char would otherwise spread its sign bits over the higher
        // bytes.
        auto be32 = [&](std::size_t at) {
            return (static_cast<uint32_t>(static_cast<unsigned char>(bytes[at])) << 24) |
                   (static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16) |
                   (static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8) |
                   static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 3]));
        };
        w = static_cast<int>(be32(16));
        h = static_cast<int>(be32(20));
        return w > 0 && h > 0;
    }
    // Anything without the PNG signature is decoded in full, which proves that the engine can read
    // it as well as giving its size. An unknown format, a failed decode or an empty image all
    // count as no picture.
    const auto format = engine::Image::formatOf(full);
    if (!format) {
        return false;
    }
    auto image =
        engine::Image::decode(std::vector<unsigned char>(bytes.begin(), bytes.end()), *format);
    if (!image || image->empty()) {
        return false;
    }
    w = image->width();
    h = image->height();
    return true;
}

// The game names sounds "X.mp3"; the audio layer plays the first of X.ogg, X.wav, X.mp3.
std::string resolveSound(const std::string& path) {
    // The extension in the manifest is only a name: "a/b.mp3" becomes the stem "a/b", and the
    // first existing file in the order of the list wins. An empty result means that none of the
    // three exists.
    const std::string stem = path.substr(0, path.find_last_of('.'));
    for (const char* ext : {".ogg", ".wav", ".mp3"}) {
        if (fs::is_regular_file(kTree + "/" + stem + ext)) {
            return kTree + "/" + stem + ext;
        }
    }
    return "";
}

// The manifest is parsed anew for every test. Parse errors are stored rather than asserted here,
// so one bad line fails the well-formedness test while the others go on with the entries that did
// parse. A missing tree is fatal, and the test body is then skipped.
class ResourceManifestTest : public ::testing::Test {
protected:
    void SetUp() override {
        entries = loadManifest(parseErrors);
        ASSERT_TRUE(fs::is_directory(kTree))
            << "no generated resource tree at " << kTree << " (build the \"resources\" target)";
    }

    // Returns copies in manifest order. An entry is added once per matching name, so a kind should
    // not be passed twice.
    std::vector<Entry> ofKind(std::initializer_list<const char*> kinds) const {
        std::vector<Entry> out;
        for (const Entry& e : entries) {
            for (const char* k : kinds) {
                if (e.kind == k) {
                    out.push_back(e);
                }
            }
        }
        return out;
    }

    // Caps the message at 25 problems: 30 of them print 25 lines and "... and 5 more".
    static std::string firstFew(const std::vector<std::string>& problems) {
        std::string out;
        for (std::size_t i = 0; i < problems.size() && i < 25; ++i) {
            out += "\n  " + problems[i];
        }
        if (problems.size() > 25) {
            out += "\n  ... and " + std::to_string(problems.size() - 25) + " more";
        }
        return out;
    }

    std::vector<Entry> entries;
    std::vector<std::string> parseErrors;
};

TEST_F(ResourceManifestTest, ManifestIsWellFormedAndListsEachPathOnce) {
    EXPECT_TRUE(parseErrors.empty()) << firstFew(parseErrors);
    std::map<std::string, std::string> seen;
    std::vector<std::string> duplicates;
    for (const Entry& e : entries) {
        // emplace leaves an existing entry untouched, so a path listed three times is reported
        // twice, both times against its first place.
        auto [it, fresh] = seen.emplace(e.path, e.file);
        if (!fresh) {
            duplicates.push_back(e.path + " in " + it->second + " and " + e.file);
        }
    }
    EXPECT_TRUE(duplicates.empty()) << firstFew(duplicates);
    // The other tests loop over the entries of a kind and would pass without checking anything if
    // that kind were empty.
    for (const char* kind : {"picture", "frame", "digits", "particle", "sound", "music", "text"}) {
        EXPECT_FALSE(ofKind({kind}).empty()) << "no entry of kind " << kind;
    }
}

// Problems are collected instead of asserted one by one, so a single run shows the state of the
// whole tree. An entry without a stated size still has to exist and be readable as a picture.
TEST_F(ResourceManifestTest, EveryPictureExistsWithItsStatedSize) {
    std::vector<std::string> problems;
    for (const Entry& e : ofKind({"picture", "frame", "digits"})) {
        int w = 0;
        int h = 0;
        const std::string full = kTree + "/" + e.path;
        if (!fs::is_regular_file(full)) {
            problems.push_back(e.path + ": missing");
        } else if (!pictureSize(full, w, h)) {
            problems.push_back(e.path + ": not a picture");
        } else if (e.width > 0) {
            // A digit atlas is one row of the ten glyphs "0".."9" of the stated size.
            const int wantW = e.kind == "digits" ? 10 * e.width : e.width;
            // A "digits" entry stated as 20x30 needs a 200x30 file; the height is not multiplied.
            if (w != wantW || h != e.height) {
                problems.push_back(e.path + ": " + std::to_string(w) + "x" + std::to_string(h) +
                                   ", expected " + std::to_string(wantW) + "x" +
                                   std::to_string(e.height));
            }
        }
    }
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems:" << firstFew(problems);
}

TEST_F(ResourceManifestTest, ParticleFilesCarryTheEngineKeysAndTheirTexture) {
    // Only the presence of these keys is checked, not their values, apart from the texture name,
    // which is followed to its file below.
    static const char* const required[] = {"maxParticles",
                                           "duration",
                                           "particleLifespan",
                                           "angle",
                                           "speed",
                                           "gravityx",
                                           "gravityy",
                                           "startParticleSize",
                                           "finishParticleSize",
                                           "startColorRed",
                                           "startColorAlpha",
                                           "finishColorAlpha",
                                           "blendFuncSource",
                                           "blendFuncDestination",
                                           "textureFileName",
                                           "emitterType"};
    std::vector<std::string> problems;
    for (const Entry& e : ofKind({"particle"})) {
        pugi::xml_document doc;
        if (!doc.load_file((kTree + "/" + e.path).c_str())) {
            problems.push_back(e.path + ": missing or not XML");
            continue;
        }
        std::map<std::string, std::string> values;
        // If the plist or dict element is absent, pugixml hands back null nodes, the loop does not
        // run, and every required key is then reported as missing.
        for (pugi::xml_node key = doc.child("plist").child("dict").child("key"); key;
             key = key.next_sibling("key")) {
            // In a plist dict the value is the element right after its key, whatever its tag, so
            // an unnamed next_sibling is used to accept integers, reals and strings alike.
            values[key.text().get()] = key.next_sibling().text().get();
        }
        for (const char* k : required) {
            if (!values.count(k)) {
                problems.push_back(e.path + ": no " + k);
            }
        }
        // Textures are looked up beside the particle file. The slash is kept: "p/fire.plist" gives
        // "p/". With no slash, npos + 1 wraps to 0 and the folder is empty, which means the root
        // of the tree.
        const std::string folder = e.path.substr(0, e.path.find_last_of('/') + 1);
        // Indexing inserts an empty value when the key is absent, so this must come after the
        // check of the required keys, or that check would find the key. An empty name skips the
        // file test.
        const std::string texture = values["textureFileName"];
        if (!texture.empty() && !fs::is_regular_file(kTree + "/" + folder + texture)) {
            problems.push_back(e.path + ": texture " + texture + " missing");
        }
    }
    EXPECT_TRUE(problems.empty()) << firstFew(problems);
}

TEST_F(ResourceManifestTest, EverySoundResolvesToSixteenBitPcm) {
    std::vector<std::string> problems;
    for (const Entry& e : ofKind({"sound", "music"})) {
        const std::string full = resolveSound(e.path);
        if (full.empty()) {
            problems.push_back(e.path + ": no .ogg, .wav or .mp3 under its stem");
            continue;
        }
        const std::string b = readAll(full);
        // The length test comes first because size() - 4 is unsigned and would wrap for a shorter
        // path.
        if (full.size() < 4 || full.compare(full.size() - 4, 4, ".wav") != 0) {
            continue;  // other formats are the audio library's business
        }
        auto le16 = [&](std::size_t at) {
            return static_cast<unsigned>(static_cast<unsigned char>(b[at])) |
                   (static_cast<unsigned char>(b[at + 1]) << 8);
        };
        // Expects the format chunk straight after the RIFF header: format tag at byte 20, where 1
        // is PCM, and bits per sample at byte 34. The size test stands first so that the later
        // reads stay in range, and it also demands at least one byte beyond a 44-byte header.
        const bool header = b.size() > 44 && b.compare(0, 4, "RIFF") == 0 &&
                            b.compare(8, 4, "WAVE") == 0 && le16(20) == 1 && le16(34) == 16;
        if (!header) {
            problems.push_back(e.path + ": not 16-bit PCM wave");
        }
    }
    EXPECT_TRUE(problems.empty()) << firstFew(problems);
}

TEST_F(ResourceManifestTest, TipsHoldEighteenKeyedTexts) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((kTree + "/tips.xml").c_str()));
    std::map<std::string, std::string> tips;
    for (pugi::xml_node key = doc.child("plist").child("dict").child("key"); key;
         key = key.next_sibling("key")) {
        // Takes the next string element after the key, unlike the particle test, which accepts a
        // value of any tag.
        tips[key.text().get()] = key.next_sibling("string").text().get();
    }
    for (int i = 0; i < 18; ++i) {
        // The keys run from "0" to "17". A missing key is inserted as an empty text by the lookup
        // and so fails just like an empty tip; further tips are allowed.
        EXPECT_FALSE(tips[std::to_string(i)].empty()) << "no tip under \"" << i << "\"";
    }
}

TEST_F(ResourceManifestTest, FilterWordsEachEndInCarriageReturnAndLineFeed) {
    const std::string text = readAll(kTree + "/filterword.txt");
    ASSERT_FALSE(text.empty());
    // The substr below would throw on a one-byte file, because size() - 2 wraps to a huge start
    // position. The assertion ends the test with a plain failure instead.
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n")
        << "the last word would not count without its carriage return";
    // An empty word (a leading or doubled carriage return) would forbid every name.
    EXPECT_NE(text[0], '\r');
    EXPECT_EQ(text.find("\r\n\r"), std::string::npos);
    std::size_t words = 0;
    // Counts words by their carriage returns: "ab\r\ncd\r\n" gives 2. Each one must be followed by
    // a line feed, and one that is the last byte is compared as '\0' and fails without reading
    // past the end.
    for (std::size_t at = text.find('\r'); at != std::string::npos; at = text.find('\r', at + 1)) {
        EXPECT_EQ(at + 1 < text.size() ? text[at + 1] : '\0', '\n');
        ++words;
    }
    EXPECT_GE(words, 3u);
}

}  // namespace
