/*
 * Holds up to three sprites as children of one item and switches between them by visibility. The
 * factories funnel into createWithSprites(), which fills the slots through the setters, and each
 * setter goes through replaceImage(). A change of picture, press state or enabled flag ends in
 * updateImages(), which asks visibleImage() for the choice and hides the other sprites. The slots
 * keep their own references besides the child list.
 */
#include "engine/ui/MenuItemImage.h"

namespace engine {
namespace {

Sprite* spriteOrNull(std::string_view path) {
    return path.empty() ? nullptr : Sprite::create(path);
}

Sprite* spriteOfFrame(SpriteFrame* frame) {
    return frame ? Sprite::createWithSpriteFrame(frame) : nullptr;
}

}  // namespace

MenuItemImage* MenuItemImage::create() {
    return makeAutoreleased<MenuItemImage>();
}

MenuItemImage* MenuItemImage::create(std::string_view normal, std::string_view selected,
                                     Callback callback) {
    // The empty disabled path becomes a null sprite, so a disabled item falls back to its normal
    // picture.
    return create(normal, selected, {}, std::move(callback));
}

MenuItemImage* MenuItemImage::create(std::string_view normal, std::string_view selected,
                                     std::string_view disabled, Callback callback) {
    return createWithSprites(Sprite::create(normal), spriteOrNull(selected), spriteOrNull(disabled),
                             std::move(callback));
}

MenuItemImage* MenuItemImage::createWithSprites(Sprite* normal, Sprite* selected, Sprite* disabled,
                                                Callback callback) {
    MenuItemImage* item = create();
    item->setNormalImage(normal);
    item->setSelectedImage(selected);
    item->setDisabledImage(disabled);
    item->setCallback(std::move(callback));
    return item;
}

void MenuItemImage::replaceImage(RefPtr<Sprite>& slot, Sprite* image) {
    // Setting the same sprite again must not detach it and clean it up.
    if (slot.get() == image)
        return;
    if (slot)
        removeChild(slot.get(), true);
    slot = image;
    if (image) {
        // The sprite may still hang under another parent, so it is detached before addChild().
        image->removeFromParentAndCleanup(true);
        image->setAnchorPoint({0.0f, 0.0f});
        image->setPosition(0.0f, 0.0f);
        addChild(image);
    }
    updateImages();
}

void MenuItemImage::setNormalImage(Sprite* image) {
    replaceImage(m_normal, image);
    // This runs even when the sprite is unchanged, so setting it again picks up a new size.
    setContentSize(m_normal ? m_normal->getContentSize() : Size());
}

void MenuItemImage::setSelectedImage(Sprite* image) {
    replaceImage(m_selectedImage, image);
}
void MenuItemImage::setDisabledImage(Sprite* image) {
    replaceImage(m_disabled, image);
}

void MenuItemImage::setNormalSpriteFrame(SpriteFrame* frame) {
    setNormalImage(spriteOfFrame(frame));
}
void MenuItemImage::setSelectedSpriteFrame(SpriteFrame* frame) {
    setSelectedImage(spriteOfFrame(frame));
}
void MenuItemImage::setDisabledSpriteFrame(SpriteFrame* frame) {
    setDisabledImage(spriteOfFrame(frame));
}

Sprite* MenuItemImage::visibleImage() const {
    // Disabled outranks selected: an item both disabled and selected, with no disabled picture,
    // shows the normal one.
    if (!isEnabled() && m_disabled)
        return m_disabled.get();
    if (isEnabled() && isSelected() && m_selectedImage)
        return m_selectedImage.get();
    return m_normal.get();
}

void MenuItemImage::updateImages() {
    Sprite* shown = visibleImage();
    for (Sprite* image : {m_normal.get(), m_selectedImage.get(), m_disabled.get()}) {
        if (image)
            image->setVisible(image == shown);
    }
}

void MenuItemImage::selected() {
    // The base call stores the flag that visibleImage() reads, so it comes before updateImages().
    MenuItem::selected();
    updateImages();
}

void MenuItemImage::unselected() {
    MenuItem::unselected();
    updateImages();
}

void MenuItemImage::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImages();
}

}  // namespace engine
