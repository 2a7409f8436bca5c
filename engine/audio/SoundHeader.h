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
    int rate = 0;             // samples per second and channel
    int bits = 0;             // bits per sample (WAV); 0 for compressed formats
    uint64_t dataBytes = 0;   // the sample data (WAV) or the bytes after the header
    bool opus = false;        // an Ogg stream of Opus rather than Vorbis
    uint64_t dataOffset = 0;  // where the sample data (WAV) or the first frame (MP3) starts
    bool floating = false;    // WAV samples are IEEE floats

    // The format a file name stands for by its extension (".wav", ".ogg", ".mp3"), any case.
    static std::optional<SoundFormat> formatOf(std::string_view path);
    // The header of `bytes` read as `format`; nothing, with the reason in `problem`, when the
    // bytes are not that format or the header is out of range or runs past the end of the file.
    static std::optional<SoundHeader> read(const std::vector<unsigned char>& bytes,
                                           SoundFormat format, std::string* problem = nullptr);
    // The bytes to give the mixer for a file whose header `read` accepted: a WAV is rewritten as
    // its format and data chunks alone, an MP3 starts at its first frame. The mixer parses other
    // WAV chunks and MP3 tags itself, and trusts their lengths (a 3-byte LIST chunk made it read
    // past its buffer), so they never reach it.
    std::vector<unsigned char> forMixer(const std::vector<unsigned char>& bytes) const;
};

}  // namespace engine
