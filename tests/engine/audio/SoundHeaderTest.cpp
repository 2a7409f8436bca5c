/*
 * Builds small WAV, Ogg and MP3 byte strings by hand and checks what SoundHeader reads from them.
 * Good headers must give their channels, rate and size, while broken ones must be refused with a
 * reason that names the fault. A header that was read can then cut the same bytes down to what the
 * mixer should get. The builders below put together just enough of each format for this, and the
 * WAV bytes come from SoundFiles.
 */
#include "engine/audio/SoundHeader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SoundFiles.h"

using engine::SoundFormat;
using engine::SoundHeader;
using Wav = SoundFiles::Wav;

namespace {

// Copies by the string's length, so zero bytes inside a header are kept.
std::vector<unsigned char> bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

// Lowest byte first, as WAV and Ogg store numbers: 44100 is 0xAC44 and becomes 44 AC 00 00.
std::string le32(uint32_t v) {
    std::string out;
    SoundFiles::put32(out, v);
    return out;
}

// One Ogg page holding an identification packet.
std::string oggPage(const std::string& packet) {
    std::string page = "OggS";
    page += std::string(1, '\0') + std::string(1, '\2') + std::string(8, '\0') + le32(1) + le32(0) +
            le32(0);
    page += static_cast<char>(1);
    // A single length byte describes the packet, so it must stay below 255, the value by which Ogg
    // says that a packet goes on. The header before the packet is 28 bytes long.
    page += static_cast<char>(packet.size());
    // The extra text after the packet makes sure that its end is taken from the length byte and
    // not from the end of the data.
    return page + packet + "more";
}

// The packet is 30 bytes long, which makes a page of 62 bytes with the trailing text. Cutting that
// page to 40 bytes, as a case below does, ends it inside the packet.
std::string vorbisHead(int channels, uint32_t rate) {
    return std::string("\1vorbis") + le32(0) + static_cast<char>(channels) + le32(rate) +
           std::string(12, '\0') + static_cast<char>(0xb8) + static_cast<char>(1);
}

// The last zero byte selects the Opus channel layout without a map, which covers mono and stereo
// only. That is why five channels are refused below.
std::string opusHead(int channels) {
    return std::string("OpusHead") + static_cast<char>(1) + static_cast<char>(channels) +
           std::string(2, '\0') + le32(44100) + std::string(3, '\0');
}

// The 4 header bytes and 413 zeros make 417, the length of a layer III frame at 128 kbit/s and
// 44.1 kHz: 144 * 128000 / 44100, rounded down.
std::string mp3Frame(unsigned char second, unsigned char third, unsigned char fourth) {
    return std::string("\xff") + static_cast<char>(second) + static_cast<char>(third) +
           static_cast<char>(fourth) + std::string(413, '\0');
}

}  // namespace

TEST(SoundHeader, GoodHeadersOfEveryFormatAreRead) {
    std::string problem;
    auto wav = SoundHeader::read(bytesOf(SoundFiles::wavBytes(Wav())), SoundFormat::Wav, &problem);
    ASSERT_TRUE(wav) << problem;
    EXPECT_EQ(wav->channels, 1);
    EXPECT_EQ(wav->rate, 22050);
    EXPECT_EQ(wav->bits, 16);
    // 2205 frames of one 16-bit channel take 2 bytes each.
    EXPECT_EQ(wav->dataBytes, 4410u);

    Wav stereoFloat;
    // Format 3 holds floating-point samples, which go with the 32 bits set below.
    stereoFloat.format = 3;
    stereoFloat.channels = 2;
    stereoFloat.bits = 32;
    EXPECT_TRUE(SoundHeader::read(bytesOf(SoundFiles::wavBytes(stereoFloat)), SoundFormat::Wav));

    auto vorbis =
        SoundHeader::read(bytesOf(oggPage(vorbisHead(2, 44100))), SoundFormat::Ogg, &problem);
    ASSERT_TRUE(vorbis) << problem;
    EXPECT_EQ(vorbis->channels, 2);
    EXPECT_EQ(vorbis->rate, 44100);
    auto opus = SoundHeader::read(bytesOf(oggPage(opusHead(1))), SoundFormat::Ogg, &problem);
    ASSERT_TRUE(opus) << problem;
    EXPECT_TRUE(opus->opus);

    // MPEG 1 layer III, 128 kbit/s, 44.1 kHz, mono; then the same after an ID3 tag.
    const std::string frame = mp3Frame(0xfb, 0x90, 0xc0);
    auto mp3 = SoundHeader::read(bytesOf(frame), SoundFormat::Mp3, &problem);
    ASSERT_TRUE(mp3) << problem;
    EXPECT_EQ(mp3->rate, 44100);
    EXPECT_EQ(mp3->channels, 1);
    // The explicit length of 10 is needed because the literal contains zero bytes. Its last byte
    // gives a tag body of 5, the length of TAGGY, so the frame starts at byte 15.
    const std::string tagged = std::string("ID3\3\0\0\0\0\0\5", 10) + "TAGGY" + frame;
    EXPECT_TRUE(SoundHeader::read(bytesOf(tagged), SoundFormat::Mp3));
}

TEST(SoundHeader, HeadersOutOfRangeAreRefusedWithTheirReason) {
    // Changes one field of a good header and lets wavBytes derive the rest.
    auto wav = [](auto change) {
        Wav w;
        change(w);
        return SoundFiles::wavBytes(w);
    };
    // The RIFF header takes 12 bytes and the format chunk 24, so the data chunk starts at 36.
    // Cutting at 36 loses only the data chunk, while cutting at 30 ends inside the format chunk.
    const std::string good = SoundFiles::wavBytes(Wav());
    struct Case {
        std::string bytes;
        SoundFormat format;
        const char* problem;
    };
    // The expected reason also fixes which check speaks first: 0 channels or 0 bits make the
    // derived block size 0 as well, yet the channels or bits must be named. In the ID3 case the
    // size byte 0x80 is invalid because those bytes carry only seven bits each.
    const Case cases[] = {
        {wav([](Wav& w) { w.channels = 0; }), SoundFormat::Wav, "0 channels"},
        {wav([](Wav& w) { w.channels = 200; }), SoundFormat::Wav, "200 channels"},
        {wav([](Wav& w) { w.rate = 0; }), SoundFormat::Wav, "rate of 0 Hz"},
        {wav([](Wav& w) { w.rate = 4000000; }), SoundFormat::Wav, "rate of 4000000 Hz"},
        {wav([](Wav& w) { w.bits = 0; }), SoundFormat::Wav, "with 0 bits"},
        {wav([](Wav& w) { w.bits = 12; }), SoundFormat::Wav, "with 12 bits"},
        {wav([](Wav& w) { w.format = 2; }), SoundFormat::Wav, "sample format 2"},
        {wav([](Wav& w) { w.blockAlign = 0; }), SoundFormat::Wav, "block size of 0"},
        {wav([](Wav& w) { w.claimedData = 0x7fffffff; }), SoundFormat::Wav,
         "data chunk of 2147483647"},
        {wav([](Wav& w) { w.claimedData = 0xffffffff; }), SoundFormat::Wav,
         "data chunk of 4294967295"},
        {wav([](Wav& w) { w.frames = 0; }), SoundFormat::Wav, "no sound data"},
        {good.substr(0, 36), SoundFormat::Wav, "no data chunk"},
        {good.substr(0, 12) + "LIST" + le32(4) + "abcd", SoundFormat::Wav, "no format chunk"},
        {good.substr(0, 30), SoundFormat::Wav, "cut-short format chunk"},
        {"RIFX" + good.substr(4), SoundFormat::Wav, "not a WAV"},
        {oggPage(vorbisHead(2, 44100)), SoundFormat::Wav, "not a WAV"},
        {oggPage(vorbisHead(0, 44100)), SoundFormat::Ogg, "0 channels"},
        {oggPage(vorbisHead(2, 0)), SoundFormat::Ogg, "rate of 0 Hz"},
        {oggPage(opusHead(0)), SoundFormat::Ogg, "0 channels"},
        {oggPage(opusHead(5)), SoundFormat::Ogg, "5 channels without a map"},
        {oggPage("\x01theora" + std::string(40, '\0')), SoundFormat::Ogg,
         "neither Vorbis nor Opus"},
        {oggPage(vorbisHead(2, 44100)).substr(0, 40), SoundFormat::Ogg, "cut-short Ogg page"},
        {good, SoundFormat::Ogg, "not an Ogg"},
        {mp3Frame(0xfb, 0xf0, 0xc0), SoundFormat::Mp3, "broken MP3 frame"},  // bitrate index 15
        {mp3Frame(0xfb, 0x9c, 0xc0), SoundFormat::Mp3, "broken MP3 frame"},  // rate index 3
        {mp3Frame(0xf9, 0x90, 0xc0), SoundFormat::Mp3, "broken MP3 frame"},  // layer 0
        {std::string("ID3\3\0\0\x80\0\0\0", 10), SoundFormat::Mp3, "broken ID3"},
        {good, SoundFormat::Mp3, "not an MP3"},
        {"", SoundFormat::Wav, "not a WAV"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        // Fresh for each case, so a reason left by the one before cannot pass for this one.
        std::string problem;
        EXPECT_FALSE(SoundHeader::read(bytesOf(c.bytes), c.format, &problem));
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
}

TEST(SoundHeader, TheMixerGetsAWavOfFormatAndDataAloneAndAnMp3FromItsFirstFrame) {
    std::string wav = SoundFiles::wavBytes(Wav());
    const std::string samples = wav.substr(44);
    // Puts two extra chunks between format and data. The first has an odd length of 3 and so needs
    // a padding byte before the next chunk; the second is empty. The size in the RIFF header is
    // left as it was.
    wav.insert(36, "LIST" + le32(3) + "INF" + std::string(1, '\0') + "smpl" + le32(0));
    auto header = SoundHeader::read(bytesOf(wav), SoundFormat::Wav);
    ASSERT_TRUE(header);
    const auto mixed = header->forMixer(bytesOf(wav));
    // Byte for byte the plain file, so both extra chunks and the padding are gone and the sizes
    // fit again.
    EXPECT_EQ(std::string(mixed.begin(), mixed.end()), SoundFiles::wavBytes(Wav()));
    EXPECT_EQ(std::string(mixed.begin() + 44, mixed.end()), samples);

    const std::string frame = mp3Frame(0xfb, 0x90, 0xc0);
    const std::string tagged = std::string("ID3\3\0\0\0\0\0\5", 10) + "TAGGY" + frame;
    auto mp3 = SoundHeader::read(bytesOf(tagged), SoundFormat::Mp3);
    ASSERT_TRUE(mp3);
    const auto fromFrame = mp3->forMixer(bytesOf(tagged));
    // The 15 bytes of the tag are cut off in front and nothing else changes.
    EXPECT_EQ(std::string(fromFrame.begin(), fromFrame.end()), frame);
}

TEST(SoundHeader, FormatFollowsTheExtension) {
    EXPECT_EQ(SoundHeader::formatOf("MS/a.wav"), SoundFormat::Wav);
    // The case of the extension does not matter.
    EXPECT_EQ(SoundHeader::formatOf("MS/a.OGG"), SoundFormat::Ogg);
    EXPECT_EQ(SoundHeader::formatOf("a.mp3"), SoundFormat::Mp3);
    EXPECT_FALSE(SoundHeader::formatOf("a.flac"));
}
