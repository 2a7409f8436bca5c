#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <cmath>

#include "SceneFixture.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

class NodeTest : public enginetest::SceneTest {};

std::vector<int> tagsInDrawOrder(Node* parent) {
    parent->sortAllChildren();
    std::vector<int> tags;
    for (const auto& c : parent->getChildren()) tags.push_back(c->getTag());
    return tags;
}

TEST_F(NodeTest, ChildrenSortByZThenByArrivalAndAreFoundByTag) {
    Node* root = Node::create();
    root->addChild(Node::create(), 2, 1);
    root->addChild(Node::create(), -1, 2);
    root->addChild(Node::create(), 2, 3);
    root->addChild(Node::create(), 0, 4);
    EXPECT_EQ(tagsInDrawOrder(root), (std::vector<int>{2, 4, 1, 3}));

    root->reorderChild(root->getChildByTag(1), 2);  // reordering counts as a new arrival
    EXPECT_EQ(tagsInDrawOrder(root), (std::vector<int>{2, 4, 3, 1}));
    EXPECT_EQ(root->getChildByTag(4)->getZOrder(), 0);
    EXPECT_EQ(root->getChildByTag(99), nullptr);

    root->removeChildByTag(2);
    EXPECT_EQ(root->getChildrenCount(), 3u);
}

TEST_F(NodeTest, NestedTransformsMapPointsBothWays) {
    Node* parent = Node::create();
    parent->setPosition(100, 50);
    parent->setScale(2.0f);
    Node* child = Node::create();
    child->setPosition(10, 0);
    child->setRotation(90);  // clockwise: +x goes to -y
    parent->addChild(child);
    scene->addChild(parent);

    Point world = child->convertToWorldSpace({5, 0});
    EXPECT_NEAR(world.x, 120.0f, 1e-3);
    EXPECT_NEAR(world.y, 40.0f, 1e-3);
    Point back = child->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 5.0f, 1e-3);
    EXPECT_NEAR(back.y, 0.0f, 1e-3);

    child->setScaleX(-1.0f);  // mirrored
    EXPECT_NEAR(child->convertToWorldSpace({5, 0}).y, 60.0f, 1e-3);
}

// The node caches its transform, so each setter must drop the cache. Each case reads the
// transform first (filling the cache), then sets one value; the result must match a node that
// never cached anything.
struct TransformSetterCase {
    const char* name;
    void (*set)(Node*);
};

const TransformSetterCase kTransformSetters[] = {
    {"setPosition", [](Node* n) { n->setPosition(-7, 33); }},
    {"setPositionX", [](Node* n) { n->setPositionX(-7); }},
    {"setPositionY", [](Node* n) { n->setPositionY(33); }},
    {"setAnchorPoint", [](Node* n) { n->setAnchorPoint(Point(0.0f, 1.0f)); }},
    {"setContentSize", [](Node* n) { n->setContentSize(Size(64, 8)); }},
    {"setScale", [](Node* n) { n->setScale(3.0f); }},
    {"setScaleX", [](Node* n) { n->setScaleX(-1.0f); }},
    {"setScaleY", [](Node* n) { n->setScaleY(0.25f); }},
    {"setRotation", [](Node* n) { n->setRotation(90.0f); }},
};

bool sameTransform(const AffineTransform& x, const AffineTransform& y) {
    return std::abs(x.a - y.a) < 1e-4f && std::abs(x.b - y.b) < 1e-4f &&
           std::abs(x.c - y.c) < 1e-4f && std::abs(x.d - y.d) < 1e-4f &&
           std::abs(x.tx - y.tx) < 1e-3f && std::abs(x.ty - y.ty) < 1e-3f;
}

void expectSameTransform(const AffineTransform& got, const AffineTransform& want) {
    EXPECT_NEAR(got.a, want.a, 1e-4);
    EXPECT_NEAR(got.b, want.b, 1e-4);
    EXPECT_NEAR(got.c, want.c, 1e-4);
    EXPECT_NEAR(got.d, want.d, 1e-4);
    EXPECT_NEAR(got.tx, want.tx, 1e-3);
    EXPECT_NEAR(got.ty, want.ty, 1e-3);
}

TEST_F(NodeTest, TransformFollowsEachSetterAfterItWasRead) {
    for (const TransformSetterCase& c : kTransformSetters) {
        SCOPED_TRACE(c.name);
        Node* node = Node::create();
        node->setPosition(10, 20);
        node->setAnchorPoint({0.5f, 0.5f});
        node->setContentSize({40, 30});
        node->setRotation(30.0f);
        AffineTransform before = node->nodeToParentTransform();

        c.set(node);

        Node* fresh = Node::create();
        fresh->setPosition(node->getPosition());
        fresh->setAnchorPoint(node->getAnchorPoint());
        fresh->setContentSize(node->getContentSize());
        fresh->setScaleX(node->getScaleX());
        fresh->setScaleY(node->getScaleY());
        fresh->setRotation(node->getRotation());
        AffineTransform want = fresh->nodeToParentTransform();
        ASSERT_FALSE(sameTransform(want, before)) << "the case changes nothing the transform shows";
        expectSameTransform(node->nodeToParentTransform(), want);
    }
}

TEST_F(NodeTest, AnchorPointShiftsTheContentAndBoundingBox) {
    Sprite* s = Sprite::create();
    s->setContentSize({40, 20});
    s->setPosition(100, 100);
    Rect box = s->boundingBox();
    EXPECT_EQ(box, Rect(80, 90, 40, 20));
}

TEST_F(NodeTest, OpacityAndColourCascadeToChildren) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    child->setOpacity(128);
    parent->setColor({255, 0, 128});
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getDisplayedColor(), (Color3B{255, 0, 128}));
    child->setCascadeOpacityEnabled(false);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
}

TEST_F(NodeTest, RemovingNodesFromInsideCallbacksAndActionsIsSafe) {
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    int bCalls = 0;
    // a's callback removes b and itself; b's callback must not run afterwards.
    a->schedule("kill", [&](float) {
        b->removeFromParent();
        a->removeFromParent();
    });
    b->schedule("count", [&](float) { ++bCalls; });
    Node* c = Node::create();
    scene->addChild(c);
    c->runAction(Sequence::create({DelayTime::create(1.0f / 60), RemoveSelf::create()}));
    frames(3);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(bCalls, 0);
}

TEST_F(NodeTest, NodeOffStageHasItsCallbacksPausedUntilItEnters) {
    RefPtr<Node> n = Node::create();  // kept past the end of the frame's autorelease pool
    int calls = 0;
    n->schedule("tick", [&](float) { ++calls; });
    frames(2);
    EXPECT_EQ(calls, 0);
    scene->addChild(n.get());
    frames(2);
    EXPECT_EQ(calls, 2);
    n->pauseSchedulerAndActions();
    n->runAction(MoveBy::create(1.0f, {60, 0}));
    frames(5);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(n->getPositionX(), 0.0f);
    n->resumeSchedulerAndActions();
    frames(1);
    EXPECT_EQ(calls, 3);
    EXPECT_NEAR(n->getPositionX(), 1.0f, 1e-4);
}

}  // namespace

// A node with many children answers tag lookups from an index; these are the cases that index
// must get right, checked against a plain scan of the children in order.
TEST_F(NodeTest, ManyChildrenAreFoundByTagAsAScanWouldFindThem) {
    Node* root = Node::create();
    std::vector<Node*> kids;
    for (int i = 0; i < 100; ++i) {
        Node* kid = Node::create();
        root->addChild(kid, 0, i % 40);  // tags 0..39, most of them shared by several children
        kids.push_back(kid);
    }
    auto scan = [&](int tag) -> Node* {
        for (const auto& c : root->getChildren())
            if (c->getTag() == tag)
                return c.get();
        return nullptr;
    };
    auto expectAllTagsAsScan = [&](const char* step) {
        for (int tag = -1; tag < 42; ++tag) {
            EXPECT_EQ(root->getChildByTag(tag), scan(tag)) << step << ", tag " << tag;
        }
    };
    expectAllTagsAsScan("added");
    root->removeChild(kids[3]);   // the first of tag 3: the next one takes over
    root->removeChild(kids[79]);  // the last of tag 39
    root->removeChildByTag(0);
    expectAllTagsAsScan("removed");
    kids[90]->setTag(5);  // later than the first of tag 5
    kids[4]->setTag(41);  // a new tag
    expectAllTagsAsScan("retagged");
    root->reorderChild(kids[85], -1);  // tag 5 now comes first in drawing order
    root->sortAllChildren();
    expectAllTagsAsScan("reordered");
    Node* late = Node::create();
    root->addChild(late, 0, 7);
    expectAllTagsAsScan("added again");
    EXPECT_EQ(root->getChildrenCount(), 98u);
    EXPECT_EQ(root->getChildren().size(), 98u);
    for (const auto& c : root->getChildren()) {
        ASSERT_TRUE(c);
        EXPECT_EQ(c->getParent(), root);
    }
}

// Removal empties a slot; the slots must close before anyone walks the children, and a removal
// from inside a child's exit must not disturb the removal in progress.
TEST_F(NodeTest, RemovingChildrenOneByOneLeavesAConsistentList) {
    class Leaver : public Node {
    public:
        Node* sibling = nullptr;
        void onExit() override {
            Node::onExit();
            if (sibling && sibling->getParent())
                sibling->removeFromParent();
        }
    };
    Node* parent = Node::create();
    scene->addChild(parent);
    std::vector<Node*> kids;
    for (int i = 0; i < 50; ++i) {
        Node* kid = i == 10 ? makeAutoreleased<Leaver>() : Node::create();
        parent->addChild(kid, 0, i);
        kids.push_back(kid);
    }
    static_cast<Leaver*>(kids[10])->sibling = kids[11];
    for (int i = 0; i < 50; i += 2) parent->removeChild(kids[i]);  // 10 takes 11 with it
    std::vector<int> left;
    for (const auto& c : parent->getChildren()) left.push_back(c->getTag());
    std::vector<int> odd;
    for (int i = 1; i < 50; i += 2)
        if (i != 11)
            odd.push_back(i);
    EXPECT_EQ(left, odd);
    EXPECT_EQ(kids[11]->getParent(), nullptr);
    frames(1);  // drawing walks the list
    parent->removeAllChildren();
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_TRUE(parent->getChildren().empty());
}
