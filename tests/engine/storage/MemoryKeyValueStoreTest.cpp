/*
 * Checks that the in-memory store keeps current values apart from a log of writes and flushes.
 */
#include "engine/storage/MemoryKeyValueStore.h"

#include <gtest/gtest.h>

using engine::KeyValueStore;
using engine::MemoryKeyValueStore;

TEST(MemoryKeyValueStore, KeepsValuesAndTheOrderOfWrites) {
    MemoryKeyValueStore store;
    EXPECT_EQ(store.get("a"), "");

    store.set("b", "2");
    store.flush();
    store.set("a", "1");
    store.set("b", "3");
    EXPECT_EQ(store.get("b"), "3");
    // Only the two writes since the last flush count.
    EXPECT_EQ(store.unflushedWrites(), 2u);
    store.flush();

    const std::vector<KeyValueStore::Entry> writes = {{"b", "2"}, {"a", "1"}, {"b", "3"}};
    EXPECT_EQ(store.writes(), writes);
    EXPECT_EQ(store.flushCount(), 2);
    EXPECT_EQ(store.unflushedWrites(), 0u);

    // Entries come in key order with the latest value, though "b" was written first.
    const std::vector<KeyValueStore::Entry> entries = {{"a", "1"}, {"b", "3"}};
    EXPECT_EQ(store.entries(), entries);

    // Clears the log and the flush count; values stay.
    store.clearWrites();
    EXPECT_TRUE(store.writes().empty());
    EXPECT_EQ(store.flushCount(), 0);
    EXPECT_EQ(store.get("a"), "1");
}
