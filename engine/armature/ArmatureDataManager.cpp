/*
 * Keeps two linked stores: the registrations in order of registering, and a cache of parsed
 * descriptions by path. Registering loads the sprite frames, takes the description from the cache
 * or from ArmatureReader, appends the registration and then drops cached descriptions that no
 * registration uses. Lookups by armature name walk the registrations from the newest back, so
 * their order decides which data wins.
 */
#include "engine/armature/ArmatureDataManager.h"

#include <algorithm>

#include "engine/armature/ArmatureReader.h"
#include "engine/core/Log.h"
#include "engine/scene/SpriteFrameCache.h"

namespace engine {

ArmatureDataManager& ArmatureDataManager::getInstance() {
    static ArmatureDataManager manager;
    return manager;
}

// A failed load is not remembered, so the next call for that path tries the file again.
std::shared_ptr<const ArmatureFileData> ArmatureDataManager::description(std::string_view path) {
    std::string key(path);
    if (auto it = m_descriptions.find(key); it != m_descriptions.end())
        return it->second;
    std::optional<ArmatureFileData> file = ArmatureReader::load(path);
    if (!file)
        return nullptr;
    auto shared = std::make_shared<const ArmatureFileData>(std::move(*file));
    m_descriptions.emplace(std::move(key), shared);
    return shared;
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& name, std::string_view imagePath,
                                              std::string_view plistPath,
                                              std::string_view descriptionPath) {
    // The frames first and always: the frame cache may have been emptied since the data was
    // registered, and it skips files it still holds.
    SpriteFrameCache::getInstance().addSpriteFramesWithFile(plistPath, imagePath);
    auto same = std::find_if(m_registrations.begin(), m_registrations.end(),
                             [&](const Registration& r) { return r.name == name; });
    // With A, B, C registered, repeating A unchanged leaves the order B, C, A.
    if (same != m_registrations.end() && same->image == imagePath && same->plist == plistPath &&
        same->description == descriptionPath) {
        // It counts as registered last, as it would be had the registry been emptied since.
        std::rotate(same, same + 1, m_registrations.end());
        return true;
    }
    // If this fails, a registration already held under the name stays with its old data. The call
    // does not touch m_registrations, so `same` is still valid below.
    std::shared_ptr<const ArmatureFileData> data = description(descriptionPath);
    if (!data) {
        Log::warnOnce("armature-data:" + name, "armature data \"" + name + "\" not registered: " +
                                                   std::string(descriptionPath) + " unreadable");
        return false;
    }
    // Erased and appended, not overwritten in place, so that the new data also counts as
    // registered last.
    if (same != m_registrations.end())
        m_registrations.erase(same);
    m_registrations.push_back({name, std::string(imagePath), std::string(plistPath),
                               std::string(descriptionPath), std::move(data)});
    // Must follow the push: before it no registration holds the new description, which would be
    // dropped from the cache.
    cleanDescriptionCache();
    return true;
}

int ArmatureDataManager::addSpriteFrameFile(std::string_view plistPath,
                                            std::string_view imagePath) {
    return SpriteFrameCache::getInstance().addSpriteFramesWithFile(plistPath, imagePath);
}

void ArmatureDataManager::removeArmatureFileInfo(std::string_view name) {
    std::erase_if(m_registrations, [&](const Registration& r) { return r.name == name; });
    cleanDescriptionCache();
}

void ArmatureDataManager::purge() {
    m_registrations.clear();
    m_descriptions.clear();
}

// Keeps only the parsed descriptions some registration still uses.
void ArmatureDataManager::cleanDescriptionCache() {
    // One parsed object can serve several names, so an entry goes only when no registration points
    // at it.
    std::erase_if(m_descriptions, [&](const auto& entry) {
        return std::none_of(m_registrations.begin(), m_registrations.end(),
                            [&](const Registration& r) { return r.data == entry.second; });
    });
}

std::shared_ptr<const ArmatureData> ArmatureDataManager::getArmatureData(
    std::string_view armatureName) const {
    // Of two registrations defining the same armature name the later hides the earlier, which is
    // found again once the later is removed.
    for (auto r = m_registrations.rbegin(); r != m_registrations.rend(); ++r) {
        for (const auto& armature : r->data->armatures) {
            if (armature->name == armatureName)
                return armature;
        }
    }
    return nullptr;
}

bool ArmatureDataManager::hasDataNamed(std::string_view name) const {
    return std::any_of(m_registrations.begin(), m_registrations.end(),
                       [&](const Registration& r) { return r.name == name; });
}

std::vector<std::string> ArmatureDataManager::getDataNames() const {
    std::vector<std::string> names;
    for (const Registration& r : m_registrations) names.push_back(r.name);
    return names;
}

}  // namespace engine
