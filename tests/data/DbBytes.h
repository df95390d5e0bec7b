#pragma once
// A small byte builder for hand-made chunk data in tests. It encodes numbers itself, so that
// fixtures do not depend on the code they test.
#include <cstdint>
#include <initializer_list>
#include <string>

namespace veskan {

class Bytes {
 public:
  Bytes() = default;
  Bytes(std::initializer_list<int> bytes) { raw(bytes); }

  // A number in 7-bit groups, most significant first.
  Bytes& packed(uint32_t v) {
    char groups[5];
    int n = 0;
    do {
      groups[n++] = static_cast<char>(v & 0x7F);
      v >>= 7;
    } while (v);
    for (int i = n - 1; i >= 0; --i) s_.push_back(static_cast<char>(groups[i] | (i ? 0x80 : 0)));
    return *this;
  }
  Bytes& id(uint32_t v) { return packed(v); }
  Bytes& count(uint32_t v) { return packed(v); }
  Bytes& raw(std::initializer_list<int> bytes) {
    for (int b : bytes) s_.push_back(static_cast<char>(b));
    return *this;
  }
  Bytes& raw(const std::string& bytes) {
    s_ += bytes;
    return *this;
  }
  Bytes& le16(int v) { return raw({v & 0xFF, (v >> 8) & 0xFF}); }
  Bytes& le32(int64_t v) {
    return raw({int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF), int((v >> 24) & 0xFF)});
  }
  // A length-prefixed run of bytes: a chunk payload or a string.
  Bytes& sub(const Bytes& b) { return packed(static_cast<uint32_t>(b.s_.size())).raw(b.s_); }
  Bytes& str(const std::string& b) { return packed(static_cast<uint32_t>(b.size())).raw(b); }
  Bytes& chunk(uint32_t chunkId, std::initializer_list<int> payload) {
    return id(chunkId).sub(Bytes(payload));
  }
  Bytes& chunk(uint32_t chunkId, const std::string& payload) { return id(chunkId).str(payload); }
  Bytes& chunk(uint32_t chunkId, const Bytes& payload) { return id(chunkId).sub(payload); }
  // An integer chunk: id, length, value.
  Bytes& integer(uint32_t chunkId, uint32_t v) { return id(chunkId).sub(Bytes().packed(v)); }
  Bytes& end() { return raw({0}); }

  const std::string& str() const { return s_; }
  size_t size() const { return s_.size(); }

 private:
  std::string s_;
};

}  // namespace veskan
