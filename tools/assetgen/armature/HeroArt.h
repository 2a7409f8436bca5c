#pragma once
// The pictures the heroes hold: guns drawn with the gun arm ("qiangqiang*.png", the displays of
// bone "shou1"), blades ("tulongdao2.png", ..., the displays of bone "dao"), and the hero specs
// they are drawn for. Each gun picture is drawn so that, once the game has enlarged the bone by
// 1.25, its muzzle lies where the game places the muzzle flash for that gun (the gun table's
// muzzle distance and height, measured from the hero's feet).

#include "tools/assetgen/armature/Humanoid.h"

namespace assetgen::armature {

// The game scales bone "shou1" of hero types 0 and 1, and bone "dao" of hero type 0, by 1.25.
inline constexpr float kHeroHandScale = 1.25f;

HumanSpec heroSpec(int heroType);
// Where the gun arm's shoulder sits in the rest pose (skeleton space).
Vec heroShoulder(int heroType);

// Display `index` 0..10 of "shou1" for hero type 0 or 1 (gun ids in game::kGunIds). All share one
// size and anchor (the shoulder), so displays the game appends sit where the first one does.
Picture gunPicture(int heroType, int index);
// Display `index` 0..3 of "dao" for hero type 0 or 1 (melee ids in game::kBladeIds), anchored at
// the grip, blade pointing along +x.
Picture bladePicture(int heroType, int index);
// The muzzle point of gun picture `index` in the bone's space (before the game's enlargement).
Vec gunMuzzle(int heroType, int index);

}  // namespace assetgen::armature
