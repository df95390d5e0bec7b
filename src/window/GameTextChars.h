#pragma once
// Game text split into whole characters by the game's code page, so that a byte limit never
// cuts a two-byte character or a special-glyph code in half.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace veskan {

class GameTextChars {
 public:
  explicit GameTextChars(std::string_view codePage);

  bool DoubleByte() const { return doubleByte_; }
  bool ShiftJis() const { return shiftJis_; }
  // Bytes of the character at `pos`: 2 for a two-byte character or a "$" glyph code, 1 for any
  // other byte, a lead byte that the text cuts off included.
  size_t CharBytes(std::string_view text, size_t pos) const;
  // The longest start of `text` of at most `maxBytes` bytes that ends between characters.
  std::string_view Cut(std::string_view text, size_t maxBytes) const;
  // `text` without its last character.
  std::string_view DropLast(std::string_view text) const;
  std::vector<std::string_view> Split(std::string_view text) const;

 private:
  bool IsLeadByte(unsigned char c) const;

  bool doubleByte_ = true;
  bool shiftJis_ = true;
};

}  // namespace veskan
