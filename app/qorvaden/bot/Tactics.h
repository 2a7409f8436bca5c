#pragma once
// Small pieces of the bot's fighting that keep state from step to step.

#include <vector>

namespace qorvaden::bot {

// Monsters the bot has given up on for a while (it cannot harm them, or cannot walk to them).
// Several at once: monsters often stand in a heap, and giving up on one of them at a time only
// turns the bot to the next of the heap, and back again when the first is let go.
class IgnoreList {
public:
    void add(const void* monster, int frames);
    bool has(const void* monster) const;
    // One step has passed.
    void tick();

private:
    struct Entry {
        const void* monster;
        int left;
    };
    std::vector<Entry> m_entries;
};

}  // namespace qorvaden::bot
