/*
 * Appends bytes, packed integers and raw byte runs to one owned string; each call continues where
 * the last one ended, so the order of calls is the layout.
 */
#pragma once
// Writing the chunk format: bytes appended to one string.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/PackedInt.h"

namespace veskan {

class CatalogWriter {
 public:
  void WriteByte(uint8_t b) { out_.push_back(static_cast<char>(b)); }
  void WritePackedInt(uint32_t value) { AppendPackedInt(out_, value); }
  // No length goes in front, unlike WritePackedString.
  void WriteBytes(std::string_view bytes) { out_.append(bytes); }
  void WritePackedString(std::string_view bytes);
  const std::string& Bytes() const { return out_; }
  std::string& Bytes() { return out_; }
  size_t Size() const { return out_.size(); }

 private:
  std::string out_;
};

}  // namespace veskan
