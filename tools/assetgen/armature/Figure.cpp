/*
 * Adds bones to a skeleton while collecting their pictures on atlas pages. Display entries are
 * built from the picture put returns, so a repeated frame name reuses the first picture's anchor.
 */
#include "tools/assetgen/armature/Figure.h"

namespace assetgen::armature {

const Picture& FigureFiles::put(int page, Picture picture) {
    if (static_cast<int>(pages.size()) <= page) {
        pages.resize(page + 1);
    }
    // The search covers every page: a frame already on page 0 stays there even when page 1 is
    // asked for.
    for (const Page& p : pages) {
        for (const Picture& existing : p.pictures) {
            if (existing.frame == picture.frame) {
                return existing;
            }
        }
    }
    pages[page].pictures.push_back(std::move(picture));
    // The reference holds only until a later put grows this page or the page list, so callers copy
    // from it at once.
    return pages[page].pictures.back();
}

BoneDef& Rig::bone(const std::string& name, const std::string& parent, float x, float y, int z,
                   Picture picture, float rotation) {
    const Picture& stored = m_files.put(m_page, std::move(picture));
    BoneDef def;
    def.name = name;
    def.parent = parent;
    def.x = x;
    def.y = y;
    def.z = z;
    def.rotation = rotation;
    def.displays.push_back({stored.frame, stored.anchorX, stored.anchorY});
    m_skeleton.bones.push_back(std::move(def));
    return m_skeleton.bones.back();
}

BoneDef& Rig::hiddenBone(const std::string& name, const std::string& parent, float x, float y,
                         int z, std::vector<Picture> pictures) {
    BoneDef def;
    def.name = name;
    def.parent = parent;
    def.x = x;
    def.y = y;
    def.z = z;
    def.display = -1;
    for (Picture& p : pictures) {
        const Picture& stored = m_files.put(m_page, std::move(p));
        def.displays.push_back({stored.frame, stored.anchorX, stored.anchorY});
    }
    m_skeleton.bones.push_back(std::move(def));
    return m_skeleton.bones.back();
}

void Rig::addDisplay(const std::string& boneName, Picture picture) {
    BoneDef* b = m_skeleton.bone(boneName);
    // Returning before put keeps an unknown bone's picture off the pages.
    if (!b) {
        return;
    }
    const Picture& stored = m_files.put(m_page, std::move(picture));
    // For a bone made by bone(), index 0 is taken, so the first picture added here gets 1.
    b->displays.push_back({stored.frame, stored.anchorX, stored.anchorY});
}

}  // namespace assetgen::armature
