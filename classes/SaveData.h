#pragma once
// The profile's encoding in the key-value store: one decimal integer per key, array elements under
// the array's key prefix followed by the element index ("g" + 7 -> "g7"). Every write is flushed
// at once, so a profile is never lost between two saves.

#include <cstdint>
#include <string>
#include <string_view>

namespace common {

// Stores the decimal text of `value` under `key`, then flushes.
void SaveData(const char* key, int value);
// Stores the decimal text of `array[index]` under `key` followed by `index`, then flushes.
void SaveData(const char* key, int* array, int index);

// The value under `key` read as a decimal integer; 0 when absent, empty or not a number.
int LoadData(const char* key);
// The value under `key` followed by `index`.
int LoadData(const char* key, int index);

// Plain decimal conversion: optional leading blanks, an optional sign and digits, stopping at the
// first other character. Text without leading digits gives 0; values beyond the 32-bit range
// saturate at its limits instead of wrapping.
int DecimalToInt(std::string_view text);

// `key` followed by `index` in decimal, unpadded.
std::string IndexedKey(const char* key, int index);

}  // namespace common
