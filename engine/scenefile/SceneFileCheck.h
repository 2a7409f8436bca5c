#pragma once
// What a scene file's author wants to know before the game reads it: the node tree with its tags,
// the timelines with their callbacks, and every problem, including those the reader would
// silently build around (a picture missing from the resource tree, a track on a missing node, an
// unknown node type, an embedded file that cannot be read). Used by the scenecheck tool.

#include <string>
#include <vector>

#include "engine/scenefile/SceneDocument.h"

namespace engine {

// The document's own problems and those of the resources it names, embedded files included
// (each line starts with the file it is about). Loads the frame lists the document names.
std::vector<std::string> checkSceneFile(const SceneDocument& document);
// The node tree (type, id, tag, z, picture, selector, member; embedded files by name) and the
// timelines (length, chain, tracks, callbacks with their times and targets), one item a line.
std::string describeSceneFile(const SceneDocument& document);

}  // namespace engine
