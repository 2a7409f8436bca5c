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

int SpriteFrameCache::addSpriteFramesWithFile(std::string_view plistPath, std::string_view texturePath) {
    std::string key(plistPath);
    if (m_files.contains(key)) {
        return static_cast<int>(m_files[key].size());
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
    Rect bounds(0, 0, static_cast<float>(texture->pixelsWide()), static_cast<float>(texture->pixelsHigh()));
    std::vector<std::string>& names = m_files[key];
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
        m_frames[name] = SpriteFrame::create(texture, rect, original, offset);
        names.push_back(name);
    }
    return static_cast<int>(names.size());
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame) m_frames[name] = frame;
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
    return it == m_files.end() ? std::vector<std::string>() : it->second;
}

void SpriteFrameCache::removeSpriteFramesFromFile(std::string_view plistPath) {
    auto it = m_files.find(std::string(plistPath));
    if (it == m_files.end()) return;
    for (const std::string& name : it->second) {
        m_frames.erase(name);
    }
    m_files.erase(it);
}

void SpriteFrameCache::removeSpriteFrames() {
    auto old = std::move(m_frames);
    m_frames.clear();
    m_files.clear();
}

}  // namespace engine
