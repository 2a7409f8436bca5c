/*
 * Drives menus with simulated fingers and checks which item, if any, gets pressed. A case puts
 * items into a menu on the scene, sends press, move and lift events by finger number, then reads
 * the `pressed` list filled by the item callbacks or the selected state of the item. A layer that
 * counts touches shows whether a touch the menu did not claim travels on, and a headless host
 * captures pixels where the picture matters. Overlap, scaling, missing pictures, removal during a
 * press and the toggle item have cases of their own.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/platform/HeadlessHost.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/MenuItemToggle.h"

using namespace engine;
using namespace uitest;

namespace {

// A full-screen layer that counts the touches that reach it.
class TouchCounter : public Layer {
public:
    TouchCounter() { setTouchEnabled(true); }
    void onTouchesBegan(const TouchList& touches) override {
        // Counts fingers and not events: one event with two touches adds 2.
        began += static_cast<int>(touches.size());
    }
    int began = 0;
};

class MenuTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The colours tell the states apart in a capture: red is normal, green selected and blue
        // disabled.
        solid("btn.png", 100, 40, kRed);
        solid("btn2.png", 100, 40, kGreen);
        solid("btn3.png", 100, 40, kBlue);
    }

    // An item centred at (200, 100), covering x 150..250 and y 80..120, counting its presses.
    MenuItemImage* button(const char* normal = "btn.png", const char* selected = "btn2.png") {
        return MenuItemImage::create(normal, selected,
                                     [this](Node* sender) { pressed.push_back(sender); });
    }

    // Holds senders in the order of their presses, for counting and comparing; it does not keep
    // the nodes alive.
    std::vector<Node*> pressed;
};

TEST_F(MenuTest, FingerOnItemShowsSelectedPictureAndLiftingInsidePresses) {
    HeadlessHost host({800, 480});
    MenuItemImage* item = button();
    item->setPosition(200, 100);
    scene->addChild(Menu::create({item}));

    // This point and the one lifted at, (240, 115), lie near opposite corners of the item, so its
    // whole box has to respond and not just the centre.
    press(1, 160, 85);
    EXPECT_TRUE(item->isSelected());
    EXPECT_EQ(item->visibleImage(), item->getSelectedImage());
    EXPECT_TRUE(near(at(host.capture(), 200, 100), kGreen));
    EXPECT_TRUE(pressed.empty()) << "a press fires on lifting, not on touching";

    lift(1, 240, 115);
    ASSERT_EQ(pressed.size(), 1u);
    EXPECT_EQ(pressed[0], item);
    EXPECT_FALSE(item->isSelected());
    EXPECT_TRUE(near(at(host.capture(), 200, 100), kRed));
}

TEST_F(MenuTest, MovingOffUnselectsAndLiftingOutsideDoesNotPress) {
    MenuItemImage* item = button();
    item->setPosition(200, 100);
    scene->addChild(Menu::create({item}));

    press(1, 200, 100);
    // The item ends at x 250, so this is 50 points off it. The finger stays down, and the
    // selection follows it out and back in.
    move(1, 300, 100);
    EXPECT_FALSE(item->isSelected());
    move(1, 210, 110);
    EXPECT_TRUE(item->isSelected()) << "coming back onto the item selects it again";
    move(1, 300, 100);
    lift(1, 300, 100);
    EXPECT_TRUE(pressed.empty());

    // Lifting outside without a move event in between counts where the finger was lifted.
    press(2, 200, 100);
    lift(2, 400, 400);
    EXPECT_TRUE(pressed.empty());
}

TEST_F(MenuTest, MenuTakesItsTouchesBeforeTheLayersBelowAndLeavesTheRest) {
    MenuItemImage* item = button();
    item->setPosition(200, 100);
    scene->addChild(Menu::create({item}), 0);
    // Drawn above the menu: a menu still comes first, by priority.
    auto* layer = makeAutoreleased<TouchCounter>();
    scene->addChild(layer, 10);
    frames(1);

    press(1, 200, 100);
    lift(1, 200, 100);
    EXPECT_EQ(pressed.size(), 1u);
    EXPECT_EQ(layer->began, 0) << "the menu swallows the touch it claims";

    press(2, 600, 400);  // on no item
    lift(2, 600, 400);
    // The touch on no item goes on to the layer, while the press count stays at the one from
    // before.
    EXPECT_EQ(layer->began, 1);
    EXPECT_EQ(pressed.size(), 1u);
}

TEST_F(MenuTest, MenuThatCannotTakeTouchesLeavesThemToTheLayers) {
    struct Case {
        const char* name;
        // Run after the tree is complete, so every case changes a single thing in a menu that
        // could otherwise be pressed.
        void (*setup)(Node* parent, Menu* menu, MenuItemImage* item);
    };
    const Case cases[] = {
        {"menu hidden", [](Node*, Menu* m, MenuItemImage*) { m->setVisible(false); }},
        {"ancestor hidden", [](Node* p, Menu*, MenuItemImage*) { p->setVisible(false); }},
        {"menu disabled", [](Node*, Menu* m, MenuItemImage*) { m->setEnabled(false); }},
        {"item disabled", [](Node*, Menu*, MenuItemImage* i) { i->setEnabled(false); }},
        {"item hidden", [](Node*, Menu*, MenuItemImage* i) { i->setVisible(false); }},
        {"menu not running",
         [](Node*, Menu* m, MenuItemImage*) { m->removeFromParentAndCleanup(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pressed.clear();
        Node* parent = Node::create();
        MenuItemImage* item = button();
        item->setPosition(200, 100);
        // The "menu not running" case takes the menu out of its parent. This reference keeps it
        // alive through the frame below, and with it the item that is inspected afterwards.
        RefPtr<Menu> menu = Menu::create({item});
        parent->addChild(menu.get());
        scene->addChild(parent);
        auto* layer = makeAutoreleased<TouchCounter>();
        // Below the menu, where it receives the touch only if the menu lets it through.
        scene->addChild(layer, -1);
        c.setup(parent, menu.get(), item);
        frames(1);

        press(1, 200, 100);
        lift(1, 200, 100);
        EXPECT_TRUE(pressed.empty());
        EXPECT_FALSE(item->isSelected());
        EXPECT_EQ(layer->began, 1);
        // Both go, so that the next case's touch meets no menu or layer but its own.
        parent->removeFromParent();
        layer->removeFromParent();
    }
}

TEST_F(MenuTest, DisabledItemShowsItsDisabledPicture) {
    HeadlessHost host({800, 480});
    MenuItemImage* item = MenuItemImage::create("btn.png", "btn2.png", "btn3.png");
    item->setPosition(200, 100);
    scene->addChild(Menu::create({item}));
    // The switch is made on an item already in the scene, and enabling it again must bring the
    // normal picture back.
    item->setEnabled(false);
    EXPECT_TRUE(near(at(host.capture(), 200, 100), kBlue));
    item->setEnabled(true);
    EXPECT_TRUE(near(at(host.capture(), 200, 100), kRed));
}

TEST_F(MenuTest, TopmostOverlappingItemTakesThePress) {
    MenuItemImage* low = button();
    MenuItemImage* high = button();
    low->setPosition(200, 100);
    high->setPosition(220, 100);
    Menu* menu = Menu::create();
    // Added first but with the higher order, so that the order and not the sequence of adding has
    // to decide. The touch at x 210 is inside both: low covers 150..250 and high 170..270.
    menu->addChild(high, 2);
    menu->addChild(low, 1);
    scene->addChild(menu);
    press(1, 210, 100);
    lift(1, 210, 100);
    ASSERT_EQ(pressed.size(), 1u);
    EXPECT_EQ(pressed[0], high);
}

TEST_F(MenuTest, HitTestFollowsTheScaledScreenRoot) {
    Node* root = Node::create();
    root->setScale(2.0f);  // a 1600 x 960 window shows the 800 x 480 layout doubled
    MenuItemImage* item = button();
    // On screen the item now covers x 300..500 and y 160..240, twice its layout box. The first
    // touch would hit if the scale were ignored, and the second would miss.
    item->setPosition(200, 100);
    root->addChild(Menu::create({item}));
    scene->addChild(root);

    press(1, 200, 100);  // design point (100, 50): off the item
    lift(1, 200, 100);
    EXPECT_TRUE(pressed.empty());
    press(2, 490, 230);  // design point (245, 115)
    lift(2, 490, 230);
    EXPECT_EQ(pressed.size(), 1u);
}

TEST_F(MenuTest, ItemWithMissingPictureIsEmptyAndTakesNoPress) {
    Log::setLevel(LogLevel::Off);
    MenuItemImage* item = button("nowhere/none.png", "nowhere/none2.png");
    Log::setLevel(LogLevel::Warning);
    item->setPosition(200, 100);
    scene->addChild(Menu::create({item}));
    // An empty box contains no point, so even a touch at the item's own position finds nothing.
    EXPECT_EQ(item->getContentSize(), Size());
    press(1, 200, 100);
    lift(1, 200, 100);
    EXPECT_TRUE(pressed.empty());
}

TEST_F(MenuTest, PressThatRemovesTheMenuIsSafe) {
    Menu* menu = Menu::create();
    // The menu is taken away while its item is still in the middle of handling the lift. `menu` is
    // captured by reference and has to stay in scope until then.
    MenuItemImage* item =
        MenuItemImage::create("btn.png", "btn2.png", [&](Node*) { menu->removeFromParent(); });
    item->setPosition(200, 100);
    menu->addChild(item);
    scene->addChild(menu);
    press(1, 200, 100);
    lift(1, 200, 100);
    // Runs the loop once more after the removal, so that a leftover use of the menu's touch
    // handling would show up here.
    frames(1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(MenuTest, ToggleCyclesThroughItsItemsOnEachPress) {
    std::vector<unsigned> seen;
    MenuItemImage* off = MenuItemImage::create("btn.png", "btn2.png");
    MenuItemImage* on = MenuItemImage::create("btn3.png", "btn2.png");
    MenuItemImage* third = MenuItemImage::create("btn2.png", "btn.png");
    MenuItemToggle* toggle = MenuItemToggle::create(
        [&](Node* sender) {
            // The sender is the toggle and not the item it shows. The index has already moved on
            // when the callback runs, so the first press records 1 and not 0.
            seen.push_back(static_cast<MenuItemToggle*>(sender)->getSelectedIndex());
        },
        {off, on, third});
    toggle->setPosition(200, 100);
    scene->addChild(Menu::create({toggle}));
    // The toggle takes its size from the item it shows; without one the touches below would have
    // nothing to hit.
    EXPECT_EQ(toggle->getContentSize(), Size(100, 40));

    press(1, 200, 100);
    EXPECT_TRUE(off->isSelected()) << "the shown item takes the press state";
    lift(1, 200, 100);
    EXPECT_FALSE(off->isSelected());
    // Together with the press above this makes four presses from index 0 over three items: 1, 2,
    // back to 0, then 1.
    for (int i = 0; i < 3; ++i) {
        press(1, 200, 100);
        lift(1, 200, 100);
    }
    EXPECT_EQ(seen, (std::vector<unsigned>{1, 2, 0, 1}));
    EXPECT_EQ(toggle->selectedItem(), on);
    EXPECT_EQ(on->getParent(), toggle);
    EXPECT_EQ(off->getParent(), nullptr) << "only the selected item is shown";

    toggle->setSelectedIndex(7);  // out of range: ignored
    EXPECT_EQ(toggle->getSelectedIndex(), 1u);
    // Brings back an item that had left the tree, so the toggle has to hold on to the items it
    // does not show.
    toggle->setSelectedIndex(0);
    EXPECT_EQ(toggle->selectedItem(), off);
}

}  // namespace
