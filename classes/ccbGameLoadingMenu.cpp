/*
 * Builds the loading screen and puts a randomly picked tip on it. Create makes sure a loader is
 * registered before reading the scene file, then returns the node it got or wraps it in a bare
 * loading node. Both ways rely on onNodeLoaded to find the player and add the tip label, after
 * which the timelines can be played.
 */
#include "classes/ccbGameLoadingMenu.h"

#include <memory>
#include <string>

#include "classes/ScreenFiles.h"
#include "engine/core/Color.h"
#include "engine/core/Log.h"
#include "engine/core/Plist.h"
#include "engine/core/Random.h"
#include "engine/ui/TextLabel.h"

ccbGameLoadingMenu* ccbGameLoadingMenu::create() {
    return engine::makeAutoreleased<ccbGameLoadingMenu>();
}

void ccbGameLoadingMenu::RegisterLoader() {
    engine::NodeLoaderLibrary& loaders = engine::NodeLoaderLibrary::getInstance();
    // A loader already registered under the name is kept, so repeated calls to Create register
    // nothing new.
    if (loaders.getLoader(kLoaderName) == nullptr)
        loaders.registerLoader(kLoaderName, std::make_unique<ccbGameLoadingMenuLoader>());
}

ccbGameLoadingMenu* ccbGameLoadingMenu::Create() {
    RegisterLoader();
    engine::Node* node = ScreenFiles::Read(kFile, kLoaderName);
    if (auto* menu = dynamic_cast<ccbGameLoadingMenu*>(node)) {
        return menu;
    }
    // Another class (or a stand-in) gave the tree: keep its drawing and its player inside a bare
    // loading node.
    ccbGameLoadingMenu* menu = create();
    menu->addChild(node);
    // The player has to be set before onNodeLoaded, which otherwise looks for one on the bare node
    // instead of on the node read from the file.
    menu->setAnimationManager(engine::TimelinePlayer::fromNode(node));
    menu->onNodeLoaded(menu);
    return menu;
}

void ccbGameLoadingMenu::onNodeLoaded(engine::Node*) {
    if (!m_pAnimationManager)
        m_pAnimationManager = engine::TimelinePlayer::fromNode(this);

    m_strTip = TipText(engine::Random::shared().nextBelow(kTipCount));
    engine::Node* holder = getChildByTag(kTipHolderTag);
    if (holder == nullptr) {
        engine::Log::warnOnce(
            "loadingmenu.tipholder",
            std::string(kFile) + " has no child tagged 1; the tip sits on its root");
        holder = this;
    }
    m_pTipLabel =
        engine::TextLabel::create(m_strTip, kTipFont, kTipFontSize, kTipBox,
                                  engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    m_pTipLabel->setColor(engine::Color3B::black());
    m_pTipLabel->setAnchorPoint(engine::Point(0.0f, 0.0f));
    m_pTipLabel->setPosition(kTipPosition);
    holder->addChild(m_pTipLabel);
}

std::string ccbGameLoadingMenu::TipText(int index) {
    // Read for this one look-up and dropped with the map.
    engine::ValueMap tips = engine::Plist::readDictionary(kTipsFile);
    // The keys are text, so index 7 is looked up as "7".
    auto found = tips.find(std::to_string(index));
    return found == tips.end() ? std::string() : found->second.asString();
}

void ccbGameLoadingMenu::PlayTimeline(const char* name) {
    // The name is kept even when there is no player, so GetTimeline still reports the last
    // request.
    m_strTimeline = name;
    if (m_pAnimationManager)
        m_pAnimationManager->play(name);
}
