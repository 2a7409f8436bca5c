/*
 * Gives each texture an id from a growing counter, not reused within a run, and announces that id
 * to the live renderers when the texture dies.
 */
#include "engine/scene/Texture.h"

#include "engine/scene/Renderer.h"

namespace engine {
namespace {

uint64_t nextTextureId() {
    static uint64_t counter = 0;
    return ++counter;
}

}  // namespace

Texture::Texture(Image image, std::string path)
    : m_image(std::move(image)), m_path(std::move(path)), m_id(nextTextureId()) {}

Texture::~Texture() {
    Renderer::textureDestroyed(m_id);
}

Texture* Texture::create(Image image) {
    return makeAutoreleased<Texture>(std::move(image));
}

Size Texture::contentSize() const {
    return Size(static_cast<float>(m_image.width()), static_cast<float>(m_image.height()));
}

void Texture::setImage(Image image) {
    m_image = std::move(image);
    // The id survives a new image, so only the version shows that the pixels changed.
    ++m_version;
}

}  // namespace engine
