/*
 * Keeps the ordered table that ties a family's short name and description to the function that
 * adds its outputs to a Plan. families() hands out that one table by const reference, so callers
 * can read the entries but not change them. A new family needs both its function declared in
 * Families.h and an entry here.
 */
#include "tools/assetgen/families/Families.h"

namespace assetgen {

const std::vector<Family>& families() {
    // Built on the first call, once even if several threads arrive together, and kept until the
    // program ends, so references to it and its entries stay valid between calls.
    static const std::vector<Family> list = {
        {"text", "tips.xml and filterword.txt from resources/", addTextFiles},
        {"authored", "scene files and other authored files copied from resources/",
         addAuthoredFiles},
        {"digits", "digit atlases", addDigitAtlases},
        {"particles", "particle systems (.plist) and their textures", addParticles},
        {"sounds", "synthesized sound effects (.wav)", addSoundEffects},
        {"music", "synthesized music loops (.wav)", addMusic},
        {"hud", "head-up display, controls and small level sprites", addHudPictures},
        {"level", "map objects, items, bullets, monster and companion pictures", addLevelPictures},
        {"effects", "animated effects under Animation/", addEffectAnimations},
        {"boss", "the boss warning banner and the boss reward panel", addBossScreens},
        {"captions", "pictures that carry text: talks, goals, names, achievements", addCaptions},
        {"guide", "tutorial overlays, pointers and talk boxes", addGuidePictures},
        {"worldmap", "world map, chapter cards and stage select", addWorldMapPictures},
        {"shop", "weapon shop, result screens and hero select", addShopPictures},
        {"menus", "main menu panels, prize wheel, dialogs, revival and share panels",
         addMenuPictures},
        {"results", "pictures for the level's end screens: panels, banners, cards, buttons",
         addResultPictures},
        {"kit", "pictures for the scene files: buttons, panels, backdrop, comic, help pages",
         addSceneKit},
        {"maps", "tile maps of every level: tilesets, background maps, validated level maps",
         addLevelMaps},
        {"armatures", "heroes, monsters, bosses, companion, plant and fish (skeletal figures)",
         addArmatures},
    };
    return list;
}

}  // namespace assetgen
