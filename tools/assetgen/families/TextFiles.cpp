// "tips.xml" and "filterword.txt": authored in resources/, checked and normalised here.
#include <fstream>
#include <iterator>
#include <sstream>

#include <pugixml.hpp>

#include "tools/assetgen/families/Families.h"
#include "tools/assetgen/families/TextFiles.h"

namespace assetgen {
namespace {

bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

}  // namespace

// The loading screen picks one of 18 tips by the keys "0" .. "17"; a file that lacks one would
// show an empty label, so the build refuses it.
std::string checkTips(const std::string& text) {
    pugi::xml_document doc;
    if (!doc.load_string(text.c_str())) {
        return "tips.xml is not XML";
    }
    pugi::xml_node dict = doc.child("plist").child("dict");
    if (!dict) {
        return "tips.xml has no <plist><dict>";
    }
    for (int i = 0; i < 18; ++i) {
        bool found = false;
        for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
            if (std::string(key.text().get()) == std::to_string(i)) {
                pugi::xml_node value = key.next_sibling();
                found = std::string(value.name()) == "string" && value.text().get()[0] != '\0';
            }
        }
        if (!found) {
            return "tips.xml lacks a tip under the key \"" + std::to_string(i) + "\"";
        }
    }
    return "";
}

// One word per line in the authored file (blank lines and '#' comments skipped); the game reads
// each word followed by a carriage return and a line feed. An empty word would forbid every
// name, so none is ever written.
std::string normaliseFilterWords(const std::string& text) {
    std::string out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        while (!line.empty() &&
               (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) {
            line.pop_back();
        }
        std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') {
            continue;
        }
        out += line.substr(start) + "\r\n";
    }
    return out;
}

void addTextFiles(Plan& plan) {
    const std::string source = plan.options().sourceDir;
    plan.custom("tips.xml", [source](JobContext& ctx) {
        std::string text;
        if (!readFile(source + "/tips.xml", text)) {
            ctx.fail("cannot read " + source + "/tips.xml");
            return;
        }
        const std::string problem = checkTips(text);
        if (!problem.empty()) {
            ctx.fail(problem);
            return;
        }
        ctx.writeBytes("tips.xml", text, OutputKind::Text);
    });
    plan.custom("filterword.txt", [source](JobContext& ctx) {
        std::string text;
        if (!readFile(source + "/filterword.txt", text)) {
            ctx.fail("cannot read " + source + "/filterword.txt");
            return;
        }
        ctx.writeBytes("filterword.txt", normaliseFilterWords(text), OutputKind::Text);
    });
}

}  // namespace assetgen
