#pragma once
// The registry of armature data: descriptions registered under a data name together with their
// atlas and frame list, and the lookup of armatures by armature name.
//
// Registering puts the frames into the shared SpriteFrameCache; removing data or purging leaves
// the sprite frame and texture caches alone (their owners empty them). Armatures already created
// keep the data they were made from.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/armature/ArmatureData.h"

namespace engine {

class ArmatureDataManager {
public:
    static ArmatureDataManager& getInstance();

    // Registers the armatures of `descriptionPath` under `name`, with the frames of `plistPath`
    // cut from `imagePath`. Registering a name again with the same files reads nothing again
    // but makes it the data registered last; with other files the new data replaces the old. A
    // missing or malformed description registers nothing (logged once); returns whether the
    // description was read.
    bool addArmatureFileInfo(const std::string& name, std::string_view imagePath,
                             std::string_view plistPath, std::string_view descriptionPath);
    // Extra pictures for bones (weapons, alternative heads): a frame list and its atlas.
    // Returns the number of frames added.
    int addSpriteFrameFile(std::string_view plistPath, std::string_view imagePath);

    void removeArmatureFileInfo(std::string_view name);
    // Forgets every registration and the parsed descriptions kept for re-registration.
    void purge();

    // The armature named so in the data registered last that defines it; null when none does.
    std::shared_ptr<const ArmatureData> getArmatureData(std::string_view armatureName) const;
    bool hasDataNamed(std::string_view name) const;
    std::vector<std::string> getDataNames() const;

private:
    struct Registration {
        std::string name;
        std::string image, plist, description;
        std::shared_ptr<const ArmatureFileData> data;
    };

    ArmatureDataManager() = default;
    std::shared_ptr<const ArmatureFileData> description(std::string_view path);
    void cleanDescriptionCache();

    std::vector<Registration> m_registrations;  // in registration order
    std::unordered_map<std::string, std::shared_ptr<const ArmatureFileData>> m_descriptions;
};

}  // namespace engine
