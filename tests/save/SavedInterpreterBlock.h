#pragma once
// A saved main interpreter (block 113) made by hand, for the tests of damaged saves.
#include <cstdint>
#include <string>
#include <string_view>

#include "data/Catalog.h"

namespace veskan::test {

// `frames` frames of two commands each (a code 10 at `indent`, then the end), at `pc`, with
// `branchSize` bytes of branch results.
inline std::string SavedInterpreterBlock(int32_t pc, int32_t branchSize, uint32_t indent, uint32_t frames) {
  CatalogWriter commands;
  for (uint32_t code : {10u, 0u}) {
    commands.WritePackedInt(code);
    commands.WritePackedInt(code ? indent : 0);
    commands.WritePackedInt(0);
    commands.WritePackedInt(0);
  }
  CatalogWriter frame;
  auto chunk = [](CatalogWriter& w, uint32_t id, std::string_view payload) {
    w.WritePackedInt(id);
    w.WritePackedInt(static_cast<uint32_t>(payload.size()));
    w.WriteBytes(payload);
  };
  auto number = [](int32_t v) {
    std::string s;
    AppendPackedInt(s, static_cast<uint32_t>(v));
    return s;
  };
  chunk(frame, 1, number(static_cast<int32_t>(commands.Size())));
  chunk(frame, 2, commands.Bytes());
  chunk(frame, 11, number(pc));
  chunk(frame, 21, number(branchSize));
  frame.WriteByte(0);
  CatalogWriter list;
  list.WritePackedInt(frames);
  for (uint32_t i = 1; i <= frames; ++i) {
    list.WritePackedInt(i);
    list.WriteBytes(frame.Bytes());
  }
  CatalogWriter record;
  chunk(record, 1, list.Bytes());
  record.WriteByte(0);
  return record.Bytes();
}

}  // namespace veskan::test
