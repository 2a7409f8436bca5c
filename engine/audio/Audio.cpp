/*
 * Holds the one backend the game plays through and turns sound names into checked file contents.
 * load() chains the steps: resolve() finds the file, its extension picks the format, the whole
 * file is read, and the header parser judges the bytes. A failure at any step ends the chain with
 * nothing.
 */
#include "engine/audio/Audio.h"

#include <array>

#include "engine/audio/RecordingAudio.h"
#include "engine/audio/SdlMixerAudio.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// A function-local static is built on first use, so shared() has a backend to return even when
// called during static initialisation.
std::unique_ptr<Audio>& sharedAudio() {
    static std::unique_ptr<Audio> audio = std::make_unique<RecordingAudio>();
    return audio;
}

}  // namespace

Audio& Audio::shared() {
    return *sharedAudio();
}

void Audio::setShared(std::unique_ptr<Audio> audio) {
    // The assignment destroys the previous backend, so a reference kept from shared() must not be
    // used after this call.
    sharedAudio() = audio ? std::move(audio) : std::make_unique<RecordingAudio>();
}

std::unique_ptr<Audio> Audio::createDefault(bool allowDevice) {
    if (allowDevice) {
        if (auto mixer = SdlMixerAudio::open()) {
            return mixer;
        }
        Log::info("audio: no sound device, running silent");
    }
    return std::make_unique<RecordingAudio>();
}

std::optional<std::string> Audio::resolve(std::string_view path) {
    if (path.empty()) {
        return std::nullopt;
    }
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    // A dot counts only after the last slash: in "a.b/c" it belongs to the folder, so the stem
    // stays "a.b/c" instead of becoming "a".
    const bool hasExtension =
        dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash);
    const std::string_view stem = hasExtension ? path.substr(0, dot) : path;

    static constexpr std::array<std::string_view, 3> kExtensions = {".ogg", ".wav", ".mp3"};
    for (std::string_view extension : kExtensions) {
        std::string candidate(stem);
        candidate += extension;
        if (FileSystem::exists(candidate)) {
            return FileSystem::fullPath(candidate);
        }
    }
    if (FileSystem::exists(path)) {
        return FileSystem::fullPath(path);
    }
    FileSystem::reportMissing(path, "sound");
    return std::nullopt;
}

std::optional<Audio::SoundFile> Audio::load(std::string_view path) {
    std::optional<std::string> file = resolve(path);
    if (!file) {
        return std::nullopt;
    }
    const std::optional<SoundFormat> format = SoundHeader::formatOf(*file);
    if (!format) {
        FileSystem::reportUnreadable(*file, "not a .wav, .ogg or .mp3 sound");
        return std::nullopt;
    }
    std::optional<std::vector<unsigned char>> bytes = FileSystem::readBytes(*file);
    if (!bytes) {
        return std::nullopt;
    }
    std::string problem;
    std::optional<SoundHeader> header = SoundHeader::read(*bytes, *format, &problem);
    if (!header) {
        FileSystem::reportUnreadable(*file, "bad sound header: " + problem);
        return std::nullopt;
    }
    return SoundFile{std::move(*file), *header, header->forMixer(*bytes)};
}

}  // namespace engine
