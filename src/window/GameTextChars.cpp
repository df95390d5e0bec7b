/*
 * Walks text from its start in steps of CharBytes, which the cutting and splitting methods share.
 * The walk can't begin in the middle, since a second byte may look like a letter or a lead byte.
 * The views returned point into the caller's text, which must outlive them.
 */
#include "window/GameTextChars.h"

#include <cctype>

#include "base/AsciiText.h"
#include "base/TextCodec.h"

namespace veskan {
namespace {

bool IsGlyphLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '$'; }

}  // namespace

GameTextChars::GameTextChars(std::string_view codePage) {
  const std::string p = AsciiUpper(codePage);
  // A name found in neither list leaves both flags false, and all bytes but "$" codes count
  // singly.
  shiftJis_ = p == "CP932" || p == "SHIFT_JIS" || p == "SJIS";
  doubleByte_ = shiftJis_ || p == "CP936" || p == "GBK" || p == "CP949" || p == "CP950" || p == "BIG5";
}

bool GameTextChars::IsLeadByte(unsigned char c) const {
  if (!doubleByte_) return false;
  return shiftJis_ ? IsSjisLeadByte(c) : c >= 0x81 && c <= 0xFE;
}

size_t GameTextChars::CharBytes(std::string_view text, size_t pos) const {
  if (pos >= text.size()) return 0;
  const unsigned char c = static_cast<unsigned char>(text[pos]);
  const bool hasNext = pos + 1 < text.size();
  // "$A" and "$$" are one character of 2 bytes; in "$5" the "$" stands alone.
  if (c == '$' && hasNext && IsGlyphLetter(static_cast<unsigned char>(text[pos + 1]))) return 2;
  if (IsLeadByte(c) && hasNext) return 2;
  return 1;
}

std::string_view GameTextChars::Cut(std::string_view text, size_t maxBytes) const {
  size_t end = 0;
  while (end < text.size()) {
    const size_t n = CharBytes(text, end);
    // With a limit of 3, "AB$A" is cut to "AB", since 2 + 2 exceeds 3.
    if (end + n > maxBytes) break;
    end += n;
  }
  return text.substr(0, end);
}

std::string_view GameTextChars::DropLast(std::string_view text) const {
  size_t last = 0;
  for (size_t pos = 0; pos < text.size(); pos += CharBytes(text, pos)) last = pos;
  return text.substr(0, last);
}

std::vector<std::string_view> GameTextChars::Split(std::string_view text) const {
  std::vector<std::string_view> chars;
  for (size_t pos = 0; pos < text.size();) {
    const size_t n = CharBytes(text, pos);
    chars.push_back(text.substr(pos, n));
    pos += n;
  }
  return chars;
}

}  // namespace veskan
