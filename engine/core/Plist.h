#pragma once
// XML property lists: dict, array, string, integer, real, true, false (and date and data, kept as
// text). Used by frame lists, particle files and "tips.xml".

#include <string>
#include <string_view>

#include "engine/core/Value.h"

namespace engine {

class Plist {
public:
    // The root value of a plist file of the resource tree; an empty dictionary when the file is
    // missing or malformed (logged once per path).
    static ValueMap readDictionary(std::string_view path);
    static Value readFile(std::string_view path);
    // Parses plist text; the null value when it is not a property list.
    static Value parse(std::string_view text);
    // Writes a value as plist text (what readFile reads back).
    static std::string write(const Value& root);
};

}  // namespace engine
