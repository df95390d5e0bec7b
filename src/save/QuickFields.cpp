/*
 * Moves single fields to or from a byte block, the direction being fixed at construction: with a
 * reader it reads, without one it writes. Numbers go through Unsigned and byte runs through Raw,
 * so a caller's one sequence of calls serves both ways and must be the same in both.
 */
#include "save/QuickFields.h"

#include <cstring>

#include "base/Errors.h"

namespace veskan {

QuickFields::QuickFields() = default;

QuickFields::QuickFields(std::string_view bytes, const std::string& fileName, uint64_t offset)
    : reader_(std::make_unique<CatalogReader>(bytes, fileName, offset)) {}

void QuickFields::Unsigned(uint32_t& v) {
  if (reader_)
    v = reader_->ReadPackedInt();
  else
    writer_.WritePackedInt(v);
}

void QuickFields::Int(int32_t& v) {
  // Zig-zag, so that small negative values (-1 for "none") stay one byte.
  uint32_t u = (static_cast<uint32_t>(v) << 1) ^ static_cast<uint32_t>(v >> 31);
  Unsigned(u);
  // Undoes the zig-zag: -1 is stored as 1, 1 as 2 and -2 as 3; from 3, 1 with all bits flipped
  // gives -2 again.
  if (reader_) v = static_cast<int32_t>((u >> 1) ^ (0u - (u & 1)));
}

void QuickFields::Wide(uint64_t& v) {
  uint32_t low = static_cast<uint32_t>(v), high = static_cast<uint32_t>(v >> 32);
  Unsigned(low);
  Unsigned(high);
  if (reader_) v = (static_cast<uint64_t>(high) << 32) | low;
}

void QuickFields::Bool(bool& v) {
  uint32_t u = v ? 1 : 0;
  Unsigned(u);
  if (reader_) {
    if (u > 1) reader_->Fail("a flag that is neither 0 nor 1");
    v = u == 1;
  }
}

void QuickFields::Real(double& v) {
  uint8_t bytes[sizeof(double)];
  std::memcpy(bytes, &v, sizeof v);
  Raw(bytes, sizeof bytes);
  if (reader_) std::memcpy(&v, bytes, sizeof v);
}

void QuickFields::Text(std::string& v) {
  if (reader_)
    v = reader_->ReadPackedString();
  else
    writer_.WritePackedString(v);
}

// When reading, the count is checked before it reaches the caller, who can then resize by it.
void QuickFields::Count(size_t& n, size_t minBytes) {
  uint32_t u = static_cast<uint32_t>(n);
  Unsigned(u);
  if (reader_) {
    reader_->CheckCount(u, minBytes, "a list");
    n = u;
  }
}

void QuickFields::Need(uint64_t n, std::string_view what) {
  if (reader_) reader_->CheckCount(n, 1, what);
}

// No length is stored, so the reader must already know `n`.
void QuickFields::Raw(uint8_t* data, size_t n) {
  if (reader_) {
    std::string_view bytes = reader_->ReadBytes(n);
    std::memcpy(data, bytes.data(), n);
  } else {
    writer_.WriteBytes(std::string_view(reinterpret_cast<const char*>(data), n));
  }
}

// Throws in either direction, as callers rely on it not returning.
void QuickFields::Fail(std::string_view what) const {
  if (reader_) reader_->Fail(what);
  throw GameError(std::string(what));
}

}  // namespace veskan
