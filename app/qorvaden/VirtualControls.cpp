#include "app/qorvaden/VirtualControls.h"

#include "engine/core/Log.h"
#include "engine/scene/Director.h"

namespace qorvaden {
namespace {

VirtualControls::ButtonLocator& locator() {
    static VirtualControls::ButtonLocator instance;
    return instance;
}

}  // namespace

std::optional<Control> controlFromName(const std::string& name) {
    static const char* names[] = {"left", "right", "jump", "fire", "grenade", "heal", "skill", "switch", "pause", "back"};
    for (int i = 0; i < static_cast<int>(Control::Count); ++i) {
        if (name == names[i]) return static_cast<Control>(i);
    }
    return std::nullopt;
}

void VirtualControls::setButtonLocator(ButtonLocator l) { locator() = std::move(l); }

engine::Point designToWorld(engine::Point design) {
    engine::Size win = engine::Director::getInstance().getWinSize();
    return {design.x * win.width / 800.0f, design.y * win.height / 480.0f};
}

void VirtualControls::hold(Control control) {
    if (control == Control::Back) {
        engine::Director::getInstance().backKeyClicked();
        return;
    }
    if (m_held[index(control)]) return;
    std::optional<engine::Point> at = locator() ? locator()(control) : std::nullopt;
    if (!at) {
        engine::Log::debug("no on-screen button for this control here");
        return;
    }
    m_held[index(control)] = true;
    engine::Director::getInstance().touchesBegan({{fingerId(control), designToWorld(*at)}});
}

void VirtualControls::release(Control control) {
    if (!m_held[index(control)]) return;
    m_held[index(control)] = false;
    std::optional<engine::Point> at = locator() ? locator()(control) : std::nullopt;
    engine::Point where = at ? designToWorld(*at) : engine::Point();
    engine::Director::getInstance().touchesEnded({{fingerId(control), where}});
}

void VirtualControls::releaseAll() {
    for (int i = 0; i < static_cast<int>(Control::Count); ++i) release(static_cast<Control>(i));
}

}  // namespace qorvaden
