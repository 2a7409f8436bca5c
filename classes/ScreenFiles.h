#pragma once
// Reads the game's scene files ("1.ccbi", "10.ccbi", ...) into node trees by loader name. The
// reader is installed by whoever provides it (the engine's scene-file reader, or a test); without
// one every read logs once and yields an empty node, so a screen is missing but nothing breaks.

#include <functional>

namespace engine {
class Node;
}

namespace ScreenFiles {

// Returns an autoreleased node tree, or null when the file cannot be read.
using Reader = std::function<engine::Node*(const char* file, const char* loader)>;

// Never null: an empty node stands in for a file that could not be read.
engine::Node* Read(const char* file, const char* loader);
void SetReader(Reader reader);

}  // namespace ScreenFiles
