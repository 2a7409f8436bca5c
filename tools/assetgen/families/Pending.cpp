/*
 * Defines seven family functions with empty bodies, so calling them leaves the plan untouched.
 */
#include "tools/assetgen/families/Families.h"
namespace assetgen {
void addLevelPictures(Plan&) {}
void addEffectAnimations(Plan&) {}
void addCaptions(Plan&) {}
void addGuidePictures(Plan&) {}
void addWorldMapPictures(Plan&) {}
void addShopPictures(Plan&) {}
void addMenuPictures(Plan&) {}
}
