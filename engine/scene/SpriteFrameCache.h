#pragma once
// Sprite frames by name, read from frame lists (docs/formats/frame-list.md).

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/scene/SpriteFrame.h"

namespace engine {

class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();

    // Reads a frame list; its atlas is the "texture" entry or the list's name with ".png".
    // Returns how many frames it added (0 for a missing or malformed file, logged once). A list
    // already held is not read again, but its frames take their names back from any list added
    // since with the same frame names: the list added last names the frames, as after a fresh
    // start (the caches may outlive the level that filled them).
    int addSpriteFramesWithFile(std::string_view plistPath);
    int addSpriteFramesWithFile(std::string_view plistPath, std::string_view texturePath);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null when unknown (logged once per name).
    SpriteFrame* spriteFrameByName(std::string_view name) const;
    bool hasFrame(std::string_view name) const;
    // The frame names a file added.
    std::vector<std::string> framesOfFile(std::string_view plistPath) const;
    void removeSpriteFramesFromFile(std::string_view plistPath);
    void removeSpriteFrames();
    std::size_t size() const { return m_frames.size(); }

private:
    std::unordered_map<std::string, RefPtr<SpriteFrame>> m_frames;
    struct FileFrames {
        std::vector<std::string> names;
        std::vector<RefPtr<SpriteFrame>> frames;  // the file's own, by the names' order
    };
    std::unordered_map<std::string, FileFrames> m_files;
};

}  // namespace engine
