#pragma once
// Review pictures of the generated figures: a skeleton posed by one of its movements, drawn in
// software with the same bone arithmetic as the engine (translate, clockwise turn, scale; parents
// first; displays in z order), and sheets of every movement in a few phases each.

#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "tools/assetgen/armature/Figure.h"
#include "tools/assetgen/core/Canvas.h"

namespace assetgen::armature {

// Bone transforms of the skeleton in `pose` (skeleton space, y up), in bone order.
std::vector<engine::AffineTransform> boneTransforms(const Skeleton& skeleton, const Pose& pose);

// The box of the pictures shown in `pose`, in skeleton space.
engine::Rect poseBounds(const FigureFiles& files, const Skeleton& skeleton, const Pose& pose);

// Draws the posed skeleton with its origin at pixel (x, y) of the canvas.
void drawPose(Canvas& canvas, const FigureFiles& files, const Skeleton& skeleton, const Pose& pose,
              float x, float y, float scale = 1.0f);

// The share (0..1) of the face, the front half (towards +x) of the picture on the bone `head`,
// that pictures drawn after it cover in `pose`: how much of it an arm or a weapon hides. 0 when
// the bone shows nothing.
float faceCover(const FigureFiles& files, const Skeleton& skeleton, const Pose& pose,
                const std::string& head);

// One row per movement from `first`, at most `count` rows, `cells` phases each, labelled with the
// movement index and name.
engine::Image movementSheet(const FigureFiles& files, const Skeleton& skeleton, int first,
                            int count, int cells = 8);

}  // namespace assetgen::armature
