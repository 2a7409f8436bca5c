#pragma once
// Reads the game's scene files ("1.ccbi", "10.ccbi", ...) into node trees by loader name, through
// the engine's scene-file reader and the process's loader library: the root is made by the loader
// registered under the given name (or, when none is, by the file's own root type). Tests may
// install another reader; a reader that gives nothing makes Read log once and yield an empty
// node, so a screen is missing but nothing breaks.
//
// A file that is missing or malformed is logged once by the reader and still gives a root (empty,
// of the loader's class when one is registered). The root keeps the file's timeline player
// (engine::TimelinePlayer::fromNode(root)).

#include <functional>

namespace engine {
class Node;
}

namespace ScreenFiles {

// Returns an autoreleased node tree, or null when the file cannot be read.
using Reader = std::function<engine::Node*(const char* file, const char* loader)>;

// Never null: an empty node stands in for a file that could not be read.
engine::Node* Read(const char* file, const char* loader);
// Replaces the scene-file reader; an empty function puts the scene-file reader back.
void SetReader(Reader reader);
// The scene-file reader itself (what Read uses when no other reader is installed), for readers
// that stand in for some files and pass the others on.
engine::Node* ReadSceneFile(const char* file, const char* loader);

}  // namespace ScreenFiles
