#pragma once
// A menu item drawn by pictures: the normal one, the selected one while a finger is on it
// (the normal one when there is none) and the disabled one while disabled (likewise). The item
// is the size of its normal picture. A missing picture gives an empty sprite: an item without a
// normal picture has size zero and takes no press.

#include <string_view>

#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItem.h"

namespace engine {

class MenuItemImage : public MenuItem {
public:
    static MenuItemImage* create();
    static MenuItemImage* create(std::string_view normal, std::string_view selected,
                                 Callback callback = {});
    static MenuItemImage* create(std::string_view normal, std::string_view selected,
                                 std::string_view disabled, Callback callback = {});
    // Any of the sprites may be null.
    static MenuItemImage* createWithSprites(Sprite* normal, Sprite* selected,
                                            Sprite* disabled = nullptr, Callback callback = {});

    void setNormalImage(Sprite* image);
    void setSelectedImage(Sprite* image);
    void setDisabledImage(Sprite* image);
    Sprite* getNormalImage() const { return m_normal.get(); }
    Sprite* getSelectedImage() const { return m_selectedImage.get(); }
    Sprite* getDisabledImage() const { return m_disabled.get(); }
    // Pictures from sprite frames (scene files and frame lists).
    void setNormalSpriteFrame(SpriteFrame* frame);
    void setSelectedSpriteFrame(SpriteFrame* frame);
    void setDisabledSpriteFrame(SpriteFrame* frame);

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    // The picture shown now.
    Sprite* visibleImage() const;

private:
    void replaceImage(RefPtr<Sprite>& slot, Sprite* image);
    void updateImages();

    RefPtr<Sprite> m_normal;
    RefPtr<Sprite> m_selectedImage;
    RefPtr<Sprite> m_disabled;
};

}  // namespace engine
