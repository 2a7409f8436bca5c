#pragma once
// A throwaway resource tree for the audio tests: a temporary folder set as the resource root,
// with tiny WAV files written on demand (any header field may be set, to make broken ones).
// Restores the previous root when it goes away.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/FileSystem.h"

class SoundFiles {
public:
    SoundFiles() : previousRoot_(engine::FileSystem::resourceRoot()) {
        root_ = std::filesystem::temp_directory_path() /
                ("qv-audio-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
        std::filesystem::create_directories(root_);
        engine::FileSystem::setResourceRoot(root_.string());
    }
    ~SoundFiles() {
        engine::FileSystem::setResourceRoot(previousRoot_);
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    // The fields of a WAV header; the defaults make 0.1 s of a 440 Hz mono 16-bit tone.
    struct Wav {
        uint16_t format = 1;  // PCM
        uint16_t channels = 1;
        uint32_t rate = 22050;
        uint16_t bits = 16;
        int blockAlign = -1;       // -1: channels * bits / 8
        int64_t claimedData = -1;  // the data size the header states; -1: the real one
        uint32_t frames = 2205;
    };

    static std::string wavBytes(const Wav& wav) {
        // The samples are there even when the header's fields say nonsense.
        const auto frameBytes = static_cast<uint16_t>(std::max<int>(wav.channels, 1) *
                                                      (wav.bits > 0 ? wav.bits : 16) / 8);
        const uint16_t align = wav.blockAlign >= 0
                                   ? static_cast<uint16_t>(wav.blockAlign)
                                   : static_cast<uint16_t>(wav.channels * wav.bits / 8);
        std::string samples;
        for (uint32_t i = 0; i < wav.frames; ++i) {
            const auto v = static_cast<int16_t>(8000 * std::sin(i * 2 * M_PI * 440 / 22050));
            for (uint16_t b = 0; b < frameBytes; ++b)
                samples += static_cast<char>(b % 2 ? v >> 8 : v & 0xFF);
        }
        const auto dataSize = static_cast<uint32_t>(samples.size());
        std::string bytes = "RIFF";
        put32(bytes, 36 + dataSize);
        bytes += "WAVEfmt ";
        put32(bytes, 16);
        put16(bytes, wav.format);
        put16(bytes, wav.channels);
        put32(bytes, wav.rate);
        put32(bytes, wav.rate * align);
        put16(bytes, align);
        put16(bytes, wav.bits);
        bytes += "data";
        put32(bytes, wav.claimedData >= 0 ? static_cast<uint32_t>(wav.claimedData) : dataSize);
        bytes += samples;
        return bytes;
    }

    // Writes a WAV at `path` (relative to the root).
    void writeWav(const std::string& path, const Wav& wav) const { write(path, wavBytes(wav)); }
    void writeWav(const std::string& path) const { writeWav(path, Wav()); }

    void write(const std::string& path, const std::string& bytes) const {
        const auto full = root_ / path;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary) << bytes;
    }

    std::string full(const std::string& path) const { return engine::FileSystem::fullPath(path); }

    static void put16(std::string& out, uint16_t v) {
        out += static_cast<char>(v & 0xFF);
        out += static_cast<char>(v >> 8);
    }
    static void put32(std::string& out, uint32_t v) {
        put16(out, static_cast<uint16_t>(v & 0xFFFF));
        put16(out, static_cast<uint16_t>(v >> 16));
    }

private:
    static int& counter() {
        static int n = 0;
        return n;
    }

    std::string previousRoot_;
    std::filesystem::path root_;
};
