#include "engine/scene/SpriteFrameCache.h"

#include <algorithm>

#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Plist.h"
#include "engine/scene/TextureCache.h"

namespace engine {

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
    if (auto held = m_files.find(key); held != m_files.end()) {
        const FileFrames& file = held->second;
        for (std::size_t i = 0; i < file.names.size(); ++i) {
            RefPtr<SpriteFrame>& named = m_frames[file.names[i]];
            if (named != file.frames[i])
                named = file.frames[i];
        }
        return static_cast<int>(file.names.size());
    }
    Value root = Plist::readFile(plistPath);
    const Value& frames = root["frames"];
    if (frames.type() != Value::Type::Dictionary) {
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
            atlas = key.substr(0, key.rfind('.')) + ".png";
        }
    }
    Texture* texture = TextureCache::getInstance().addImage(atlas);
    if (!texture) {
        return 0;
    }
    Rect bounds(0, 0, static_cast<float>(texture->pixelsWide()),
                static_cast<float>(texture->pixelsHigh()));
    FileFrames& file = m_files[key];
    for (const auto& [name, f] : frames.asDict()) {
        Rect rect(f["x"].asFloat(), f["y"].asFloat(), f["w"].asFloat(), f["h"].asFloat());
        Rect clipped = rect.intersection(bounds);
        if (!(clipped == rect)) {
            Log::warnOnce("frameclip:" + name, "frame " + name + " leaves its atlas " + atlas);
            rect = clipped;
        }
        Size original(f.contains("sourceW") ? f["sourceW"].asFloat() : rect.size.width,
                      f.contains("sourceH") ? f["sourceH"].asFloat() : rect.size.height);
        Point offset(f["offsetX"].asFloat(), f["offsetY"].asFloat());
        SpriteFrame* frame = SpriteFrame::create(texture, rect, original, offset);
        m_frames[name] = frame;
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
    m_files.erase(it);
}

void SpriteFrameCache::removeSpriteFrames() {
    auto old = std::move(m_frames);
    m_frames.clear();
    m_files.clear();
}

}  // namespace engine
