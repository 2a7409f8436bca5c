#include "classes/ccbGameLoadingMenu.h"

#include <string>

#include "classes/ScreenFiles.h"
#include "engine/core/Plist.h"
#include "engine/core/Random.h"

ccbGameLoadingMenu* ccbGameLoadingMenu::Create() {
    engine::Node* node = ScreenFiles::Read(kFile, kLoaderName);
    if (auto* menu = dynamic_cast<ccbGameLoadingMenu*>(node)) {
        return menu;
    }
    // The file gave another kind of node (or none): keep what it drew inside a bare loading node.
    ccbGameLoadingMenu* menu = engine::makeAutoreleased<ccbGameLoadingMenu>();
    menu->addChild(node);
    menu->onNodeLoaded();
    return menu;
}

void ccbGameLoadingMenu::onNodeLoaded() {
    m_strTip = TipText(engine::Random::shared().nextBelow(kTipCount));
}

std::string ccbGameLoadingMenu::TipText(int index) {
    engine::ValueMap tips = engine::Plist::readDictionary(kTipsFile);
    auto found = tips.find(std::to_string(index));
    return found == tips.end() ? std::string() : found->second.asString();
}

void ccbGameLoadingMenu::PlayTimeline(const char* name) {
    m_strTimeline = name;
}
