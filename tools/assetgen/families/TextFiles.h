#pragma once
// Checks and normalisation of the two authored text files (also used by the tests).

#include <string>

namespace assetgen {

// Empty when "tips.xml" has a non-empty tip under each key "0" .. "17", else the problem.
std::string checkTips(const std::string& text);
// One word per line (blank lines and '#' comments skipped) -> each word + "\r\n".
std::string normaliseFilterWords(const std::string& text);

}  // namespace assetgen
