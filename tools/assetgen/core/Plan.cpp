/*
 * Turns registered work into files and a list of results. Registration wraps drawing and sound
 * functions in jobs and notes clashing paths; run reports those clashes, then lets several workers
 * take jobs by index. A job writes through its JobContext, which has the plan record the path
 * before anything reaches the disk, so a second job using the same path is refused before it can
 * overwrite the first file. Results and the failure count are shared under one mutex. The job list
 * itself is not locked, so registration must be finished before run starts.
 */
#include "tools/assetgen/core/Plan.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/core/Log.h"

namespace assetgen {
namespace {

// Hashes a job name into its random seed. The result depends on nothing but the bytes, so a name
// gives the same seed in every run; changing the arithmetic changes all output that uses random
// numbers. Multiplication wraps modulo 2^64.
uint64_t fnv1a(const std::string& s) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

bool endsWith(const std::string& s, const std::string& suffix) {
    // The length test must come first: with a shorter string the unsigned subtraction would wrap
    // to a huge position.
    return s.size() >= suffix.size() &&
           s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Writes the file unless it already holds exactly these bytes (so an unchanged picture keeps its
// modification time and nothing downstream rebuilds for it).
bool writeIfChanged(const std::string& fullPath, const unsigned char* data, std::size_t size) {
    std::error_code ec;
    // The error code form does not throw. If the folder cannot be made, opening the output below
    // fails and the caller gets false.
    std::filesystem::create_directories(std::filesystem::path(fullPath).parent_path(), ec);
    if (std::filesystem::is_regular_file(fullPath, ec) &&
        std::filesystem::file_size(fullPath, ec) == size) {
        std::ifstream in(fullPath, std::ios::binary);
        std::vector<unsigned char> old((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());
        // The size is tested again on the bytes really read, because std::equal trusts data to be
        // as long as old.
        if (old.size() == size && std::equal(old.begin(), old.end(), data)) {
            return true;
        }
    }
    std::ofstream out(fullPath, std::ios::binary | std::ios::trunc);
    if (!out) {
        return false;
    }
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return static_cast<bool>(out);
}

std::mutex& jpegLock() {
    static std::mutex lock;
    return lock;
}

// Returns the JPEG bytes, or an empty vector on failure, which writePicture reports as an encoding
// error. The lock covers the whole call, so JPEG encoding runs on one worker at a time.
std::vector<unsigned char> encodeJpeg(const engine::Image& image) {
    std::lock_guard<std::mutex> guard(jpegLock());
    std::vector<unsigned char> out;
    // The surface borrows the image's pixels without copying them, so the image must outlive it,
    // and freeing the surface leaves the pixels alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(image.data()), image.width(), image.height(), 32, image.width() * 4,
        SDL_PIXELFORMAT_ABGR8888);
    if (!surface) {
        return out;
    }
    // A memory stream cannot grow, so the room is set aside beforehand: the raw pixel size plus 64
    // KiB. A 100 x 50 picture gets 20000 + 65536 = 85536 bytes.
    std::vector<unsigned char> buffer(static_cast<std::size_t>(image.width()) * image.height() * 4 +
                                      65536);
    SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    // The 0 keeps the stream open after saving, since its position is then read as the number of
    // bytes written.
    if (rw && IMG_SaveJPG_RW(surface, rw, 0, 90) == 0) {
        const Sint64 size = SDL_RWtell(rw);
        if (size > 0) {
            out.assign(buffer.begin(), buffer.begin() + size);
        }
    }
    if (rw) {
        SDL_RWclose(rw);
    }
    SDL_FreeSurface(surface);
    return out;
}

engine::Image thumbnailOf(const engine::Image& image) {
    constexpr int kW = 180;
    constexpr int kH = 112;
    // The smallest ratio wins, so both sides fit and the shape is kept; the 1.0 stops small
    // pictures from being enlarged. For 360 x 112 the ratios are 0.5 and 1, giving 180 x 56.
    const float scale = std::min(
        {1.0f, static_cast<float>(kW) / image.width(), static_cast<float>(kH) / image.height()});
    const int w = std::max(1, static_cast<int>(image.width() * scale));
    // A very flat picture would round down to nothing: 4000 x 10 scales by 0.045 to a height of
    // 0.45, which is raised to 1.
    const int h = std::max(1, static_cast<int>(image.height() * scale));
    Canvas c(w, h);
    c.blit(image, 0, 0, scale);
    return c.image();
}

}  // namespace

const char* kindName(OutputKind kind) {
    switch (kind) {
        case OutputKind::Picture:
            return "picture";
        case OutputKind::Frame:
            return "frame";
        case OutputKind::Digits:
            return "digits";
        case OutputKind::Particle:
            return "particle";
        case OutputKind::Sound:
            return "sound";
        case OutputKind::Music:
            return "music";
        case OutputKind::Text:
            return "text";
        case OutputKind::Copy:
            return "copy";
        case OutputKind::Data:
            return "data";
    }
    return "data";
}

JobContext::JobContext(Plan& plan, const std::string& name) : m_plan(plan), m_random(fnv1a(name)) {}

const Options& JobContext::options() const {
    return m_plan.options();
}

// Without an output folder the encoding is skipped and the size is recorded as 0, but the picture
// is still recorded and can get a thumbnail.
bool JobContext::writePicture(const std::string& path, const engine::Image& image,
                              OutputKind kind) {
    if (image.empty()) {
        fail("empty picture for " + path);
        return false;
    }
    const bool jpeg = endsWith(path, ".jpg") || endsWith(path, ".jpeg");
    const bool writing = !m_plan.options().outDir.empty();
    std::vector<unsigned char> bytes;
    if (writing) {
        bytes = jpeg ? encodeJpeg(image) : image.encodePng();
        if (bytes.empty()) {
            fail("cannot encode " + path);
            return false;
        }
    }
    // A refused duplicate has already been logged and counted by record, so fail is not called
    // again here.
    if (!m_plan.record({path, kind, image.width(), image.height(), bytes.size()}, &image)) {
        return false;
    }
    if (writing &&
        !writeIfChanged(m_plan.options().outDir + "/" + path, bytes.data(), bytes.size())) {
        fail("cannot write " + path);
        return false;
    }
    return true;
}

bool JobContext::writeBytes(const std::string& path, const std::vector<unsigned char>& bytes,
                            OutputKind kind) {
    Output out{path, kind, 0, 0, bytes.size()};
    if (!m_plan.record(out, nullptr)) {
        return false;
    }
    if (m_plan.options().outDir.empty()) {
        return true;
    }
    if (!writeIfChanged(m_plan.options().outDir + "/" + path, bytes.data(), bytes.size())) {
        fail("cannot write " + path);
        return false;
    }
    return true;
}

bool JobContext::writeBytes(const std::string& path, const std::string& bytes, OutputKind kind) {
    return writeBytes(path, std::vector<unsigned char>(bytes.begin(), bytes.end()), kind);
}

void JobContext::fail(const std::string& message) {
    m_plan.error(message);
}

Plan::Plan(Options options) : m_options(std::move(options)) {}

// A dot before the last slash belongs to a folder name and is not an extension: "sfx/hit.mp3"
// becomes "sfx/hit.wav", while "sfx/a.b/hit" becomes "sfx/a.b/hit.wav".
std::string Plan::wavPathFor(const std::string& gamePath) {
    const std::size_t slash = gamePath.find_last_of('/');
    const std::size_t dot = gamePath.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return gamePath + ".wav";
    }
    return gamePath.substr(0, dot) + ".wav";
}

// A clash is only noted here and the job is still added; run counts it as a failure, and record
// later refuses whichever job comes second.
void Plan::claim(const std::string& path) {
    if (!m_claimed.insert(path).second) {
        m_planErrors.push_back("two generators make " + path);
    }
}

void Plan::picture(const std::string& path, int w, int h, DrawFn draw) {
    claim(path);
    // The lambda captures by value because it runs long after this call has returned.
    m_jobs.push_back({path, [path, w, h, draw](JobContext& ctx) {
                          Canvas c(w, h);
                          draw(c);
                          ctx.writePicture(path, c.image());
                      }});
}

void Plan::sequence(const std::string& prefix, int count, int w, int h, FrameFn draw, int first) {
    // Each frame is a job of its own, so frames can be drawn in parallel. File numbers start at
    // first but the index passed to draw starts at 0: with first = 1 and count = 3, frame 3 gets
    // index 2.
    for (int i = 0; i < count; ++i) {
        const std::string path = prefix + std::to_string(first + i) + ".png";
        claim(path);
        m_jobs.push_back({path, [path, i, count, w, h, draw](JobContext& ctx) {
                              Canvas c(w, h);
                              draw(c, i, count);
                              ctx.writePicture(path, c.image(), OutputKind::Frame);
                          }});
    }
}

void Plan::file(const std::string& path, OutputKind kind,
                std::function<std::string(engine::Random&)> make) {
    claim(path);
    m_jobs.push_back({path, [path, kind, make](JobContext& ctx) {
                          ctx.writeBytes(path, make(ctx.random()), kind);
                      }});
}

void Plan::sound(const std::string& gamePath, SoundFn make, bool music) {
    const std::string path = wavPathFor(gamePath);
    // The claim is made on the final name, so "hit.mp3" and "hit.ogg" clash, as both become
    // "hit.wav".
    claim(path);
    m_jobs.push_back({path, [path, make, music](JobContext& ctx) {
                          Pcm pcm = make(ctx.random());
                          if (pcm.size() == 0) {
                              ctx.fail("silent sound " + path);
                              return;
                          }
                          ctx.writeBytes(path, pcm.encodeWav(),
                                         music ? OutputKind::Music : OutputKind::Sound);
                      }});
}

void Plan::custom(const std::string& name, JobFn job) {
    // No path is claimed for a custom job, so a clash with its files shows up only when record
    // sees the same path twice.
    m_jobs.push_back({name, std::move(job)});
}

bool Plan::record(const Output& out, const engine::Image* image) {
    engine::Image thumbnail;
    if (image && !m_options.sheetDir.empty()) {
        thumbnail = thumbnailOf(*image);  // outside the lock: the other workers keep going
    }
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_written.insert(out.path).second) {
        // Logs and counts directly instead of calling error, which would lock the same
        // non-recursive mutex again and deadlock.
        engine::Log::error("assetgen: " + out.path + " written twice");
        ++m_failures;
        return false;
    }
    m_outputs.push_back(out);
    if (image && !m_options.sheetDir.empty()) {
        m_thumbnails.push_back({out, std::move(thumbnail)});
    }
    return true;
}

void Plan::error(const std::string& message) {
    std::lock_guard<std::mutex> guard(m_lock);
    engine::Log::error("assetgen: " + message);
    ++m_failures;
}

int Plan::run(int threads) {
    for (const std::string& e : m_planErrors) {
        error(e);
    }
    std::atomic<std::size_t> next{0};
    auto worker = [&] {
        // The atomic counter hands each index to exactly one worker. A worker stops at the first
        // index past the end.
        for (std::size_t i = next++; i < m_jobs.size(); i = next++) {
            JobContext ctx(*this, m_jobs[i].name);
            m_jobs[i].fn(ctx);
        }
    };
    threads = std::max(1, threads);
    std::vector<std::thread> pool;
    // Counting starts at 1 because the calling thread works too: run(4) starts three threads.
    for (int t = 1; t < threads; ++t) {
        pool.emplace_back(worker);
    }
    worker();
    for (std::thread& t : pool) {
        t.join();
    }
    // Reading the count without the lock is fine here, as the workers have been joined.
    return m_failures;
}

std::vector<Output> Plan::outputs() const {
    std::lock_guard<std::mutex> guard(m_lock);
    std::vector<Output> out = m_outputs;
    // Jobs finish in an order that depends on timing; sorting makes the list the same from run to
    // run.
    std::sort(out.begin(), out.end(),
              [](const Output& a, const Output& b) { return a.path < b.path; });
    return out;
}

std::vector<Plan::Thumbnail> Plan::thumbnails() const {
    std::lock_guard<std::mutex> guard(m_lock);
    std::vector<Thumbnail> out = m_thumbnails;
    std::sort(out.begin(), out.end(),
              [](const Thumbnail& a, const Thumbnail& b) { return a.output.path < b.output.path; });
    return out;
}

}  // namespace assetgen
