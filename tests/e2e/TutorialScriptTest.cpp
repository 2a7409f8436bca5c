// The tutorial's review script (docs/shots/tutorial.txt) played headless on a fresh profile at
// both window sizes: every overlay asks for its control, the script presses it, and the run ends
// after the hero piece in the hero select with the guide marker 2 (the script's expectations
// check each step). Its pictures of the holds are written at the window's size.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "GameRun.h"

namespace {

using e2e::runScript;
using e2e::scratch;

std::string ReviewScript() {
    return e2e::reviewScript("tutorial.txt");
}

// Width and height from a PNG's header; zeros when the file is not a PNG.
std::pair<uint32_t, uint32_t> PngSize(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    if (!in || header[1] != 'P' || header[2] != 'N' || header[3] != 'G')
        return {0, 0};
    auto word = [&](int at) {
        return uint32_t{header[at]} << 24 | uint32_t{header[at + 1]} << 16 |
               uint32_t{header[at + 2]} << 8 | uint32_t{header[at + 3]};
    };
    return {word(16), word(20)};
}

TEST(TutorialScript, PlaysFromTheFirstTalkToTheHeroPieceAtBothSizes) {
    const std::string script = ReviewScript();
    ASSERT_FALSE(script.empty());
    struct Window {
        const char* option;
        uint32_t width, height;
    };
    for (const Window& w : {Window{"800x480", 800, 480}, Window{"1280x768", 1280, 768}}) {
        SCOPED_TRACE(w.option);
        for (const char* shot : {"tutorial-walk.png", "tutorial-dial.png", "tutorial-grenade.png",
                                 "tutorial-pause.png"})
            std::filesystem::remove(scratch() / shot);
        // The script's frame counts are those of its documented seed.
        e2e::Run run = runScript(script, std::string("--seed 1 --window ") + w.option);
        ASSERT_EQ(run.status, 0) << run.output;
        for (const char* shot : {"tutorial-walk.png", "tutorial-dial.png", "tutorial-grenade.png",
                                 "tutorial-pause.png"}) {
            const auto size = PngSize(scratch() / shot);
            EXPECT_EQ(size.first, w.width) << shot;
            EXPECT_EQ(size.second, w.height) << shot;
        }
    }
}

// The review script up to and including the first `count` lines after the first line starting
// with `head`, without its screenshots; "" when there is no such line.
std::string ScriptThrough(const std::string& head, int count) {
    std::istringstream in(ReviewScript());
    std::string out;
    std::string line;
    int left = -1;
    while (left != 0 && std::getline(in, line)) {
        if (left > 0)
            --left;
        else if (line.rfind(head, 0) == 0)
            left = count;
        if (line.rfind("screenshot", 0) != 0)
            out += line + "\n";
    }
    return left == 0 ? out : "";
}

// The tutorial fills the gauge for its skill lesson and then waits for the skill: before that
// lesson the skill does not launch, so the gauge is still full when the lesson asks for it.
TEST(TutorialScript, TheSkillWaitsForItsLesson) {
    // Through the grenade lesson and 60 frames on, fire held.
    std::string script = ScriptThrough("press grenade", 4);
    ASSERT_FALSE(script.empty());
    script +=
        "frames 180\n"
        "expect level.m_iSkillEnergy >= 100\n"
        "expect level.guideOverlay == false\n"
        "press skill\n"
        "expect level.m_iSkillRun == 0\n"
        "frames 40\n"
        "expect level.m_iGuideTalk == 11\n"
        "expect level.guideOverlay == true\n"
        "expect level.m_iSkillEnergy >= 100\n"
        "press skill\n"
        "expect level.guideOverlay == false\n"
        "expect level.m_iMapWidth == 5600\n";
    e2e::Run run = runScript(script, "--seed 1");
    EXPECT_EQ(run.status, 0) << run.output;
}

}  // namespace
