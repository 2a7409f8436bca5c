#pragma once
// Reads and checks the header of a sound file before the mixer sees it. The mixer's decoders trust
// what a header says (a WAV claiming 0 channels ends in a division by zero inside the mixer), so
// only files whose channels, rate, sample size and data size make sense are handed on.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class SoundFormat { Wav, Ogg, Mp3 };

struct SoundHeader {
    static constexpr int kMaxChannels = 8;
    static constexpr int kMinRate = 4000;
    static constexpr int kMaxRate = 192000;

    SoundFormat format = SoundFormat::Wav;
    int channels = 0;
    int rate = 0;            // samples per second and channel
    int bits = 0;            // bits per sample (WAV); 0 for compressed formats
    uint64_t dataBytes = 0;  // the sample data (WAV) or the bytes after the header
    bool opus = false;       // an Ogg stream of Opus rather than Vorbis

    // The format a file name stands for by its extension (".wav", ".ogg", ".mp3"), any case.
    static std::optional<SoundFormat> formatOf(std::string_view path);
    // The header of `bytes` read as `format`; nothing, with the reason in `problem`, when the
    // bytes are not that format or the header is out of range or runs past the end of the file.
    static std::optional<SoundHeader> read(const std::vector<unsigned char>& bytes,
                                           SoundFormat format, std::string* problem = nullptr);
};

}  // namespace engine
