#pragma once
// Bytes written by hand for the event and map tests, independently of the code under test.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace veskan::test {

struct HandBytes {
  std::string s;
  HandBytes& raw(std::initializer_list<int> bs) {
    for (int b : bs) s.push_back(static_cast<char>(b));
    return *this;
  }
  HandBytes& num(uint32_t v) {  // 7-bit groups, most significant first
    std::vector<uint8_t> groups;
    do {
      groups.push_back(v & 0x7F);
      v >>= 7;
    } while (v);
    for (size_t i = groups.size(); i-- > 0;) s.push_back(static_cast<char>(groups[i] | (i ? 0x80 : 0)));
    return *this;
  }
  HandBytes& str(std::string_view t) {
    num(static_cast<uint32_t>(t.size()));
    s += t;
    return *this;
  }
  HandBytes& add(const HandBytes& b) {
    s += b.s;
    return *this;
  }
  HandBytes& chunk(uint32_t id, const HandBytes& payload) {
    num(id);
    return str(payload.s);
  }
  HandBytes& integer(uint32_t id, uint32_t v) { return chunk(id, HandBytes().num(v)); }
  HandBytes& byte(uint32_t id, uint8_t v) { return chunk(id, HandBytes().raw({v})); }
  // 16-bit tile ids, little-endian.
  HandBytes& cells(const std::vector<uint16_t>& v) {
    for (uint16_t c : v) raw({c & 0xFF, c >> 8});
    return *this;
  }
  HandBytes& end() { return raw({0}); }
  // One event command: code, indent, text, parameter count, parameters.
  HandBytes& cmd(uint32_t code, uint32_t indent, std::string_view text, std::vector<uint32_t> params) {
    num(code).num(indent).str(text).num(static_cast<uint32_t>(params.size()));
    for (uint32_t p : params) num(p);
    return *this;
  }
};

}  // namespace veskan::test
