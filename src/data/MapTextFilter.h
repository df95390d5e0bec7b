#pragma once
// A change made to the text of every map as it is read (a translation): the map unit calls it
// after each load from a file, so that every way into a map sees the same text.
#include <string>

namespace veskan {

class MapRecord;

class MapTextFilter {
 public:
  virtual ~MapTextFilter() = default;
  // `path` is the file the map was read from.
  virtual void ApplyToMap(MapRecord& map, const std::string& path) const = 0;
};

}  // namespace veskan
