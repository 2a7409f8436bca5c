/*
 * Loads frame lists into two maps: one finds a frame by its name, the other records which names
 * and frames each list brought. Both hold references, so a list can take its names back after
 * another list claimed them, and removal can tell a list's own frames from later ones. Lists are
 * keyed by their path exactly as given, so adding, querying and removing must spell it alike.
 * Frames added singly enter the name map only and belong to no list.
 */
#include "engine/scene/SpriteFrameCache.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Plist.h"
#include "engine/scene/TextureCache.h"

namespace engine {
namespace {

// A number of a frame's dictionary; absent, not a number or not finite reads as `fallback`.
float number(const Value& frame, const char* key, float fallback = 0.0f) {
    if (!frame.contains(key)) {
        return fallback;
    }
    const float v = frame[key].asFloat();
    return std::isfinite(v) ? v : fallback;
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::getInstance() {
    static SpriteFrameCache cache;
    return cache;
}

int SpriteFrameCache::addSpriteFramesWithFile(std::string_view plistPath) {
    return addSpriteFramesWithFile(plistPath, {});
}

int SpriteFrameCache::addSpriteFramesWithFile(std::string_view plistPath,
                                              std::string_view texturePath) {
    std::string key(plistPath);
    // The key leaves out texturePath: a repeated call with a different atlas still returns the
    // frames cut from the first one.
    if (auto held = m_files.find(key); held != m_files.end()) {
        const FileFrames& file = held->second;
        for (std::size_t i = 0; i < file.names.size(); ++i) {
            // The subscript also brings back a name that was removed from the map in the meantime.
            RefPtr<SpriteFrame>& named = m_frames[file.names[i]];
            if (named != file.frames[i])
                named = file.frames[i];
        }
        return static_cast<int>(file.names.size());
    }
    Value root = Plist::readFile(plistPath);
    const Value& frames = root["frames"];
    if (frames.type() != Value::Type::Dictionary) {
        // A null root gets no message here; this one is for a list that was read but has no frames
        // dictionary.
        if (!root.isNull()) {
            Log::warnOnce("framelist:" + key, "frame list without frames: " + key);
        }
        return 0;
    }
    std::string atlas(texturePath);
    if (atlas.empty()) {
        std::string named = root["texture"].asString();
        if (!named.empty()) {
            atlas = FileSystem::directoryOf(plistPath) + named;
        } else {
            // With no atlas named, "ui/icons.plist" gives "ui/icons.png"; a path without any dot
            // keeps its full length and gains the ending.
            atlas = key.substr(0, key.rfind('.')) + ".png";
        }
    }
    Texture* texture = TextureCache::getInstance().addImage(atlas);
    if (!texture) {
        return 0;
    }
    Rect bounds(0, 0, static_cast<float>(texture->pixelsWide()),
                static_cast<float>(texture->pixelsHigh()));
    // The list is recorded only once its atlas has loaded. The early returns above leave no entry,
    // so a later call reads the file again instead of finding an empty list held.
    FileFrames& file = m_files[key];
    for (const auto& [name, f] : frames.asDict()) {
        Rect rect(number(f, "x"), number(f, "y"), number(f, "w"), number(f, "h"));
        Rect clipped = rect.intersection(bounds);
        if (clipped.isEmpty()) {
            // Nothing of it lies on the atlas: an empty frame at the nearest corner of it, so
            // that its texture coordinates stay inside the picture.
            clipped = Rect(std::clamp(rect.minX(), 0.0f, bounds.size.width),
                           std::clamp(rect.minY(), 0.0f, bounds.size.height), 0.0f, 0.0f);
        }
        // A frame at x 250, 10 wide, on an atlas 256 wide is cut to a width of 6 and logged; one
        // that lies fully inside passes unchanged.
        if (!(clipped == rect)) {
            Log::warnOnce("frameclip:" + name, "frame " + name + " leaves its atlas " + atlas);
            rect = clipped;
        }
        // An untrimmed size must hold the frame; anything else means "not trimmed".
        const float sourceW = number(f, "sourceW", -1.0f);
        const float sourceH = number(f, "sourceH", -1.0f);
        // Each axis is decided alone. For a frame 60 wide, sourceW 100 gives 100, while 40 or a
        // missing entry (-1) gives 60, so the original size is never smaller than the frame.
        Size original(sourceW >= rect.size.width ? sourceW : rect.size.width,
                      sourceH >= rect.size.height ? sourceH : rect.size.height);
        Point offset(number(f, "offsetX"), number(f, "offsetY"));
        SpriteFrame* frame = SpriteFrame::create(texture, rect, original, offset);
        m_frames[name] = frame;
        // Names and frames grow together: index i must mean the same frame in both, as restoring
        // and removing rely on it.
        file.names.push_back(name);
        file.frames.emplace_back(frame);
    }
    return static_cast<int>(file.names.size());
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame)
        m_frames[name] = frame;
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(std::string_view name) const {
    auto it = m_frames.find(std::string(name));
    // An unknown name is reported; hasFrame asks the same question without a report.
    if (it == m_frames.end()) {
        FileSystem::reportMissing(name, "sprite frame");
        return nullptr;
    }
    return it->second.get();
}

bool SpriteFrameCache::hasFrame(std::string_view name) const {
    return m_frames.contains(std::string(name));
}

std::vector<std::string> SpriteFrameCache::framesOfFile(std::string_view plistPath) const {
    auto it = m_files.find(std::string(plistPath));
    return it == m_files.end() ? std::vector<std::string>() : it->second.names;
}

// A name another list has taken over since keeps that list's frame.
void SpriteFrameCache::removeSpriteFramesFromFile(std::string_view plistPath) {
    auto it = m_files.find(std::string(plistPath));
    if (it == m_files.end())
        return;
    const FileFrames& file = it->second;
    for (std::size_t i = 0; i < file.names.size(); ++i) {
        auto named = m_frames.find(file.names[i]);
        if (named != m_frames.end() && named->second == file.frames[i])
            m_frames.erase(named);
    }
    // Goes last, because file refers into this entry.
    m_files.erase(it);
}

void SpriteFrameCache::removeSpriteFrames() {
    // Frames still named are held by the local map until return, so they are released only when
    // both members are already empty.
    auto old = std::move(m_frames);
    m_frames.clear();
    m_files.clear();
}

}  // namespace engine
