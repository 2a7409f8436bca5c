// The heroes' movements as the player sees them: no arm or weapon is held over the face.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tools/assetgen/armature/Figures.h"
#include "tools/assetgen/armature/Preview.h"

namespace {

using namespace assetgen::armature;

// A blow may sweep the weapon across the face; a pose held for most of a movement (a run, a
// stance, a jump, lying dead) may not. Each movement is looked at in 16 phases, with the game's
// enlargement of the hand bones; a phase hides the face when more than a fifth of it is covered.
TEST(HeroPoses, NoMovementHoldsAnArmOrAWeaponOverTheFace) {
    constexpr int kPhases = 16;
    constexpr float kHidden = 0.2f;
    for (int type = 0; type < 3; ++type) {
        const FigureFiles files = heroFigure(type);
        const Skeleton& sk = files.skeletons.back();
        ASSERT_EQ(sk.movements.size(), 36u);
        for (std::size_t i = 0; i < sk.movements.size(); ++i) {
            const Movement& m = sk.movements[i];
            int hidden = 0;
            float worst = 0.0f;
            for (int k = 0; k < kPhases; ++k) {
                const Pose pose =
                    combine(sample(m, static_cast<float>(k) / kPhases), files.gamePose);
                const float share = faceCover(files, sk, pose, "tou");
                hidden += share > kHidden ? 1 : 0;
                worst = std::max(worst, share);
            }
            EXPECT_LE(hidden, kPhases / 2)
                << "hero " << type << ", movement " << i << " (" << m.name << "): the face is "
                << "hidden in " << hidden << " of " << kPhases << " phases, up to "
                << static_cast<int>(worst * 100) << " %";
        }
    }
}

// The measure itself: a head alone shows its whole face; the standing gunman's arm passes below
// it.
TEST(HeroPoses, FaceCoverSeesWhatLiesInFrontOfTheHead) {
    const FigureFiles files = heroFigure(0);
    const Skeleton& sk = files.skeletons.back();
    Pose alone;
    for (const BoneDef& b : sk.bones) {
        if (b.name != "tou")
            alone[b.name].opacity = 0;
    }
    EXPECT_EQ(faceCover(files, sk, alone, "tou"), 0.0f);
    EXPECT_EQ(faceCover(files, sk, alone, "no such bone"), 0.0f);
    // The blade arm turned straight up from the shoulder (right under the face) covers it.
    Pose raised = combine(sample(sk.movements[7], 0), files.gamePose);
    raised["daobi"].rotation = -175;
    EXPECT_GT(faceCover(files, sk, raised, "tou"), 0.2f);
}

}  // namespace
