#pragma once
// Runs the real game program headless on a script and reads what it dumped.

#include <json/json.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace e2e {

// A folder of its own per test process (CTest runs many at once).
inline std::filesystem::path scratch() {
    auto dir = std::filesystem::path(QV_BINARY_DIR) / ("e2e-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

struct Run {
    int status = -1;  // the program's exit status
    std::string output;
};

// `script` may name files as {DIR}, replaced by the scratch folder. `window`: with a window on
// SDL's dummy video driver (real-time steps, the desktop input and host) instead of headless.
inline Run runScript(std::string script, const std::string& extraArgs = "", bool window = false) {
    const std::string dir = scratch().string();
    for (std::size_t at; (at = script.find("{DIR}")) != std::string::npos;)
        script.replace(at, 5, dir);
    const std::string scriptPath = dir + "/script.txt";
    std::ofstream(scriptPath) << script;
    const std::string logPath = dir + "/log.txt";
    std::string command =
        std::string(window ? "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " : "") + QV_BINARY_DIR +
        "/qorvaden " + (window ? "" : "--headless ") + "--profile :memory: --seed 7 " +
        "--clock 2026-12-23T10:00 --resources " + QV_RESOURCE_DIR + " --script " + scriptPath +
        " " + extraArgs + " >" + logPath + " 2>&1";
    Run run;
    int raw = std::system(command.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream log(logPath);
    std::stringstream text;
    text << log.rdbuf();
    run.output = text.str();
    return run;
}

inline Json::Value readJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    Json::Value value;
    Json::CharReaderBuilder builder;
    std::string errors;
    Json::parseFromStream(builder, in, &value, &errors);
    return value;
}

inline std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A review script of docs/shots as runScript takes it: the folder the script names OUT becomes
// the scratch folder, so its pictures and dumps land there.
inline std::string reviewScript(const std::string& name) {
    std::string script = readText(std::filesystem::path(QV_SOURCE_DIR) / "docs" / "shots" / name);
    for (std::size_t at; (at = script.find("OUT")) != std::string::npos;)
        script.replace(at, 3, "{DIR}");
    return script;
}

// Plays `script` headless on the store file `profile` until the game writes its last command's
// dump, {DIR}/`marker`, then ends it with SIGKILL, so nothing after that frame gets a chance to
// save. `args` follow the profile. Returns false when the game ended before the dump.
inline bool killAfterDump(std::string script, const std::string& marker, const std::string& profile,
                          const std::vector<std::string>& args) {
    script += "dump {DIR}/" + marker + "\nframes 1000000\n";
    const std::string dir = scratch().string();
    for (std::size_t at; (at = script.find("{DIR}")) != std::string::npos;)
        script.replace(at, 5, dir);
    const std::string scriptPath = dir + "/killed-script.txt";
    std::ofstream(scriptPath) << script;
    const std::filesystem::path dump = scratch() / marker;
    std::filesystem::remove(dump);
    std::vector<std::string> argv = {std::string(QV_BINARY_DIR) + "/qorvaden",
                                     "--headless",
                                     "--profile",
                                     profile,
                                     "--resources",
                                     QV_RESOURCE_DIR,
                                     "--script",
                                     scriptPath};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> raw;
    for (std::string& arg : argv) raw.push_back(arg.data());
    raw.push_back(nullptr);
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0) {
        ::execv(raw[0], raw.data());
        ::_exit(127);
    }
    int status = 0;
    bool exited = false;
    while (!exited) {
        const Json::Value written = readJson(dump);
        if (written.isObject() && written.isMember("frame"))
            break;
        exited = ::waitpid(child, &status, WNOHANG) == child;
        ::usleep(20000);
    }
    if (!exited) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
    }
    return !exited;
}

}  // namespace e2e
