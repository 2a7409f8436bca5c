#pragma once
// The generator's work list. Families register what they make (pictures, frame sequences, sounds,
// any other file) while the plan is built; nothing is drawn then. `run` executes the jobs on
// several threads. Each job draws from its own random generator seeded by the job's name, so the
// output does not depend on the number of threads or their timing.

#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Image.h"
#include "engine/core/Random.h"
#include "tools/assetgen/core/Audio.h"
#include "tools/assetgen/core/Canvas.h"

namespace assetgen {

enum class OutputKind { Picture, Frame, Digits, Particle, Sound, Music, Text, Copy, Data };
const char* kindName(OutputKind kind);

struct Options {
    std::string outDir;     // the resource tree; empty = draw without writing (sheets only)
    std::string sheetDir;   // contact sheets; empty = none
    std::string sourceDir;  // the authored inputs (resources/ of the repository)
};

struct Output {
    std::string path;  // relative to the tree
    OutputKind kind = OutputKind::Data;
    int width = 0;
    int height = 0;
    std::size_t bytes = 0;
};

class Plan;

// What a running job may do: write files into the tree and draw random numbers.
class JobContext {
public:
    JobContext(Plan& plan, const std::string& name);

    engine::Random& random() { return m_random; }
    const Options& options() const;

    bool writePicture(const std::string& path, const engine::Image& image,
                      OutputKind kind = OutputKind::Picture);
    bool writeBytes(const std::string& path, const std::string& bytes, OutputKind kind);
    bool writeBytes(const std::string& path, const std::vector<unsigned char>& bytes,
                    OutputKind kind);
    void fail(const std::string& message);

private:
    Plan& m_plan;
    engine::Random m_random;
};

using DrawFn = std::function<void(Canvas&)>;
// Draws frame `index` (0-based) of `count`.
using FrameFn = std::function<void(Canvas&, int index, int count)>;
using SoundFn = std::function<Pcm(engine::Random&)>;
using JobFn = std::function<void(JobContext&)>;

class Plan {
public:
    explicit Plan(Options options);

    const Options& options() const { return m_options; }

    // A picture of w x h pixels; ".jpg" paths are written as JPEG, all others as PNG.
    void picture(const std::string& path, int w, int h, DrawFn draw);
    // Numbered frames prefix + k + ".png" for k = first .. first + count - 1, each w x h.
    void sequence(const std::string& prefix, int count, int w, int h, FrameFn draw, int first = 1);
    // A file whose content `make` returns.
    void file(const std::string& path, OutputKind kind,
              std::function<std::string(engine::Random&)> make);
    // A sound the game names "X.mp3" (or any extension): written as "X.wav".
    void sound(const std::string& gamePath, SoundFn make, bool music = false);
    // Anything else (an atlas with its frame list, a copied folder): the job writes its own files.
    // `name` identifies the job for seeding and error messages.
    void custom(const std::string& name, JobFn job);

    // Runs every job; returns the number of failures (each logged).
    int run(int threads);

    // What the run wrote, sorted by path.
    std::vector<Output> outputs() const;
    // Small copies of every picture (when sheets are asked for), sorted by path.
    struct Thumbnail {
        Output output;
        engine::Image image;
    };
    std::vector<Thumbnail> thumbnails() const;

    // Paths registered so far (to detect two families making the same file).
    bool claimed(const std::string& path) const { return m_claimed.count(path) != 0; }

    static std::string wavPathFor(const std::string& gamePath);

private:
    friend class JobContext;
    struct Job {
        std::string name;
        JobFn fn;
    };

    void claim(const std::string& path);
    bool record(const Output& out, const engine::Image* image);
    void error(const std::string& message);

    Options m_options;
    std::vector<Job> m_jobs;
    std::set<std::string> m_claimed;
    std::vector<std::string> m_planErrors;

    mutable std::mutex m_lock;
    std::vector<Output> m_outputs;
    std::vector<Thumbnail> m_thumbnails;
    std::set<std::string> m_written;
    int m_failures = 0;
};

}  // namespace assetgen
