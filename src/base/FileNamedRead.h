#pragma once
// Reading a data file so that its errors name it: the fixed messages of the data files say what
// is wrong, not where, and a player shown one alone cannot tell which file to look at.
#include <string>
#include <string_view>

#include "base/Errors.h"

namespace veskan {

template <typename Read>
void ReadNamingFile(const std::string& path, Read&& read) {
  try {
    read();
  } catch (const ReadError& e) {
    if (std::string_view(e.what()).find(path) != std::string_view::npos) throw;
    throw ReadError(path + ": " + e.what());
  }
}

}  // namespace veskan
