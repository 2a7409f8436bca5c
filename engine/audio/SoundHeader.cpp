/*
 * Checks the headers of WAV, Ogg and MP3 files held in memory before a decoder sees them. read()
 * hands the bytes to the parser of the given format, which tests lengths before reading fields and
 * finishes through checkCommon() for the limits shared by the formats. Refusals go through
 * refuse(), which carries the reason back to the caller. forMixer() then uses the offsets and
 * sizes found by the parser to build the bytes for playback, so it must get the same bytes that
 * were read.
 */
#include "engine/audio/SoundHeader.h"

#include <algorithm>
#include <cstring>

#include "engine/core/FileSystem.h"

namespace engine {
namespace {

using Bytes = std::vector<unsigned char>;

// Joining single bytes works for any alignment and host byte order: 0x44 0xAC gives 0xAC44, or
// 44100.
uint16_t le16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t le32(const unsigned char* p) {
    // Each byte is widened before the shift, since a top byte of 0x80 or more would otherwise
    // shift into the sign bit of an int.
    return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

bool startsWith(const Bytes& bytes, std::size_t at, const char* text) {
    const std::size_t n = std::strlen(text);
    // The position is compared first so that the subtraction cannot wrap below zero.
    return at <= bytes.size() && bytes.size() - at >= n && std::memcmp(&bytes[at], text, n) == 0;
}

// Gives the parsers a one-line exit: it stores the reason if the caller wants one and returns an
// empty result.
std::optional<SoundHeader> refuse(std::string* problem, std::string why) {
    if (problem)
        *problem = std::move(why);
    return std::nullopt;
}

// Channels and rate are what every decoder divides by or sizes buffers with.
std::optional<SoundHeader> checkCommon(const SoundHeader& header, std::string* problem) {
    if (header.channels < 1 || header.channels > SoundHeader::kMaxChannels)
        return refuse(problem, std::to_string(header.channels) + " channels");
    if (header.rate < SoundHeader::kMinRate || header.rate > SoundHeader::kMaxRate)
        return refuse(problem, "a rate of " + std::to_string(header.rate) + " Hz");
    if (header.dataBytes == 0)
        return refuse(problem, "no sound data");
    return header;
}

constexpr uint16_t kWavePcm = 1;
constexpr uint16_t kWaveFloat = 3;
constexpr uint16_t kWaveExtensible = 0xfffe;

// Walks the chunks until both the format and the data chunk are found, in either order, and skips
// unknown ones. The sample format is judged only after the walk.
std::optional<SoundHeader> readWav(const Bytes& bytes, std::string* problem) {
    if (!startsWith(bytes, 0, "RIFF") || !startsWith(bytes, 8, "WAVE"))
        return refuse(problem, "not a WAV file");
    SoundHeader header;
    header.format = SoundFormat::Wav;
    bool haveFormat = false;
    bool haveData = false;
    uint16_t code = 0;
    uint16_t blockAlign = 0;
    // Chunks: id, 32-bit size, body padded to an even length. Sizes are 64-bit here so a huge
    // claimed size cannot wrap around.
    uint64_t at = 12;
    while (at + 8 <= bytes.size() && !(haveFormat && haveData)) {
        const uint64_t size = le32(&bytes[at + 4]);
        const uint64_t body = at + 8;
        if (startsWith(bytes, at, "fmt ")) {
            if (size < 16 || body + size > bytes.size())
                return refuse(problem, "a cut-short format chunk");
            const unsigned char* f = &bytes[body];
            code = le16(f);
            header.channels = le16(f + 2);
            // The cap keeps the cast from going negative, so an oversized rate reaches the range
            // check as a large number.
            header.rate = static_cast<int>(std::min<uint32_t>(le32(f + 4), 0x7fffffff));
            blockAlign = le16(f + 12);
            header.bits = le16(f + 14);
            if (code == kWaveExtensible) {
                // The extensible layout is the 16 basic bytes, a 2-byte extension size and 22
                // bytes of extension, which makes 40; the sub-format starts at offset 24.
                if (size < 40)
                    return refuse(problem, "a cut-short extensible format chunk");
                code = le16(f + 24);  // the first two bytes of the sub-format's GUID
            }
            haveFormat = true;
        } else if (startsWith(bytes, at, "data")) {
            if (body + size > bytes.size())
                return refuse(problem, "a data chunk of " + std::to_string(size) +
                                           " bytes in a file of " + std::to_string(bytes.size()));
            header.dataBytes = size;
            header.dataOffset = body;
            haveData = true;
        }
        // An odd body is followed by one pad byte: a 5-byte body at 20 puts the next chunk at 26.
        at = body + size + (size & 1);
    }
    if (!haveFormat)
        return refuse(problem, "no format chunk");
    if (!haveData)
        return refuse(problem, "no data chunk");
    const bool pcm = code == kWavePcm && (header.bits == 8 || header.bits == 16 ||
                                          header.bits == 24 || header.bits == 32);
    const bool floating = code == kWaveFloat && (header.bits == 32 || header.bits == 64);
    header.floating = floating;
    if (!pcm && !floating)
        return refuse(problem, "sample format " + std::to_string(code) + " with " +
                                   std::to_string(header.bits) + " bits");
    auto checked = checkCommon(header, problem);
    if (!checked)
        return checked;
    // One frame holds one sample per channel, so stereo at 16 bits must give 2 * 16 / 8 = 4.
    if (blockAlign != header.channels * header.bits / 8)
        return refuse(problem, "a block size of " + std::to_string(blockAlign) + " for " +
                                   std::to_string(header.channels) + " channels of " +
                                   std::to_string(header.bits) + " bits");
    if (header.dataBytes < blockAlign)
        return refuse(problem, "less than one sample frame");
    return header;
}

std::optional<SoundHeader> readOgg(const Bytes& bytes, std::string* problem) {
    // The first page holds the identification packet alone.
    if (!startsWith(bytes, 0, "OggS") || bytes.size() < 27 || bytes[4] != 0)
        return refuse(problem, "not an Ogg file");
    // Byte 26 counts the segments, and the table after it gives each one's length. One segment of
    // 30 bytes puts the packet at 28 and the end of the page at 58.
    const std::size_t segments = bytes[26];
    std::size_t packet = 0;
    if (27 + segments > bytes.size())
        return refuse(problem, "a cut-short Ogg page");
    for (std::size_t i = 0; i < segments; ++i) packet += bytes[27 + i];
    const std::size_t start = 27 + segments;
    if (start + packet > bytes.size())
        return refuse(problem, "a cut-short Ogg page");
    SoundHeader header;
    header.format = SoundFormat::Ogg;
    // Everything after the first page counts as data, including further header packets, so this
    // only shows that something follows.
    header.dataBytes = bytes.size() - start - packet;
    // 30 bytes reach up to v[22], the last byte read below: 7 for the signature and 23 after it.
    if (packet >= 30 && startsWith(bytes, start, "\x01vorbis")) {
        const unsigned char* v = &bytes[start + 7];
        if (le32(v) != 0)
            return refuse(problem, "Vorbis version " + std::to_string(le32(v)));
        header.channels = v[4];
        header.rate = static_cast<int>(std::min<uint32_t>(le32(v + 5), 0x7fffffff));
        // The two nibbles are powers of two: 0xB8 means blocks of 256 and 2048 samples. The small
        // block must not exceed the large one, and the lowest bit of the next byte is the framing
        // bit, which must be set.
        const int small = v[21] & 15;
        const int large = v[21] >> 4;
        if (small < 6 || large > 13 || small > large || (v[22] & 1) == 0)
            return refuse(problem, "bad Vorbis block sizes");
    } else if (packet >= 19 && startsWith(bytes, start, "OpusHead")) {
        const unsigned char* o = &bytes[start + 8];
        // Only the upper four bits mark an incompatible version, so differences in the lower four
        // are accepted.
        if ((o[0] >> 4) != 0)
            return refuse(problem, "Opus version " + std::to_string(o[0]));
        header.channels = o[1];
        header.opus = true;
        // Opus always decodes at 48 kHz; the stored rate is only the source's.
        header.rate = 48000;
        // Mapping family 0 carries no channel table and covers only mono and stereo.
        if (o[10] == 0 && header.channels > 2)
            return refuse(problem, std::to_string(header.channels) + " channels without a map");
    } else {
        return refuse(problem, "an Ogg stream that is neither Vorbis nor Opus");
    }
    return checkCommon(header, problem);
}

// Skips a leading ID3 tag, then requires a complete MPEG audio frame right behind it; there is no
// search for a later frame.
std::optional<SoundHeader> readMp3(const Bytes& bytes, std::string* problem) {
    std::size_t at = 0;
    if (startsWith(bytes, 0, "ID3")) {
        if (bytes.size() < 10 || ((bytes[6] | bytes[7] | bytes[8] | bytes[9]) & 0x80) != 0)
            return refuse(problem, "a broken ID3 tag");
        // The tag size has seven bits per byte, which is why a set top bit is refused above. Bytes
        // 0, 0, 2, 1 give 257, so the frame is expected at 267, or at 277 when the flag announces
        // a 10-byte footer.
        const std::size_t tag = (std::size_t{bytes[6]} << 21) | (std::size_t{bytes[7]} << 14) |
                                (std::size_t{bytes[8]} << 7) | bytes[9];
        at = 10 + tag + ((bytes[5] & 0x10) ? 10 : 0);
    }
    if (at + 4 > bytes.size() || bytes[at] != 0xff || (bytes[at + 1] & 0xe0) != 0xe0)
        return refuse(problem, "not an MP3 file (no frame where the first should be)");
    const int version = (bytes[at + 1] >> 3) & 3;  // 0: 2.5, 2: 2, 3: 1
    const int layer = (bytes[at + 1] >> 1) & 3;    // 1: III, 2: II, 3: I
    const int bitrateIndex = bytes[at + 2] >> 4;
    const int rateIndex = (bytes[at + 2] >> 2) & 3;
    // Besides reserved values this refuses bit rate index 0, which gives no rate to compute a
    // length from. Index 15 and rate index 3 would also read past the tables below.
    if (version == 1 || layer == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3)
        return refuse(problem, "a broken MP3 frame header");
    static constexpr int kRates[3] = {44100, 48000, 32000};
    SoundHeader header;
    header.format = SoundFormat::Mp3;
    // Version 2 halves the version 1 rate and 2.5 quarters it: 44100, 22050, 11025.
    header.rate = kRates[rateIndex] >> (version == 3 ? 0 : version == 2 ? 1 : 2);
    header.channels = (bytes[at + 3] >> 6) == 3 ? 1 : 2;
    // The first frame must be whole: its length follows from the bit rate and the rate.
    static constexpr int kBitrates[5][15] = {
        {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},  // 1, I
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},     // 1, II
        {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},      // 1, III
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},     // 2 and 2.5, I
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},  // 2 and 2.5, II, III
    };
    const int row = version == 3 ? 3 - layer : (layer == 3 ? 3 : 4);
    const int64_t bitrate = int64_t{kBitrates[row][bitrateIndex]} * 1000;
    const int padding = (bytes[at + 2] >> 1) & 1;
    const int64_t frameBytes =
        layer == 3 ? (12 * bitrate / header.rate + padding) * 4
                   : (layer == 1 && version != 3 ? 72 : 144) * bitrate / header.rate + padding;
    if (static_cast<uint64_t>(frameBytes) > bytes.size() - at)
        return refuse(problem, "a first MP3 frame of " + std::to_string(frameBytes) + " bytes in " +
                                   std::to_string(bytes.size() - at));
    header.dataBytes = bytes.size() - at;
    header.dataOffset = at;
    return checkCommon(header, problem);
}

void put16(Bytes& out, uint32_t v) {
    out.push_back(static_cast<unsigned char>(v & 0xff));
    out.push_back(static_cast<unsigned char>((v >> 8) & 0xff));
}

void put32(Bytes& out, uint32_t v) {
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

}  // namespace

// MP3 loses whatever precedes its first frame, and Ogg passes through whole. WAV is rebuilt with a
// plain 44-byte header, leaving out its other chunks. Offsets that do not fit the given bytes
// yield an empty result.
std::vector<unsigned char> SoundHeader::forMixer(const std::vector<unsigned char>& bytes) const {
    if (dataOffset > bytes.size())
        return {};
    const auto data = bytes.begin() + static_cast<std::ptrdiff_t>(dataOffset);
    if (format == SoundFormat::Mp3)
        return Bytes(data, bytes.end());
    if (format != SoundFormat::Wav)
        return bytes;
    if (dataBytes > bytes.size() - dataOffset)
        return {};
    const auto size = static_cast<uint32_t>(dataBytes);
    const auto align = static_cast<uint32_t>(channels * bits / 8);
    Bytes out;
    out.reserve(44 + size);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data chunk's head make 36. With 1000 bytes of samples it is 1036 in a file of 1044.
    put32(out, 36 + size);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(out, 16);
    // An extensible source is written with its plain code, which fits the 16-byte format chunk.
    put16(out, floating ? kWaveFloat : kWavePcm);
    put16(out, static_cast<uint32_t>(channels));
    put32(out, static_cast<uint32_t>(rate));
    // Bytes per second: 44100 Hz with 4-byte frames gives 176400.
    put32(out, static_cast<uint32_t>(rate) * align);
    put16(out, align);
    put16(out, static_cast<uint32_t>(bits));
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put32(out, size);
    out.insert(out.end(), data, data + static_cast<std::ptrdiff_t>(size));
    return out;
}

std::optional<SoundFormat> SoundHeader::formatOf(std::string_view path) {
    if (FileSystem::hasExtension(path, ".wav"))
        return SoundFormat::Wav;
    if (FileSystem::hasExtension(path, ".ogg"))
        return SoundFormat::Ogg;
    if (FileSystem::hasExtension(path, ".mp3"))
        return SoundFormat::Mp3;
    return std::nullopt;
}

std::optional<SoundHeader> SoundHeader::read(const std::vector<unsigned char>& bytes,
                                             SoundFormat format, std::string* problem) {
    // The caller's format alone picks the parser, so an Ogg file named .wav is refused by
    // readWav().
    switch (format) {
        case SoundFormat::Wav:
            return readWav(bytes, problem);
        case SoundFormat::Ogg:
            return readOgg(bytes, problem);
        case SoundFormat::Mp3:
            return readMp3(bytes, problem);
    }
    return refuse(problem, "unknown format");
}

}  // namespace engine
