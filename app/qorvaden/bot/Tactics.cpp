/*
 * Keeps a countdown per monster address: adding starts or lengthens it, each tick shortens them
 * all, and an entry that reaches zero is dropped.
 */
#include "app/qorvaden/bot/Tactics.h"

#include <algorithm>

namespace qorvaden::bot {

void IgnoreList::add(const void* monster, int frames) {
    for (Entry& e : m_entries) {
        if (e.monster == monster) {
            // The longer wait wins: with 30 left, asking for 10 leaves 30.
            e.left = std::max(e.left, frames);
            return;
        }
    }
    m_entries.push_back({monster, frames});
}

bool IgnoreList::has(const void* monster) const {
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [monster](const Entry& e) { return e.monster == monster; });
}

void IgnoreList::tick() {
    for (Entry& e : m_entries) --e.left;
    std::erase_if(m_entries, [](const Entry& e) { return e.left <= 0; });
}

}  // namespace qorvaden::bot
