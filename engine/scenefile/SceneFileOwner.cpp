/*
 * Supplies the default answers, an empty function or false, so that a class implementing these
 * interfaces overrides only the methods it needs.
 */
#include "engine/scenefile/SceneFileOwner.h"

namespace engine {

MenuHandler SelectorResolver::resolveMenuSelector(const std::string&) {
    return {};
}

TimelineCallback SelectorResolver::resolveTimelineCallback(const std::string&) {
    return {};
}

bool MemberAssigner::assignMember(const std::string&, Node*) {
    return false;
}

bool MemberAssigner::assignCustomProperty(Node*, const std::string&, const Value&) {
    return false;
}

}  // namespace engine
