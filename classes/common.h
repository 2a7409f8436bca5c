#pragma once
// Presentation helpers shared by the level and the screens: the clipping layer, and frame
// animations built from numbered picture files (a prefix such as "tu/run" names "tu/run1.png",
// "tu/run2.png", ...; each file is one whole frame). They hold no game logic.
//
// Missing pictures are reported once by the texture cache and left out of the animation (or the
// array slot stays null); nothing here throws or stops the game.

#include <functional>
#include <string>
#include <string_view>

#include "classes/CSizeLayer.h"
#include "engine/core/Geometry.h"

namespace engine {
class Animation;
class Node;
class Sprite;
class Texture;
}  // namespace engine

namespace common {

// Frames prefix1.png ... prefix<count>.png (count ... 1 when `reverse`), each cut to `rect`
// (pixels from the picture's top left) and shown `delay` seconds. Autoreleased.
engine::Animation* CreateAnimationFrame(const std::string& prefix, int count,
                                        const engine::Rect& rect, float delay, bool reverse);

// Frame i shows textures[i] (i = 0 ... count - 1), every frame cut to the size of textures[0]
// from its top left; null entries are left out. Autoreleased.
engine::Animation* CreateAnimationFrame(engine::Texture* const* textures, int count, float delay);

// Plays the frames of the first CreateAnimationFrame on `sprite`, then `done` (given the sprite)
// when there is one; `loop` repeats the whole, so `done` then runs at the end of every cycle.
// Without `loop` the last frame stays showing.
void RunNewAnimation(engine::Sprite* sprite, const std::string& prefix, int count,
                     const engine::Rect& rect, bool loop, bool reverse, float delay,
                     std::function<void(engine::Node*)> done = nullptr);

// Loads prefix1.png ... prefix<count>.png through the texture cache into textures[0 ...
// count - 1], taking one reference on each; a missing picture leaves its slot null. The caller
// gives the references back (ReleaseTextureArray) when it no longer needs the textures.
void AddTextureCacheArray(engine::Texture** textures, const std::string& prefix, int count);
// Releases the references AddTextureCacheArray took and clears the slots.
void ReleaseTextureArray(engine::Texture** textures, int count);

// The printf `pattern` filled with the numbers; at most 63 characters (a file name or a label).
std::string Format(const char* pattern, int a);
std::string Format(const char* pattern, int a, int b);

// Whether `text` may be a player's name: no space, carriage return or line feed, and none of the
// words of "filterword.txt" anywhere inside it (byte for byte). The file is read at each check:
// each word ends with a carriage return (a line feed after it is skipped); text after the last
// carriage return is no word; an empty word forbids every name. A null text is refused.
bool CanInput(const char* text);
// The number of characters of UTF-8 `text`; -1 when it is not valid UTF-8.
int CharacterCount(std::string_view text);

// Takes `node` out of its parent; a null node is nothing to remove.
void RemoveNode(engine::Node* node);

}  // namespace common
