/*
 * Turns ints into decimal text for the key-value store and back. The indexed overloads build a key
 * and hand over to the plain ones, so the plain SaveData holds the only write and DecimalToInt
 * does all the parsing. The store is fetched from GameApp on each call and not kept here.
 */
#include "classes/SaveData.h"

#include <climits>
#include <cstdio>

#include "classes/GameApp.h"
#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"

namespace common {

namespace {

// Used by the saving path only; LoadData asks GameApp itself and returns 0 without a warning.
engine::KeyValueStore* StoreOrWarn() {
    engine::KeyValueStore* store = GameApp::Store();
    if (store == nullptr) {
        engine::Log::warnOnce("profile.nostore",
                              "profile: no key-value store installed, saves are dropped");
    }
    return store;
}

}  // namespace

std::string IndexedKey(const char* key, int index) {
    return std::string(key) + std::to_string(index);
}

void SaveData(const char* key, int value) {
    engine::KeyValueStore* store = StoreOrWarn();
    if (store == nullptr) {
        return;
    }
    // The longest 32-bit value, -2147483648, takes 11 characters and a terminator, so 16 bytes
    // never truncate.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    store->set(key, text);
    store->flush();
}

void SaveData(const char* key, int* array, int index) {
    SaveData(IndexedKey(key, index).c_str(), array[index]);
}

int LoadData(const char* key) {
    engine::KeyValueStore* store = GameApp::Store();
    if (store == nullptr) {
        return 0;
    }
    return DecimalToInt(store->get(key));
}

int LoadData(const char* key, int index) {
    return LoadData(IndexedKey(key, index).c_str());
}

int DecimalToInt(std::string_view text) {
    size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' ||
                                text[at] == '\r' || text[at] == '\v' || text[at] == '\f')) {
        ++at;
    }
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    // Accumulate as a negative number: its range reaches INT_MIN, which the positive one does not.
    long long value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        value = value * 10 - (text[at] - '0');
        // Testing after each digit keeps the next multiplication by ten well inside long long,
        // however long the text. "2147483648" reaches exactly INT_MIN and passes here; the last
        // return then turns it into INT_MAX.
        if (value < INT_MIN) {
            return negative ? INT_MIN : INT_MAX;
        }
    }
    if (negative) {
        return static_cast<int>(value);
    }
    return value < -static_cast<long long>(INT_MAX) ? INT_MAX : static_cast<int>(-value);
}

}  // namespace common
