/*
 * Turns a parsed scene document into text for people: a list of problems, or an indented outline
 * of its nodes and timelines. The check walks one document, testing the pictures and files it
 * names against the loaded sprite frames and the resource tree, and follows embedded scene files
 * through the shared cache. Findings from all levels land in one list, each prefixed with the
 * source of the document it belongs to. The outline reads only the document it is given and does
 * not open embedded files.
 */
#include "engine/scenefile/SceneFileCheck.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "engine/core/FileSystem.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scenefile/SceneFileCache.h"

namespace engine {
namespace {

constexpr int kMaxEmbedding = 16;

std::string seconds(float s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", s);
    return text;
}

class Checker {
public:
    explicit Checker(std::vector<std::string>& problems) : m_problems(problems) {}

    // Runs once per document and calls itself through node() for embedded files. m_open holds the
    // sources on the current path from the outermost file, so A embedding B embedding A stops at
    // the second A, while a file embedded twice side by side is walked both times. The outermost
    // file has depth 0, so depth 16 is still walked and 17 is reported.
    void check(const SceneDocument& doc, int depth) {
        const std::string& file = doc.source;
        if (std::find(m_open.begin(), m_open.end(), file) != m_open.end() ||
            depth > kMaxEmbedding) {
            add(file, "embeds itself");
            return;
        }
        m_open.push_back(file);
        for (const std::string& p : doc.problems) add(file, p);
        // Has to come before the nodes and timelines, because picture() accepts a name that is a
        // loaded frame. The frames go into the shared sprite frame cache and are not taken out
        // after the check.
        for (const std::string& list : doc.frameLists) {
            if (SpriteFrameCache::getInstance().addSpriteFramesWithFile(list) == 0) {
                add(file, "frame list \"" + list + "\" cannot be read or holds no frames");
            }
        }
        for (std::size_t i = 0; i < doc.nodes.size(); ++i) node(doc, doc.nodes[i], depth);
        for (const SceneTimeline& tl : doc.timelines) {
            for (const TimelineTrack& track : tl.tracks) {
                if (track.property != TimelineProperty::Frame)
                    continue;
                for (const TimelineKeyframe& key : track.keyframes) {
                    picture(file, "timeline \"" + tl.name + "\"", key.value.frame);
                }
            }
        }
        // Pairs with the push above. The early return leaves before that push, so it must not pop.
        m_open.pop_back();
    }

private:
    void add(const std::string& file, const std::string& problem) {
        std::string line = file + ": " + problem;
        // A picture used for two states of a button is one problem, not two.
        if (std::find(m_problems.begin(), m_problems.end(), line) == m_problems.end()) {
            m_problems.push_back(std::move(line));
        }
    }

    // A picture file of the resource tree or a frame of a loaded frame list.
    void picture(const std::string& file, const std::string& where, const std::string& name) {
        // An empty name means the field is not set, which is no problem. That lets node() pass
        // every picture field whatever the node's type.
        if (name.empty() || SpriteFrameCache::getInstance().hasFrame(name) ||
            FileSystem::exists(name)) {
            return;
        }
        add(file, where + ": picture \"" + name + "\" is not in the resource tree");
    }

    void node(const SceneDocument& doc, const SceneNodeSpec& n, int depth) {
        const std::string where =
            n.id.empty() ? std::string("a ") + sceneNodeTypeName(n.type) : "node \"" + n.id + "\"";
        for (const std::string* p :
             {&n.picture, &n.frame, &n.normal, &n.selected, &n.disabled, &n.charMap}) {
            picture(doc.source, where, *p);
        }
        // The file field serves both particle systems and embedded scenes, so the type decides
        // which test applies.
        if (n.type == SceneNodeType::ParticleSystem && !n.file.empty() &&
            !FileSystem::exists(n.file)) {
            add(doc.source,
                where + ": particle file \"" + n.file + "\" is not in the resource tree");
        }
        if (n.type == SceneNodeType::SceneFile && !n.file.empty()) {
            // Testing first puts the report on the embedding node. Going straight to get() would
            // give a placeholder document whose problem names only the missing file.
            if (!FileSystem::exists(n.file)) {
                add(doc.source,
                    where + ": embedded file \"" + n.file + "\" is not in the resource tree");
            } else {
                // The temporary shared_ptr lives until the whole call returns, so the reference
                // stays valid throughout the recursion.
                check(*SceneFileCache::getInstance().get(n.file), depth + 1);
            }
        }
    }

    std::vector<std::string>& m_problems;
    // Sources of the documents being walked, outermost first.
    std::vector<std::string> m_open;
};

const char* targetName(SceneTarget t) {
    return t == SceneTarget::Owner ? "owner" : "root";
}

void describeNode(const SceneDocument& doc, int index, int depth, std::string& out) {
    const SceneNodeSpec& n = doc.nodes[index];
    // The root is indented by 2 spaces, its children by 4 and their children by 6.
    out += std::string(2 * depth + 2, ' ') + sceneNodeTypeName(n.type);
    if (!n.className.empty())
        out += " (" + n.className + ")";
    if (!n.id.empty())
        out += " \"" + n.id + "\"";
    if (n.tag != -1)
        out += " tag " + std::to_string(n.tag);
    if (n.z != 0)
        out += " z " + std::to_string(n.z);
    if (!n.picture.empty())
        out += " picture " + n.picture;
    if (!n.frame.empty())
        out += " frame " + n.frame;
    if (!n.normal.empty())
        out += " normal " + n.normal;
    if (!n.file.empty())
        out += " file " + n.file;
    if (!n.selector.empty())
        out += " selector " + n.selector + " (" + targetName(n.selectorTarget) + ")";
    if (!n.member.empty())
        out += " member " + n.member + " (" + targetName(n.memberTarget) + ")";
    if (!n.visible)
        out += " hidden";
    out += "\n";
    // Children are listed in document order; a toggle's states are among them, as its first
    // itemCount entries.
    for (int child : n.children) describeNode(doc, child, depth + 1, out);
}

}  // namespace

std::vector<std::string> checkSceneFile(const SceneDocument& document) {
    std::vector<std::string> problems;
    Checker(problems).check(document, 0);
    return problems;
}

std::string describeSceneFile(const SceneDocument& document) {
    std::string out = document.source;
    if (!document.className.empty())
        out += " (class " + document.className + ")";
    out += "\nnodes:\n";
    describeNode(document, 0, 0, out);
    out += "timelines:\n";
    for (const SceneTimeline& tl : document.timelines) {
        out += "  \"" + tl.name + "\" " + seconds(tl.length) + " s";
        if (!tl.chain.empty())
            out += " then \"" + tl.chain + "\"";
        if (tl.name == document.autoPlay)
            out += " (auto-play)";
        out += "\n";
        for (const TimelineTrack& track : tl.tracks) {
            // Relies on track.node being a valid index and, below, on the track having at least
            // one keyframe, since front() and back() need one.
            const SceneNodeSpec& n = document.nodes[track.node];
            // Appended piece by piece: GCC 12 at -O3 warns wrongly about "#" + to_string(...).
            std::string name = n.id;
            // A node without an id is named by its index, so a track on nodes[3] prints as "#3".
            if (name.empty())
                name.append("#").append(std::to_string(track.node));
            out += "    track " + name + "." + timelinePropertyName(track.property) + ", " +
                   std::to_string(track.keyframes.size()) + " keyframes " +
                   seconds(track.keyframes.front().time) + ".." +
                   seconds(track.keyframes.back().time) + " s\n";
        }
        for (const TimelineCallbackKey& key : tl.callbacks) {
            out += "    callback \"" + key.name + "\" at " + seconds(key.time) + " s (" +
                   targetName(key.target) + ")\n";
        }
    }
    return out;
}

}  // namespace engine
