#pragma once
// Contact sheets: overview pictures of every generated picture, labelled with its path and size,
// one page per folder (several pages for big folders), so a person can review the art quickly.

#include <string>
#include <vector>

#include "tools/assetgen/core/Plan.h"

namespace assetgen {

// Writes the pages into `dir`; returns the number of pages written (-1 on a write failure).
int writeContactSheets(const std::vector<Plan::Thumbnail>& thumbnails, const std::string& dir);

}  // namespace assetgen
