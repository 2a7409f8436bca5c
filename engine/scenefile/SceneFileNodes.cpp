/*
 * Turns the spec of a menu, menu item, toggle, label or particle system into a widget, choosing
 * the factory by the spec's type. Menu item pictures go through one lookup that prefers loaded
 * sprite frames to files, and label alignment numbers are mapped by their sign. Press handlers are
 * put on later through a separate call, because the reader resolves selectors only once the whole
 * tree stands.
 */
#include "engine/scenefile/SceneFileNodes.h"

#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/DigitLabel.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/MenuItemToggle.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/TextLabel.h"

namespace engine::scenefile {
namespace {

// A menu item's picture: a sprite frame of that name when one is loaded, else a picture file.
Sprite* stateImage(const std::string& name) {
    // An empty name stands for a state without a picture and goes to the item as null.
    if (name.empty())
        return nullptr;
    SpriteFrameCache& frames = SpriteFrameCache::getInstance();
    if (frames.hasFrame(name))
        return Sprite::createWithSpriteFrame(frames.spriteFrameByName(name));
    return Sprite::create(name);
}

TextHAlignment horizontal(int align) {
    return align < 0 ? TextHAlignment::Left
                     : (align > 0 ? TextHAlignment::Right : TextHAlignment::Center);
}

// Positive is up: 1 gives Top, -1 Bottom and 0 Center.
TextVAlignment vertical(int align) {
    return align < 0 ? TextVAlignment::Bottom
                     : (align > 0 ? TextVAlignment::Top : TextVAlignment::Center);
}

}  // namespace

Node* createUiNode(const SceneNodeSpec& spec, const std::vector<Node*>& states) {
    switch (spec.type) {
        case SceneNodeType::Menu:
            return Menu::create();
        case SceneNodeType::MenuItemImage: {
            MenuItemImage* item = MenuItemImage::createWithSprites(
                stateImage(spec.normal), stateImage(spec.selected), stateImage(spec.disabled));
            item->setEnabled(spec.enabled);
            return item;
        }
        case SceneNodeType::MenuItemToggle: {
            std::vector<MenuItem*> items;
            // States that are not menu items are dropped, so the toggle's indices count only those
            // that remain: with a label between two items, the second item has index 1.
            for (Node* state : states) {
                if (auto* item = dynamic_cast<MenuItem*>(state))
                    items.push_back(item);
            }
            MenuItemToggle* toggle = MenuItemToggle::createWithItems(items);
            toggle->setSelectedIndex(static_cast<unsigned>(spec.selectedIndex));
            toggle->setEnabled(spec.enabled);
            return toggle;
        }
        case SceneNodeType::TextLabel:
            // One positive dimension is enough for the boxed form. The alignment numbers matter
            // only there, since the plain form is not given them.
            if (spec.dimensions.width > 0 || spec.dimensions.height > 0) {
                return TextLabel::create(spec.text, spec.font, spec.fontSize, spec.dimensions,
                                         horizontal(spec.hAlign), vertical(spec.vAlign));
            }
            return TextLabel::create(spec.text, spec.font, spec.fontSize);
        case SceneNodeType::DigitLabel:
            return DigitLabel::create(spec.text, spec.charMap,
                                      static_cast<int>(spec.itemSize.width),
                                      static_cast<int>(spec.itemSize.height), spec.startChar);
        case SceneNodeType::ParticleSystem:
            return ParticleSystem::create(spec.file);
        default:
            return nullptr;
    }
}

bool setMenuHandler(Node* node, MenuHandler handler) {
    auto* item = dynamic_cast<MenuItem*>(node);
    if (!item)
        return false;
    item->setCallback(std::move(handler));
    return true;
}

}  // namespace engine::scenefile
