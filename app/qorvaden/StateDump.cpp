#include "app/qorvaden/StateDump.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <typeinfo>

#include "classes/GameApp.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/storage/KeyValueStore.h"

namespace qorvaden {
namespace {

std::string demangled(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? name.get() : type.name();
}

// The class of the scene's first layer: the screen the player sees (a transition shows the scene
// it leads to).
std::string sceneName() {
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    if (!scene) return {};
    for (const auto& child : scene->getChildren()) {
        if (auto* layer = dynamic_cast<engine::Layer*>(child.get())) {
            return demangled(typeid(*layer));
        }
    }
    return demangled(typeid(*scene));
}

Json::Value profile() {
    Json::Value out(Json::objectValue);
    if (engine::KeyValueStore* store = GameApp::Store()) {
        for (const auto& [key, value] : store->entries()) out[key] = value;
    }
    return out;
}

template <std::size_t N>
Json::Value array(const int (&values)[N]) {
    Json::Value out(Json::arrayValue);
    for (int v : values) out.append(v);
    return out;
}

Json::Value app() {
    Json::Value a(Json::objectValue);
#define QV_FIELD(name) a[#name] = GameApp::name
#define QV_ARRAY(name) a[#name] = array(GameApp::name)
    QV_FIELD(s_Money);
    QV_FIELD(s_Medal);
    QV_FIELD(s_GrenadeNum);
    QV_FIELD(s_VoiceOpen);
    QV_FIELD(s_Healbox);
    QV_FIELD(s_FirstLogin);
    QV_ARRAY(s_LevelOpen);
    QV_ARRAY(s_LevelStar);
    QV_ARRAY(s_BulletNum);
    QV_ARRAY(s_WeaponLevel);
    QV_ARRAY(s_WeaponOwn);
    QV_ARRAY(s_WeaponUse);
    QV_ARRAY(s_Achieve);
    QV_ARRAY(s_AchieveNum);
    QV_ARRAY(s_SkillEnergy);
    QV_FIELD(s_DateYear);
    QV_FIELD(s_DateMonth);
    QV_FIELD(s_DateDay);
    QV_ARRAY(s_PrizeSave);
    QV_FIELD(s_PrizeFree);
    QV_FIELD(s_PrizeDayNum);
    QV_ARRAY(s_LevelPerfect);
    QV_ARRAY(s_LevelUnfire);
    QV_ARRAY(s_LevelKey);
    QV_ARRAY(s_ShopOnSell);
    QV_FIELD(s_KillMonster);
    a["s_imei"] = static_cast<Json::Int64>(GameApp::s_imei);
    QV_FIELD(s_Hero2);
    QV_FIELD(s_Hero3);
    QV_ARRAY(s_Hero3Array);
    QV_ARRAY(s_LevelHero2);
    QV_ARRAY(s_LevelHero3);
    QV_FIELD(s_OnSaleNum);
    QV_FIELD(s_OnSaleTimes);
    QV_FIELD(s_OnSaleDay);
    QV_FIELD(s_OnSaleHour);
    QV_FIELD(s_VIP);
    QV_FIELD(s_HelpMark);
    QV_FIELD(s_HeroType);
    QV_FIELD(m_Sell2);
    QV_FIELD(m_Share);
    QV_FIELD(s_Tencent);
    QV_FIELD(m_voice);
    QV_FIELD(m_canVoiceResume);
#undef QV_FIELD
#undef QV_ARRAY
    return a;
}

}  // namespace

Json::Value dumpState() {
    Json::Value state(Json::objectValue);
    state["frame"] = static_cast<Json::UInt64>(engine::Director::getInstance().getFrameCount());
    state["scene"] = sceneName();
    state["profile"] = profile();
    state["app"] = app();
    state["level"] = Json::Value(Json::nullValue);
    return state;
}

std::string dumpStateText() {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = " ";
    return Json::writeString(builder, dumpState()) + "\n";
}

Json::Value fieldAt(const Json::Value& state, const std::string& path) {
    const Json::Value* at = &state;
    std::istringstream parts(path);
    for (std::string part; std::getline(parts, part, '.');) {
        if (at->isObject()) {
            if (!at->isMember(part)) return Json::Value();
            at = &(*at)[part];
        } else if (at->isArray()) {
            char* end = nullptr;
            long index = std::strtol(part.c_str(), &end, 10);
            if (*end != '\0' || index < 0 || index >= static_cast<long>(at->size())) return Json::Value();
            at = &(*at)[static_cast<Json::ArrayIndex>(index)];
        } else {
            return Json::Value();
        }
    }
    return *at;
}

}  // namespace qorvaden
