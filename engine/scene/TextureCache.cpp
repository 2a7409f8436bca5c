/*
 * Maps paths and keys to textures, so a second request for a path returns the texture already
 * made, without reading the disk. Files that exist but fail to load go into a separate set that
 * addImage checks before reading. The map holds its own reference to each texture, and removing an
 * entry gives up just that one.
 */
#include "engine/scene/TextureCache.h"

#include <vector>

#include "engine/core/FileSystem.h"

namespace engine {

TextureCache& TextureCache::getInstance() {
    static TextureCache cache;
    return cache;
}

Texture* TextureCache::addImage(std::string_view path) {
    std::string key(path);
    if (auto it = m_textures.find(key); it != m_textures.end()) {
        return it->second.get();
    }
    if (m_unreadable.count(key) != 0) {
        return nullptr;
    }
    auto image = Image::load(path);
    if (!image) {
        // A missing file is not remembered, so it can load as soon as it appears.
        if (FileSystem::exists(path))
            m_unreadable.insert(std::move(key));
        return nullptr;
    }
    auto texture = makeRef<Texture>(std::move(*image), key);
    m_textures[key] = texture;
    return texture.get();
}

Texture* TextureCache::addTexture(const std::string& key, Texture* texture) {
    if (texture)
        m_textures[key] = texture;
    return texture;
}

Texture* TextureCache::textureForKey(std::string_view path) const {
    auto it = m_textures.find(std::string(path));
    return it == m_textures.end() ? nullptr : it->second.get();
}

void TextureCache::removeTexture(Texture* texture) {
    std::erase_if(m_textures,
                  [texture](const auto& entry) { return entry.second.get() == texture; });
}

void TextureCache::removeTextureForKey(std::string_view path) {
    m_textures.erase(std::string(path));
}

std::size_t TextureCache::byteCount() const {
    std::size_t bytes = 0;
    for (const auto& [key, texture] : m_textures) {
        if (texture)
            bytes += static_cast<std::size_t>(texture->pixelsWide()) *
                     static_cast<std::size_t>(texture->pixelsHigh()) * 4u;
    }
    return bytes;
}

void TextureCache::removeAllTextures() {
    // Release outside the map: a dying texture must not find the map half-destroyed.
    auto old = std::move(m_textures);
    // A moved-from map has unspecified contents, so it is emptied explicitly; `old` lets go of the
    // textures on return.
    m_textures.clear();
    m_unreadable.clear();
}

void TextureCache::removeUnusedTextures() {
    // A count of 1 is the map's own reference.
    std::erase_if(m_textures,
                  [](const auto& entry) { return entry.second->referenceCount() == 1; });
}

void TextureCache::reloadAllTextures() {
    m_unreadable.clear();
    for (auto& [path, texture] : m_textures) {
        if (texture->path().empty())
            continue;
        // The texture object stays the same, so its holders see the new pixels; a failed load
        // keeps the old ones.
        if (auto image = Image::load(path)) {
            texture->setImage(std::move(*image));
        }
    }
}

}  // namespace engine
