#pragma once
// Data files crafted to make the reader do as much as their bytes allow: for every list a
// database, a map tree or a map holds, at the top or inside one of its records, a file of
// about `size` bytes whose list is nothing but empty records (an id and an end marker, two
// bytes each), as many as pass the list's count check, then filler the reader keeps. Shared by the test (each
// is refused or read within the reader's bound) and the benchmark (time and peak memory at 10 MB).
#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/Catalog.h"
#include "data/Database.h"
#include "data/DbBytes.h"
#include "data/MapRecord.h"
#include "data/MapTree.h"

namespace veskan::crafted {

struct File {
  std::string Name;  // "database animations", "database animations > frames"
  std::string Bytes;
  std::function<void(const std::string& bytes)> Read;  // throws ReadError when refused
};

// A list of empty records of up to `size` bytes; every record takes id 1 (a later one counts).
// Longer lists are refused by their count alone, before any record is made.
inline Bytes EmptyList(size_t size) {
  const size_t count = std::min<size_t>(size / 2, kRecordMemoryCap / 16);
  Bytes b;
  b.count(static_cast<uint32_t>(count));
  for (size_t i = 0; i < count; ++i) b.raw({1, 0});
  return b;
}

// For each list bound in `record` (at the top of a file when `top`): `wrap` makes the file from
// one chunk of it, and each list's first fresh item is searched one level down.
inline void AddLists(const CatalogBaseItem& record, const std::string& name, size_t size,
                     const std::function<std::string(const Bytes& chunk)>& wrap, std::vector<File>& out,
                     const std::function<void(const std::string&)>& read, int depth = 0) {
  CatalogVarData d;
  for (uint32_t id : record.BoundIds()) {
    if (!record.Describe(id, d)) continue;
    const std::string here = name + (name.empty() ? "" : " > ") + d.Name;
    if (d.Kind == BindKind::BindList) {
      out.push_back({here, wrap(Bytes().chunk(id, EmptyList(size))), read});
      if (depth > 0) continue;
      const std::unique_ptr<CatalogItem> item = d.ListTarget().CreateWithId(1);
      AddLists(
          *item, here, size,
          [&wrap, id](const Bytes& chunk) {
            return wrap(Bytes().chunk(id, Bytes().count(1).id(1).raw(chunk.str()).end()));
          },
          out, read, depth + 1);
    } else if (d.Kind == BindKind::BindRecord && depth == 0) {
      AddLists(
          d.RecordTarget(), here, size,
          [&wrap, id](const Bytes& chunk) { return wrap(Bytes().chunk(id, Bytes().raw(chunk.str()).end())); },
          out, read, depth + 1);
    }
  }
}

inline std::vector<File> Files(size_t size) {
  std::vector<File> out;
  const Database database;
  // After the list, a chunk no record binds, kept as it is, fills the file to its size.
  const auto filler = [size](const Bytes& chunk) {
    return Bytes().chunk(99, std::string(size > chunk.size() + 8 ? size - chunk.size() - 8 : 0, 'x'));
  };
  AddLists(
      database, "database", size,
      [&filler](const Bytes& chunk) {
        return Bytes().str(kDatabaseHeader).raw(chunk.str()).raw(filler(chunk).str()).str();
      },
      out, [](const std::string& bytes) { Database().Parse(bytes, "crafted.ldb"); });
  const MapRecord map;
  AddLists(
      map, "map", size,
      [&filler](const Bytes& chunk) {
        return Bytes().str(std::string(kMapFileHeader)).raw(chunk.str()).raw(filler(chunk).str()).end().str();
      },
      out, [](const std::string& bytes) { MapRecord().ReadFile(bytes, "crafted.lmu"); });
  // The map tree is a list at the top of its file.
  out.push_back({"map tree", Bytes().str(std::string(kMapFileHeader)).raw(EmptyList(size).str()).str(),
                 [](const std::string& bytes) { MapTree().ReadFile(bytes, "crafted.lmt"); }});
  return out;
}

}  // namespace veskan::crafted
