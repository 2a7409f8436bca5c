/*
 * Checks that a played session is written down as a script that can be run again. Recorder::record
 * gets a frame number with each command and writes the steps passed since the last one as a
 * "frames" line; finish adds the remaining steps and a closing dump command. One test drives the
 * recorder through DesktopInput's listener, the other calls it directly, and both compare the
 * file's commands once the recorder is gone.
 */
#include "app/qorvaden/Recorder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/qorvaden/DesktopInput.h"
#include "engine/scene/Director.h"

using namespace qorvaden;

namespace {

class RecorderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::getInstance().reset();
        // The process id keeps test processes running at the same time from writing to one file.
        path = (std::filesystem::temp_directory_path() /
                ("qv-record-" + std::to_string(::getpid()) + ".txt"))
                   .string();
    }
    void TearDown() override {
        // The script and the two files named after it. A missing file is no error for remove, so a
        // test need not write all three.
        for (const char* suffix : {"", ".dump.json", ".live.json"})
            std::filesystem::remove(path + suffix);
        engine::Director::getInstance().reset();
    }

    // The recorded commands, without comments.
    std::vector<std::string> lines() const {
        std::ifstream in(path);
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line[0] != '#')
                out.push_back(line);
        }
        return out;
    }

    static SDL_Event key(Uint32 type, SDL_Keycode code) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = code;
        return e;
    }

    std::string path;
};

TEST_F(RecorderTest, EveryKeyTappedIsRecordedWithItsRelease) {
    VirtualControls controls;
    DesktopInput input(controls);
    {
        Recorder recorder(path, "");
        uint64_t frame = 0;
        // Turns each change of a control into a hold or release at the current `frame`, which is
        // captured by reference and so follows the loop below.
        input.setListener([&](Control c, bool held) {
            ScriptCommand command;
            command.kind = held ? ScriptCommand::Kind::Hold : ScriptCommand::Kind::Release;
            command.text = controlName(c);
            recorder.record(frame, command);
        });
        // Outside a level no button shows: the keys are only wanted, the switch key does its
        // turn at once. Each still goes down and comes up.
        for (SDL_Keycode code : {SDLK_q, SDLK_j, SDLK_p}) {
            input.handle(key(SDL_KEYDOWN, code));
            input.handle(key(SDL_KEYUP, code));
            // Three steps pass after each key, so a "frames 3" line comes before the next command.
            frame += 3;
        }
        input.handle(key(SDL_KEYDOWN, SDLK_d));
        // releaseAll must report the release itself. The key-up that arrives afterwards finds
        // nothing held and must not add a second "release right".
        input.releaseAll();  // the window lost focus with the key down
        input.handle(key(SDL_KEYUP, SDLK_d));
        // Still at frame 9, where the last command was recorded, so no "frames" line comes before
        // the dump.
        recorder.finish(frame);
    }
    const std::vector<std::string> expected = {
        "hold switch",  "release switch", "frames 3",      "hold fire",
        "release fire", "frames 3",       "hold pause",    "release pause",
        "frames 3",     "hold right",     "release right", "dump " + path + ".dump.json",
    };
    EXPECT_EQ(lines(), expected);
}

TEST_F(RecorderTest, OneStepCommandsCountTheirStepAndTheSessionEndsWithItsState) {
    {
        Recorder recorder(path, "--seed 3");
        ScriptCommand level;
        level.kind = ScriptCommand::Kind::Level;
        recorder.record(0, level);
        ScriptCommand press;
        press.kind = ScriptCommand::Kind::Press;
        press.text = "jump";
        // The press itself moves the script on to frame 11, so the hold at 15 is only 4 steps
        // away. Writing 5 would make the replay drift by one step with each press. A hold takes no
        // step: from 15 to 20 are the full 5.
        recorder.record(10, press);  // plays at frame 10 and takes that step
        ScriptCommand hold;
        hold.kind = ScriptCommand::Kind::Hold;
        hold.text = "right";
        recorder.record(15, hold);
        EXPECT_TRUE(recorder.finish(20, "{\"frame\": 20}\n"));
    }
    const std::vector<std::string> expected = {"level 0 0",
                                               "frames 10",
                                               "press jump",
                                               "frames 4",
                                               "hold right",
                                               "frames 5",
                                               "dump " + path + ".dump.json"};
    EXPECT_EQ(lines(), expected);
    // The state handed to finish is stored unchanged next to the script, under a name other than
    // that of the dump the replay writes.
    std::ifstream live(path + ".live.json");
    std::stringstream text;
    text << live.rdbuf();
    EXPECT_EQ(text.str(), "{\"frame\": 20}\n");
    std::ifstream script(path);
    std::string header;
    std::getline(script, header);
    // The first line, a comment that lines() skips, holds the options to replay the session with,
    // including those given to the constructor.
    EXPECT_NE(header.find("--script " + path + " --seed 3"), std::string::npos) << header;
}

}  // namespace
