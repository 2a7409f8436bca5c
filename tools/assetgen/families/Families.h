#pragma once
// The generator families. Each registers its files with the plan; the registry lists them all.
// A new family is one .cpp file with an add function and one line in Registry.cpp.

#include <string>
#include <vector>

#include "tools/assetgen/core/Plan.h"

namespace assetgen {

struct Family {
    const char* name;  // for --only
    const char* what;  // one line for --help
    void (*add)(Plan& plan);
};

// Every family, in the order they are planned (the order does not change the output).
const std::vector<Family>& families();

void addTextFiles(Plan& plan);
void addAuthoredFiles(Plan& plan);
void addDigitAtlases(Plan& plan);
void addParticles(Plan& plan);
void addSoundEffects(Plan& plan);
void addMusic(Plan& plan);
void addHudPictures(Plan& plan);
void addLevelPictures(Plan& plan);
void addEffectAnimations(Plan& plan);
void addBossScreens(Plan& plan);
void addCaptions(Plan& plan);
void addGuidePictures(Plan& plan);
void addWorldMapPictures(Plan& plan);
void addShopPictures(Plan& plan);
void addMenuPictures(Plan& plan);
void addResultPictures(Plan& plan);
void addSceneKit(Plan& plan);
void addLevelMaps(Plan& plan);
void addArmatures(Plan& plan);

}  // namespace assetgen
