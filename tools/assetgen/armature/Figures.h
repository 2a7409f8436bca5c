#pragma once
// Builders of every armature set of the game (names and files in GameArmatures.h). Each builder
// draws its pictures and composes its movements from poses; the same call always gives the same
// files.

#include "tools/assetgen/armature/Figure.h"
#include "tools/assetgen/armature/GameArmatures.h"

namespace assetgen::armature {

// Hero types 0..2: the body armature with its extra frame page (types 0 and 2).
FigureFiles heroFigure(int heroType);
// The hand pictures of hero types 0 and 1: guns ("qiangqiang") or blades ("tulongdao").
FigureFiles heroWeapons(int heroType, bool guns);
FigureFiles muzzleFlash();
// Monster kinds 0..17 with the bosses' extra pages.
FigureFiles monsterFigure(int kind);
// Boss 8's weapons 1..3 ("jsboss2_du", "jsboss2_zhu", "jsboss2_hou").
FigureFiles bossWeapon(int weapon);
FigureFiles companionFigure();
FigureFiles plantFigure();
FigureFiles fishFigure();

// The files of a set as the game names them (the description path without ".json" for stems).
inline std::string stemOf(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    return std::string(dot == std::string_view::npos ? path : path.substr(0, dot));
}

// The files of a set: one page for its atlas and each extra frame list, and its first skeleton.
inline FigureFiles startFiles(const game::DataFiles& files) {
    FigureFiles out;
    out.description = files.description;
    out.pages.push_back({stemOf(files.atlas), {}});
    for (std::string_view extra : files.extraFrameLists) {
        out.pages.push_back({stemOf(extra), {}});
    }
    out.skeletons.push_back({std::string(files.armatures[0].name), {}, {}});
    return out;
}

}  // namespace assetgen::armature
