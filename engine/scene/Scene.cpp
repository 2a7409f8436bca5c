/*
 * Gives a new scene the director's window size, read once at construction.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

namespace engine {

Scene::Scene() {
    setContentSize(Director::getInstance().getWinSize());
}

Scene* Scene::create() {
    return makeAutoreleased<Scene>();
}

}  // namespace engine
