/*
 * Tests an index against 0 up to but excluding size, and logs a miss under a key built from table
 * name and index; size 0 rejects every index.
 */
#include "classes/TableIndex.h"

#include "engine/core/Log.h"

#include <string>

bool TableIndexValid(const char* table, int index, int size) {
    if (index >= 0 && index < size) {
        return true;
    }
    std::string key = std::string("table:") + table + ":" + std::to_string(index);
    engine::Log::warnOnce(key, std::string("table ") + table + ": index " + std::to_string(index) +
                                   " outside 0.." + std::to_string(size - 1) +
                                   ", using the default");
    return false;
}
