#pragma once
// A throwaway resource tree for the audio tests: a temporary folder set as the resource root,
// with tiny WAV files written on demand. Restores the previous root when it goes away.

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

    // Writes a 0.1 s 440 Hz mono 16-bit WAV at `path` (relative to the root).
    void writeWav(const std::string& path) const {
        constexpr uint32_t kRate = 22050;
        std::vector<int16_t> samples(kRate / 10);
        for (size_t i = 0; i < samples.size(); ++i) {
            samples[i] = static_cast<int16_t>(8000 * std::sin(i * 2 * M_PI * 440 / kRate));
        }
        const uint32_t dataSize = static_cast<uint32_t>(samples.size() * 2);
        std::string bytes = "RIFF";
        put32(bytes, 36 + dataSize);
        bytes += "WAVEfmt ";
        put32(bytes, 16);
        put16(bytes, 1);  // PCM
        put16(bytes, 1);  // mono
        put32(bytes, kRate);
        put32(bytes, kRate * 2);
        put16(bytes, 2);
        put16(bytes, 16);
        bytes += "data";
        put32(bytes, dataSize);
        bytes.append(reinterpret_cast<const char*>(samples.data()), dataSize);
        write(path, bytes);
    }

    void write(const std::string& path, const std::string& bytes) const {
        const auto full = root_ / path;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary) << bytes;
    }

    std::string full(const std::string& path) const { return engine::FileSystem::fullPath(path); }

private:
    static int& counter() {
        static int n = 0;
        return n;
    }
    static void put16(std::string& out, uint16_t v) {
        out += static_cast<char>(v & 0xFF);
        out += static_cast<char>(v >> 8);
    }
    static void put32(std::string& out, uint32_t v) {
        put16(out, static_cast<uint16_t>(v & 0xFFFF));
        put16(out, static_cast<uint16_t>(v >> 16));
    }

    std::string previousRoot_;
    std::filesystem::path root_;
};
