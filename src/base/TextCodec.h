#pragma once
// Game text is kept as the file's raw bytes; it is decoded to UTF-8 only where it is shown or
// names a file. The code page is cp932 (Shift-JIS) unless the game says or shows otherwise.
#include <string>
#include <string_view>
#include <vector>

namespace veskan {

class TextCodec {
 public:
  explicit TextCodec(std::string codePage = "CP932");
  const std::string& CodePage() const { return codePage_; }
  // Decodes raw game bytes; bytes that do not decode become U+FFFD (ok set false).
  std::string ToUtf8(std::string_view raw, bool* ok = nullptr) const;
  // Encodes UTF-8 into the code page; false when a character has no encoding there.
  bool FromUtf8(std::string_view utf8, std::string& out) const;
  // True when every string decodes cleanly in this code page.
  bool DecodesAll(const std::vector<std::string>& raws) const;

  // The common code pages of games, in the order that breaks ties in detection.
  static const std::vector<std::string>& CandidateCodePages();
  // The candidate in which the strings read best (data/CodePageScore.h); cp932 for plain ASCII.
  static std::string Detect(const std::vector<std::string>& raws);

 private:
  std::string codePage_;
};

// Shift-JIS lead bytes: a two-byte character starts with one of these. Splitting text by
// characters must respect them (a 0x5C trail byte is not a backslash).
inline bool IsSjisLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Decodes one UTF-8 character at `pos` (advanced past it); U+FFFD on malformed bytes.
char32_t NextUtf8(std::string_view s, size_t& pos);
void AppendUtf8(std::string& out, char32_t c);

}  // namespace veskan
