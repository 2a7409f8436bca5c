#pragma once
// Pictures of the resource tree by path, loaded once and shared by every sprite that shows them.

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/scene/Texture.h"

namespace engine {

class TextureCache {
public:
    static TextureCache& getInstance();

    // The texture of a picture file; null when it is missing or unreadable (logged once). A file
    // that exists but cannot be decoded is remembered and not read again until the cache is
    // cleared or reloaded: a sprite made every frame must not decode a broken picture every frame.
    Texture* addImage(std::string_view path);
    // Registers a texture made in memory under a key.
    Texture* addTexture(const std::string& key, Texture* texture);
    Texture* textureForKey(std::string_view path) const;
    void removeTexture(Texture* texture);
    void removeTextureForKey(std::string_view path);
    // Drops every cached texture (and forgets unreadable files); sprites keep the ones they still
    // show.
    void removeAllTextures();
    // Drops the textures nobody but the cache holds.
    void removeUnusedTextures();
    // Re-reads every file-backed texture from disk (after the resource tree changed) and gives
    // unreadable files another chance.
    void reloadAllTextures();
    std::size_t size() const { return m_textures.size(); }
    // The decoded pixels the cache holds, in bytes (4 a pixel).
    std::size_t byteCount() const;

private:
    std::unordered_map<std::string, RefPtr<Texture>> m_textures;
    std::unordered_set<std::string> m_unreadable;
};

}  // namespace engine
