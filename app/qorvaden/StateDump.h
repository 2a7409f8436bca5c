#pragma once
// The state of the running game as JSON, for automation scripts, bug reports and tests:
//   {"frame": N, "scene": <class of the running scene's main layer>, "profile": {key: value},
//    "app": {GameApp statics by name}, "level": null or {controller fields by name}}
// Field paths like "app.s_Money" or "level.m_iLevel" address it for `expect`.

#include <json/json.h>

#include <string>

namespace qorvaden {

Json::Value dumpState();
// The same JSON as text, with keys in a fixed order so equal states give equal bytes.
std::string dumpStateText();
// The value at a dotted path ("app.s_LevelOpen.3"); null when absent.
Json::Value fieldAt(const Json::Value& state, const std::string& path);

}  // namespace qorvaden
