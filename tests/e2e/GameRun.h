#pragma once
// Runs the real game program headless on a script and reads what it dumped.

#include <json/json.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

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

}  // namespace e2e
