/*
 * Builds a node tree from a parsed scene document, one node per spec, and connects it to the
 * objects that take part. A read by name goes through readFile, which guards against endless
 * embedding and fetches the document, then build, which makes the nodes, attaches them to their
 * parents and runs the binding passes. Embedded files re-enter readFile from makeNode, so
 * m_reading works as a stack of the files in progress and each nesting level has its own Build.
 * The player must exist before callbacks are bound to it, and they must be bound before auto-play
 * starts.
 */
#include "engine/scenefile/SceneFileReader.h"

#include <algorithm>
#include <utility>

#include "engine/core/DesignSize.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "engine/scenefile/NodeLoader.h"
#include "engine/scenefile/SceneFileCache.h"
#include "engine/scenefile/SceneFileNodes.h"
#include "engine/scenefile/SceneFileOwner.h"

namespace engine {
namespace {

// The outermost file counts too: sixteen files may be open at once, and a seventeenth is left
// empty.
constexpr std::size_t kMaxEmbedding = 16;

// The key joins the document and `what`, so the same trouble is logged once per document, while
// two unassigned members of one file give two lines.
void warn(const SceneDocument& doc, const std::string& what, const std::string& message) {
    Log::warnOnce("scenefile:" + doc.source + ":" + what,
                  "scene file " + doc.source + ": " + message);
}

bool isLayerType(SceneNodeType type) {
    return type == SceneNodeType::Layer || type == SceneNodeType::ColorLayer;
}

void applyCommon(Node* node, const SceneNodeSpec& spec) {
    node->setTag(spec.tag);
    node->setZOrder(spec.z);
    node->setPosition(spec.position);
    if (spec.hasAnchor)
        node->setAnchorPoint(spec.anchor);
    // Without a size of their own, layers fill the design size, while nodes of other types keep
    // the size they already have.
    if (spec.hasSize) {
        node->setContentSize(spec.size);
    } else if (isLayerType(spec.type)) {
        node->setContentSize(kDesignSize);
    }
    node->setScaleX(spec.scaleX);
    node->setScaleY(spec.scaleY);
    node->setRotation(spec.rotation);
    node->setOpacity(spec.opacity);
    node->setColor(spec.color);
    node->setVisible(spec.visible);
}

}  // namespace

// The state of building one document's tree.
struct SceneFileReader::Build {
    std::shared_ptr<const SceneDocument> doc;
    Ref* owner = nullptr;
    std::vector<Node*> nodes;      // by document index; null until made
    std::vector<bool> fromLoader;  // made by a registered loader
    std::vector<bool> embedded;    // the root of an embedded file (which bound itself)

    const SceneNodeSpec& spec(int i) const { return doc->nodes[i]; }
    // The object a selector, member or callback goes to.
    Ref* target(SceneTarget t) const {
        return (t == SceneTarget::Owner && owner) ? owner : nodes[0];
    }
};

SceneFileReader::SceneFileReader()
    : SceneFileReader(NodeLoaderLibrary::getInstance(), SceneFileCache::getInstance()) {}

SceneFileReader::SceneFileReader(NodeLoaderLibrary& loaders, SceneFileCache& cache)
    : m_loaders(loaders), m_cache(cache) {}

Node* SceneFileReader::read(std::string_view file, Ref* owner) {
    return read(file, {}, owner);
}

Node* SceneFileReader::read(std::string_view file, std::string_view rootClass, Ref* owner) {
    m_reading.clear();
    return readFile(file, rootClass, owner);
}

Node* SceneFileReader::read(const std::shared_ptr<const SceneDocument>& document,
                            std::string_view rootClass, Ref* owner) {
    m_reading.clear();
    // An absent document takes the by-name path with an empty name, so the caller still gets a
    // tree.
    if (!document)
        return readFile("", rootClass, owner);
    if (!document->problems.empty()) {
        std::string all;
        for (const std::string& p : document->problems) all += "\n  " + p;
        warn(*document, "problems", "its problems:" + all);
    }
    // The caller's document counts as open, so a file embedded in it that embeds it back is found
    // by readFile's search. The pop below must match this push.
    m_reading.push_back(FileSystem::fullPath(document->source));
    RefPtr<TimelinePlayer> player;
    Node* root = build(document, rootClass, owner, player);
    m_reading.pop_back();
    m_lastPlayer = player;
    return root;
}

Node* SceneFileReader::readFile(std::string_view file, std::string_view rootClass, Ref* owner) {
    std::string full = FileSystem::fullPath(file);
    std::shared_ptr<const SceneDocument> doc;
    if (std::find(m_reading.begin(), m_reading.end(), full) != m_reading.end() ||
        m_reading.size() >= kMaxEmbedding) {
        // A file that embeds itself, directly or through others, would never end.
        Log::warnOnce("scenefile:cycle:" + full,
                      "scene file " + std::string(file) + " embeds itself; it is left empty");
        auto empty = std::make_shared<SceneDocument>();
        empty->source = std::string(file);
        // build reads nodes[0] without asking, so even an empty document needs one node.
        empty->nodes.emplace_back();
        empty->readable = false;
        doc = std::move(empty);
    } else {
        doc = m_cache.get(file);
    }
    m_reading.push_back(full);
    RefPtr<TimelinePlayer> player;
    Node* root = build(doc, rootClass, owner, player);
    m_reading.pop_back();
    // An embedded file finds its parents still on the stack and must not replace the caller's
    // player; its own stays reachable through its root.
    if (m_reading.empty())
        m_lastPlayer = player;
    return root;
}

Node* SceneFileReader::build(const std::shared_ptr<const SceneDocument>& doc,
                             std::string_view rootClass, Ref* owner,
                             RefPtr<TimelinePlayer>& player) {
    Build b;
    b.doc = doc;
    b.owner = owner;
    const std::size_t count = doc->nodes.size();
    b.nodes.assign(count, nullptr);
    b.fromLoader.assign(count, false);
    b.embedded.assign(count, false);

    // Frame lists come first because sprites and menu items look their frames up by name while
    // they are made.
    for (const std::string& list : doc->frameLists) {
        SpriteFrameCache::getInstance().addSpriteFramesWithFile(list);  // once per list
    }

    // The caller's class wins over the file's: with "A" passed and "B" in the file, the loader of
    // A makes the root and the difference is logged.
    std::string cls = rootClass.empty() ? doc->nodes[0].className : std::string(rootClass);
    if (!rootClass.empty() && !doc->className.empty() && doc->className != rootClass) {
        warn(*doc, "class", "its class \"" + doc->className + "\" is read as \"" + cls + "\"");
    }
    Node* root = makeNode(b, 0, cls);
    b.nodes[0] = root;
    // Going forward matters: a parent must already be in b.nodes when a child is added to it.
    for (std::size_t i = 1; i < count; ++i) {
        const SceneNodeSpec& spec = b.spec(static_cast<int>(i));
        if (!b.nodes[i])
            b.nodes[i] = makeNode(b, static_cast<int>(i), spec.className);
        const SceneNodeSpec& parentSpec = b.spec(spec.parent);
        const auto& siblings = parentSpec.children;
        // The first itemCount children stand for toggle states rather than ordinary children. With
        // children {3, 5, 9} and itemCount 2, nodes 3 and 5 are not added here and node 9 is.
        bool isToggleState =
            parentSpec.itemCount > 0 &&
            std::find(siblings.begin(), siblings.begin() + parentSpec.itemCount,
                      static_cast<int>(i)) != siblings.begin() + parentSpec.itemCount;
        if (!isToggleState)
            b.nodes[spec.parent]->addChild(b.nodes[i], spec.z, spec.tag);
    }

    bindMembers(b);
    player = RefPtr<TimelinePlayer>::adopt(new TimelinePlayer(doc, b.nodes));
    player->attachToRoot();
    bindSelectors(b, *player);
    notifyLoaded(b);
    // This comes last because play() without a tween applies the keyframes due at time 0 at once,
    // on top of whatever onNodeLoaded set. Callbacks at time 0 wait for the next scheduler step.
    if (!doc->autoPlay.empty())
        player->play(doc->autoPlay, 0.0f);
    return root;
}

Node* SceneFileReader::makeNode(Build& b, int index, std::string_view className) {
    const SceneNodeSpec& spec = b.spec(index);
    Node* node = nullptr;
    // The class is passed on as the embedded file's root class. fromLoader stays false here, so
    // this document does not notify that root a second time after its own build has.
    if (spec.type == SceneNodeType::SceneFile) {
        // The embedded file builds and binds itself; the owner is shared with it.
        node = readFile(spec.file, className, b.owner);
        b.embedded[index] = true;
    } else if (!className.empty()) {
        if (NodeLoader* loader = m_loaders.getLoader(className)) {
            node = loader->createNode();
            // A loader may return null; the node is then made by its type and is not notified.
            b.fromLoader[index] = node != nullptr;
        } else {
            warn(*b.doc, "loader:" + std::string(className),
                 "no loader is registered for class \"" + std::string(className) + "\"; a plain " +
                     sceneNodeTypeName(spec.type) + " stands in");
        }
    }
    if (!node)
        node = makeByType(b, index);
    // For an embedded root this replaces the tag, position, scale, colour and other common values
    // that its own file gave it.
    applyCommon(node, spec);
    if (b.fromLoader[index]) {
        // A loader's sprite still shows the picture the file gives it.
        if (auto* sprite = dynamic_cast<Sprite*>(node)) {
            // A frame name takes precedence: when one is given but not found, the picture is not
            // tried and the sprite keeps what its loader gave it.
            if (!spec.frame.empty()) {
                SpriteFrame* frame = SpriteFrameCache::getInstance().spriteFrameByName(spec.frame);
                if (frame)
                    sprite->setDisplayFrame(frame);
            } else if (!spec.picture.empty()) {
                if (Texture* texture = TextureCache::getInstance().addImage(spec.picture)) {
                    sprite->setTexture(texture);
                }
            }
        }
    }
    return node;
}

Node* SceneFileReader::makeByType(Build& b, int index) {
    const SceneNodeSpec& spec = b.spec(index);
    switch (spec.type) {
        case SceneNodeType::Layer:
            return Layer::create();
        case SceneNodeType::ColorLayer: {
            Size size = spec.hasSize ? spec.size : kDesignSize;
            return ColorLayer::create({spec.color.r, spec.color.g, spec.color.b, spec.opacity},
                                      size.width, size.height);
        }
        case SceneNodeType::Sprite: {
            Sprite* sprite = nullptr;
            if (!spec.frame.empty())
                sprite = Sprite::createWithSpriteFrameName(spec.frame);
            if (!sprite && !spec.picture.empty())
                sprite = Sprite::create(spec.picture);
            return sprite ? sprite : Sprite::create();
        }
        case SceneNodeType::Menu:
        case SceneNodeType::MenuItemImage:
        case SceneNodeType::MenuItemToggle:
        case SceneNodeType::TextLabel:
        case SceneNodeType::DigitLabel:
        case SceneNodeType::ParticleSystem: {
            std::vector<Node*> states;
            // A toggle needs its states when it is created, so they are made here ahead of their
            // turn and recorded, which keeps build from making them twice. Going through makeNode
            // lets a state have a class of its own.
            for (int k = 0; k < spec.itemCount; ++k) {
                int item = spec.children[k];
                b.nodes[item] = makeNode(b, item, b.spec(item).className);
                states.push_back(b.nodes[item]);
            }
            if (Node* node = scenefile::createUiNode(spec, states))
                return node;
            return Node::create();
        }
        case SceneNodeType::Node:
        case SceneNodeType::SceneFile:
            break;
    }
    return Node::create();
}

void SceneFileReader::bindMembers(Build& b) {
    const SceneDocument& doc = *b.doc;
    // Embedded roots take part too: the outer file may bind one of them under a member name of its
    // own.
    for (std::size_t i = 0; i < b.nodes.size(); ++i) {
        const SceneNodeSpec& spec = doc.nodes[i];
        Node* node = b.nodes[i];
        if (!spec.member.empty()) {
            auto* assigner = dynamic_cast<MemberAssigner*>(b.target(spec.memberTarget));
            if (!assigner || !assigner->assignMember(spec.member, node)) {
                warn(doc, "member:" + spec.member,
                     "member \"" + spec.member + "\" is not assigned by anybody");
            }
        }
        for (const auto& [name, value] : spec.custom) {
            // The root is asked only when the node is no MemberAssigner at all. A node that is one
            // and answers false ends the search.
            auto* assigner = dynamic_cast<MemberAssigner*>(node);
            if (!assigner)
                assigner = dynamic_cast<MemberAssigner*>(b.nodes[0]);
            if (!assigner || !assigner->assignCustomProperty(node, name, value)) {
                warn(doc, "custom:" + name, "custom property \"" + name + "\" is not assigned");
            }
        }
    }
}

void SceneFileReader::bindSelectors(Build& b, TimelinePlayer& player) {
    const SceneDocument& doc = *b.doc;
    for (std::size_t i = 0; i < b.nodes.size(); ++i) {
        const SceneNodeSpec& spec = doc.nodes[i];
        if (spec.selector.empty() || b.embedded[i])
            continue;
        MenuHandler handler;
        if (auto* resolver = dynamic_cast<SelectorResolver*>(b.target(spec.selectorTarget))) {
            handler = resolver->resolveMenuSelector(spec.selector);
        }
        if (!handler) {
            warn(doc, "selector:" + spec.selector,
                 "menu selector \"" + spec.selector + "\" is not resolved; its item does nothing");
            continue;
        }
        if (!scenefile::setMenuHandler(b.nodes[i], std::move(handler))) {
            warn(doc, "selector-node:" + spec.selector,
                 "menu selector \"" + spec.selector + "\" sits on a node that is not a menu item");
        }
    }
    for (const SceneTimeline& tl : doc.timelines) {
        for (const TimelineCallbackKey& key : tl.callbacks) {
            // A name used by several keys is resolved once per target, but one that stayed
            // unresolved is asked for again at each key.
            if (player.hasCallback(key.name, key.target))
                continue;
            TimelineCallback handler;
            if (auto* resolver = dynamic_cast<SelectorResolver*>(b.target(key.target))) {
                handler = resolver->resolveTimelineCallback(key.name);
            }
            if (!handler) {
                warn(doc, "callback:" + key.name,
                     "timeline callback \"" + key.name + "\" is not resolved; it does nothing");
                continue;
            }
            player.bindCallback(key.target, key.name, std::move(handler));
        }
    }
}

void SceneFileReader::notifyLoaded(Build& b) {
    // Children come after their parents in the list, so walking it backwards tells every child
    // before its parent, and the root last.
    for (std::size_t i = b.nodes.size(); i-- > 0;) {
        // Nodes made by type are passed over, and so are embedded roots, whose own build has
        // already dealt with them.
        if (!b.fromLoader[i])
            continue;
        if (auto* listener = dynamic_cast<NodeLoadedListener*>(b.nodes[i])) {
            listener->onNodeLoaded(b.nodes[i]);
        }
    }
}

}  // namespace engine
