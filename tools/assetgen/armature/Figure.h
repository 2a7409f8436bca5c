#pragma once
// The files of one armature set: its atlas pages (each a ".png" with its ".plist" frame list) and
// the description (".json") of its skeletons. The first page is the atlas registered together
// with the description; further pages are the extra frame lists the game adds for the same data.

#include <string>
#include <vector>

#include "tools/assetgen/armature/Skeleton.h"

namespace assetgen::armature {

struct Page {
    std::string stem;  // "Monster/jsboss3_1": writes "Monster/jsboss3_1.png" and ".plist"
    std::vector<Picture> pictures;
};

struct FigureFiles {
    std::string description;  // "Monster/jsboss3.json"; empty: frame lists only
    std::vector<Page> pages;
    std::vector<Skeleton> skeletons;
    // Pictures of other sets the skeletons show (the hero's weapons), for the review sheets only.
    std::vector<Picture> borrowed;
    // Bone adjustments the game makes after creating the armature (the hero's enlarged hands),
    // applied on the review sheets.
    Pose gamePose;

    // Puts a picture on page `page` (the same frame name twice keeps the first).
    const Picture& put(int page, Picture picture);
};

// Adds bones to one skeleton, putting each bone's picture on a page of the set.
class Rig {
public:
    Rig(FigureFiles& files, Skeleton& skeleton, int page = 0)
        : m_files(files), m_skeleton(skeleton), m_page(page) {}

    void setPage(int page) { m_page = page; }
    // A bone at (x, y) of its parent showing `picture`; the picture's anchor is the bone's origin.
    BoneDef& bone(const std::string& name, const std::string& parent, float x, float y, int z,
                  Picture picture, float rotation = 0);
    // A bone without a picture of its own at rest (display -1), with pictures a movement can show.
    BoneDef& hiddenBone(const std::string& name, const std::string& parent, float x, float y, int z,
                        std::vector<Picture> pictures);
    // Another picture for an existing bone (display index = order of adding).
    void addDisplay(const std::string& boneName, Picture picture);

    Skeleton& skeleton() { return m_skeleton; }
    FigureFiles& files() { return m_files; }

private:
    FigureFiles& m_files;
    Skeleton& m_skeleton;
    int m_page;
};

}  // namespace assetgen::armature
