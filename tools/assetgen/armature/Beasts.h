#pragma once
// The monster kinds that are not plain humanoids, each with its own rig: the flying vulture, the
// hound, boss 8's armoured vehicle, the gunner with its rifle, boss 12's man-eating plant, boss
// 13's gun-armed giant, boss 14's fortress, the bomber plane it launches and boss 17's phantom.

#include "tools/assetgen/armature/Figure.h"

namespace assetgen::armature {

FigureFiles vultureFigure();
FigureFiles houndFigure();
FigureFiles warEngineFigure();
FigureFiles gunnerFigure();
FigureFiles manEaterFigure();
FigureFiles ironMawFigure();
FigureFiles fortressFigure();
FigureFiles bomberFigure();
FigureFiles phantomFigure();

}  // namespace assetgen::armature
