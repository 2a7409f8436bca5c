// The keyboard focus over the running scene's menus: where each key takes it, what it skips and
// what a press does.

#include "engine/ui/MenuFocus.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"

using namespace engine;
using namespace uitest;

namespace {

// Items are followed by name: `names` turns the focused pointer into a name, and each activation
// appends the item's name to `pressed`, so "bb" means that b was pressed twice.
class MenuFocusTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        solid("key.png", 100, 40, kRed);
        // The focus is one shared object that outlives a test; a frame left over from an earlier
        // one would change what the first key does here.
        MenuFocus::shared().reset();
    }
    void TearDown() override {
        MenuFocus::shared().reset();
        UiTest::TearDown();
    }

    MenuItemImage* item(const std::string& name, float x, float y) {
        // Both states use the same picture because these tests look at the focus and not at the
        // drawing. The callback holds `this`, so an item must not be pressed once the fixture is
        // gone.
        MenuItemImage* it =
            MenuItemImage::create("key.png", "key.png", [this, name](Node*) { pressed += name; });
        it->setPosition(x, y);
        names[it] = name;
        return it;
    }
    std::string focused() const {
        MenuItem* it = MenuFocus::shared().focused();
        // at() throws for an item that was not made by item(), and unlike operator[] it works in a
        // const method.
        return it ? names.at(it) : "none";
    }

    // The keys are used for lookup alone and do not keep the items alive.
    std::map<const MenuItem*, std::string> names;
    std::string pressed;
};

// a b c
// d   e      (e sits a little lower, to the right)
TEST_F(MenuFocusTest, KeysMoveToTheNearestItemThatWayAndStopAtTheEdge) {
    scene->addChild(Menu::create({item("a", 150, 350), item("b", 400, 350), item("c", 650, 350),
                                  item("d", 150, 150), item("e", 620, 120)}));
    ASSERT_TRUE(MenuFocus::shared().key(FocusKey::Down));  // the first key shows the frame
    EXPECT_EQ(focused(), "a");
    EXPECT_TRUE(pressed.empty());
    struct Step {
        FocusKey key;
        const char* to;
        bool moved;
    };
    // Each step starts where the one before it ended. From c at (650, 350), Down picks e at (620,
    // 120), 30 points to the side, and not d, which is 500 away; Left from e reaches d although d
    // is 30 points higher. With nothing in that direction key() returns false and the focus stays.
    const Step steps[] = {
        {FocusKey::Right, "b", true}, {FocusKey::Right, "c", true}, {FocusKey::Right, "c", false},
        {FocusKey::Down, "e", true},  {FocusKey::Left, "d", true},  {FocusKey::Up, "a", true},
        {FocusKey::Up, "a", false},   {FocusKey::Left, "a", false}, {FocusKey::Down, "d", true},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(MenuFocus::shared().key(s.key), s.moved) << "to " << s.to;
        EXPECT_EQ(focused(), s.to);
    }
    // The frame is a child node of the focused item itself, found by its tag.
    MenuItem* frameOwner = MenuFocus::shared().focused();
    ASSERT_NE(frameOwner, nullptr);
    EXPECT_NE(frameOwner->getChildByTag(MenuFocus::kFrameTag), nullptr);
}

TEST_F(MenuFocusTest, PressActivatesTheFramedItemOnly) {
    scene->addChild(Menu::create({item("a", 150, 350), item("b", 400, 350)}));
    MenuFocus::shared().key(FocusKey::Press);  // places the frame, presses nothing
    EXPECT_EQ(pressed, "");
    MenuFocus::shared().key(FocusKey::Right);
    // A press leaves the frame where it is, so the second one activates b again.
    MenuFocus::shared().key(FocusKey::Press);
    MenuFocus::shared().key(FocusKey::Press);
    EXPECT_EQ(pressed, "bb");
}

// Four ways to be out of reach, each on its own item: item disabled, item hidden, menu disabled,
// ancestor hidden. The items stand to the right of and below a, so a wrongly accepted one would
// attract the Right or Down key further on.
TEST_F(MenuFocusTest, OnlyItemsATouchCouldPressAreReached) {
    MenuItemImage* off = item("off", 400, 350);
    off->setEnabled(false);
    MenuItemImage* hidden = item("hidden", 650, 350);
    hidden->setVisible(false);
    Menu* disabledMenu = Menu::create({item("in disabled menu", 400, 150)});
    disabledMenu->setEnabled(false);
    Node* hiddenParent = Node::create();
    // The menu and item under this node stay visible themselves, so the check has to look at the
    // ancestors too.
    hiddenParent->setVisible(false);
    hiddenParent->addChild(Menu::create({item("under hidden node", 650, 150)}));
    scene->addChild(Menu::create({item("a", 150, 350), off, hidden}));
    scene->addChild(disabledMenu);
    scene->addChild(hiddenParent);

    std::vector<MenuItem*> reachable = MenuFocus::shared().candidates();
    ASSERT_EQ(reachable.size(), 1u);
    EXPECT_EQ(names[reachable[0]], "a");
    // With no focus yet, Up merely places the frame on a; the two keys after it are the ones that
    // try to move.
    MenuFocus::shared().key(FocusKey::Up);
    EXPECT_FALSE(MenuFocus::shared().key(FocusKey::Right));
    EXPECT_FALSE(MenuFocus::shared().key(FocusKey::Down));
    EXPECT_EQ(focused(), "a");
}

TEST_F(MenuFocusTest, AModalMenuKeepsTheFocusAndGivesItBackWhenItGoes) {
    scene->addChild(Menu::create({item("menu", 150, 350), item("menu2", 650, 350)}));
    // The first Right places the frame on "menu" and the second moves it to "menu2".
    MenuFocus::shared().key(FocusKey::Right);
    MenuFocus::shared().key(FocusKey::Right);
    EXPECT_EQ(focused(), "menu2");

    Menu* dialog = Menu::create({item("yes", 300, 200), item("no", 500, 200)});
    dialog->setFocusModal(true);
    scene->addChild(dialog, 10);
    EXPECT_EQ(focused(), "none") << "the frame left behind the dialog counts for nothing";
    // No item of the dialog has the focus yet, so this key places the frame on its first item
    // instead of moving to the right.
    MenuFocus::shared().key(FocusKey::Right);
    EXPECT_EQ(focused(), "yes");
    MenuFocus::shared().key(FocusKey::Up);  // the menu above is out of reach
    MenuFocus::shared().key(FocusKey::Right);
    EXPECT_EQ(focused(), "no");
    MenuFocus::shared().key(FocusKey::Press);
    EXPECT_EQ(pressed, "no");

    dialog->removeFromParent();
    // The frame is placed afresh on the first item. It does not return to "menu2", where it stood
    // before the dialog came.
    MenuFocus::shared().key(FocusKey::Down);
    EXPECT_EQ(focused(), "menu");
}

TEST_F(MenuFocusTest, AFramedItemThatIsDestroyedLeavesNoFocus) {
    Menu* menu = Menu::create({item("a", 150, 350)});
    scene->addChild(menu);
    MenuFocus::shared().key(FocusKey::Down);
    ASSERT_EQ(focused(), "a");
    // Nothing but the scene holds the menu, so `menu` and its item must not be used after the next
    // frame.
    menu->removeFromParent();
    frames(1);  // the autorelease pool lets the menu and its item go
    EXPECT_EQ(MenuFocus::shared().focused(), nullptr);
    // With no item left to go to, a key reports that it did nothing.
    EXPECT_FALSE(MenuFocus::shared().key(FocusKey::Right));
    EXPECT_TRUE(pressed.empty());
}

// A screen of pictures only (taps anywhere), counting the fingers that touch it.
class TapCounter : public Layer {
public:
    TapCounter() { setTouchEnabled(true); }
    void onTouchesBegan(const TouchList& touches) override {
        for (const Touch* t : touches) at.push_back(t->getLocation());
    }
    std::vector<Point> at;
};

TEST_F(MenuFocusTest, PressOnAScreenWithoutButtonsTapsItsCentre) {
    auto* screen = makeAutoreleased<TapCounter>();
    scene->addChild(screen);
    frames(1);
    EXPECT_FALSE(MenuFocus::shared().key(FocusKey::Right)) << "directions have nowhere to go";
    // Press counts as handled even without an item: it arrives at the layer as an ordinary touch
    // at (400, 240), half of 800 x 480.
    EXPECT_TRUE(MenuFocus::shared().key(FocusKey::Press));
    ASSERT_EQ(screen->at.size(), 1u);
    EXPECT_EQ(screen->at[0], Point(400, 240));

    scene->addChild(Menu::create({item("a", 150, 350)}));
    MenuFocus::shared().key(FocusKey::Press);  // now there is a button: it gets the frame
    // Still one tap: the touch at the centre is sent only while there is no item to focus.
    EXPECT_EQ(screen->at.size(), 1u);
    EXPECT_EQ(focused(), "a");
}

}  // namespace
