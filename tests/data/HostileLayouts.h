#pragma once
// Database files laid out to make a careless chunk reader slow or huge: each is a valid
// database of about `size` bytes. Shared by the tests (each reads within its bound or is
// refused) and the benchmark (time and peak memory at 1 MB).
#include <cstddef>
#include <string>
#include <vector>

#include "data/DbBytes.h"

namespace veskan::hostile {

inline Bytes Header() { return Bytes().str("QHXNGFMGHFU"); }

// One chunk id again and again at the top of the file: an empty switch list, 3 bytes each.
inline std::string RepeatedChunk(size_t size) {
  Bytes b = Header();
  while (b.size() + 3 <= size) b.chunk(23, {0});
  return b.str();
}

// A list whose items are nothing but an id and an end: `chunk` 11 heroes, 23 switches.
inline std::string EmptyRecords(size_t size, uint32_t chunk, bool descending) {
  const size_t count = size / 4;
  Bytes items;
  items.count(static_cast<uint32_t>(count));
  for (size_t i = 0; i < count; ++i) items.id(static_cast<uint32_t>(descending ? count - i : i + 1)).end();
  return Header().chunk(chunk, items).str();
}

inline std::string ManyEmptyRecords(size_t size) { return EmptyRecords(size, 23, false); }
inline std::string DescendingIds(size_t size) { return EmptyRecords(size, 23, true); }
inline std::string EmptyHeroes(size_t size) { return EmptyRecords(size, 11, false); }

// Nested as deep as the data goes, many times over: troops, each with a page, each with a
// trigger record.
inline std::string DeepNesting(size_t size) {
  Bytes trigger = Bytes().end();
  Bytes page = Bytes().chunk(2, trigger).end();
  Bytes pages = Bytes().count(1).id(1).raw(page.str());
  Bytes troop = Bytes().chunk(11, pages).end();
  const size_t count = size / (troop.size() + 3);
  Bytes troops;
  troops.count(static_cast<uint32_t>(count));
  for (size_t i = 0; i < count; ++i) troops.id(static_cast<uint32_t>(i + 1)).raw(troop.str());
  return Header().chunk(15, troops).str();
}

struct Layout {
  const char* Name;
  std::string (*Make)(size_t size);
};

inline const std::vector<Layout>& Layouts() {
  static const std::vector<Layout> layouts = {
      {"repeated chunk id", RepeatedChunk}, {"many empty records", ManyEmptyRecords},
      {"descending ids", DescendingIds},   {"empty heroes", EmptyHeroes},
      {"deep nesting", DeepNesting},
  };
  return layouts;
}

}  // namespace veskan::hostile
