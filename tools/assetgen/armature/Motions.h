#pragma once
// Humanoid movements built from the poses of HumanPoser: idles, walks, blows, throws, hurts,
// deaths and the crawling set. Every maker takes the movement's length in frames; blows take the
// fraction of the movement at which the hit lands, so the picture strikes when the game deals the
// damage (the game stretches a movement over the kind's animation length and counts the blow in
// frames from the start).

#include <string>

#include "tools/assetgen/armature/Humanoid.h"

namespace assetgen::armature::motion {

// Standing in place, swaying by `sway` degrees (zombies sway, people breathe).
Movement idle(const HumanPoser& p, int frames, float sway = 1.0f, std::string name = "idle");
// A walk: stride and knee in degrees; `shuffle` keeps the arms still (zombies reaching forward).
Movement walk(const HumanPoser& p, int frames, float stride, float knee, bool shuffle,
              std::string name = "walk");
Movement run(const HumanPoser& p, int frames, float lean, std::string name = "run");

enum class Blow {
    Claw,   // both arms raised and swiped down
    Bite,   // a lunge with the head
    Smash,  // the front arm (with its club or cleaver) over the head and down
    Slam,   // both fists over the head and down on the ground
    Punch,  // a straight jab of the front arm
};
Movement blow(const HumanPoser& p, int frames, Blow kind, float hit, std::string name = "attack");
// Throws what the front hand holds (bone `item` hidden from `release` until `regrow`).
Movement throwItem(const HumanPoser& p, int frames, float release, float regrow,
                   std::string name = "throw");

Movement hurt(const HumanPoser& p, int frames, std::string name = "hurt");
// Knocked onto the back and lying still for the last part of the movement.
Movement deathBack(const HumanPoser& p, int frames, std::string name = "death");
// Cut down: folds at the waist and falls on the face, then lies still.
Movement deathForward(const HumanPoser& p, int frames, std::string name = "death (blade)");
// Falls on the face and lies still as if dead (the feigned death of kinds 3 and 4).
Movement feign(const HumanPoser& p, int frames, std::string name = "fall");
// The crawling set of a risen monster.
Movement crawl(const HumanPoser& p, int frames, std::string name = "crawl");
Movement crawlBite(const HumanPoser& p, int frames, float hit, std::string name = "crawl attack");
Movement crawlDeath(const HumanPoser& p, int frames, std::string name = "crawl death");
Movement crawlHurt(const HumanPoser& p, int frames, std::string name = "crawl hurt");
// Roaring and beating the chest (starts and idles of the brutes).
Movement roar(const HumanPoser& p, int frames, std::string name = "roar");

}  // namespace assetgen::armature::motion
