/*
 * Converts text between a game's code page and UTF-8 with iconv, and reads or appends single UTF-8
 * characters by hand. TextCodec goes through Convert, which takes a shared converter from
 * ConverterFor; the map's lock covers the lookup, and the converter's own lock covers the
 * conversion. The choice of a code page is left to the page scores.
 */
#include "base/TextCodec.h"

#include <errno.h>
#include <iconv.h>

#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <utility>

#include "base/CodePageScore.h"

namespace veskan {
namespace {

// Opening a converter loads the system's conversion module: each pair of code pages is opened
// once for the whole run and kept, locked while it converts, since text is decoded on workers too.
class OpenConverter {
 public:
  OpenConverter(const std::string& to, const std::string& from) : cd_(iconv_open(to.c_str(), from.c_str())) {
    if (cd_ == reinterpret_cast<iconv_t>(-1))
      throw std::runtime_error("unknown code page " + from + " / " + to);
  }
  ~OpenConverter() { iconv_close(cd_); }
  OpenConverter(const OpenConverter&) = delete;
  OpenConverter& operator=(const OpenConverter&) = delete;

  // False when some input did not convert. Invalid bytes are replaced and skipped.
  bool Convert(std::string_view in, std::string& out, std::string_view replacement) {
    std::lock_guard lock(mutex_);
    // Returns the shared descriptor to its initial shift state, whatever the text before left
    // behind.
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    bool clean = true;
    out.clear();
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char buffer[1024];
    while (srcLeft > 0) {
      char* dst = buffer;
      size_t dstLeft = sizeof buffer;
      size_t r = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
      // Kept even when iconv fails: the characters before the bad byte have already been written
      // to the buffer.
      out.append(buffer, sizeof buffer - dstLeft);
      if (r == static_cast<size_t>(-1)) {
        // The 1024-byte buffer is merely full; src and srcLeft have moved on, so the next round
        // continues from there.
        if (errno == E2BIG) continue;
        clean = false;
        out.append(replacement);
        // EILSEQ or a cut-off EINVAL: skip one byte and go on. Some code pages report a
        // failure having taken the whole input: then nothing is left to skip.
        if (srcLeft > 0) {
          ++src;
          --srcLeft;
        }
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
      }
    }
    // A stateful target (an escape-sequence page) closes its last shift.
    char* dst = buffer;
    size_t dstLeft = sizeof buffer;
    iconv(cd_, nullptr, nullptr, &dst, &dstLeft);
    out.append(buffer, sizeof buffer - dstLeft);
    return clean;
  }

 private:
  iconv_t cd_;
  std::mutex mutex_;
};

// The reference stays valid after the lock is gone, because an opened converter is never removed
// from the map and its unique_ptr keeps its address fixed.
OpenConverter& ConverterFor(const std::string& to, const std::string& from) {
  static std::mutex mutex;
  static std::map<std::pair<std::string, std::string>, std::unique_ptr<OpenConverter>> open;
  std::lock_guard lock(mutex);
  std::unique_ptr<OpenConverter>& slot = open[{to, from}];
  if (!slot) {
    try {
      slot = std::make_unique<OpenConverter>(to, from);
    } catch (...) {
      // Leaves no empty entry behind for a pair that cannot be opened; a later call tries it
      // again.
      open.erase({to, from});
      throw;
    }
  }
  return *slot;
}

bool Convert(const std::string& to, const std::string& from, std::string_view in, std::string& out,
             std::string_view replacement) {
  return ConverterFor(to, from).Convert(in, out, replacement);
}

}  // namespace

TextCodec::TextCodec(std::string codePage) : codePage_(std::move(codePage)) {}

std::string TextCodec::ToUtf8(std::string_view raw, bool* ok) const {
  bool ascii = true;
  // Pure ASCII comes back byte for byte without iconv, so an unknown code page throws only at the
  // first text with a higher byte.
  for (unsigned char c : raw) ascii = ascii && c < 0x80;
  if (ascii) {
    if (ok) *ok = true;
    return std::string(raw);
  }
  std::string out;
  bool clean = Convert("UTF-8", codePage_, raw, out, "\xEF\xBF\xBD");
  if (ok) *ok = clean;
  return out;
}

bool TextCodec::FromUtf8(std::string_view utf8, std::string& out) const {
  return Convert(codePage_, "UTF-8", utf8, out, "?");
}

bool TextCodec::DecodesAll(const std::vector<std::string>& raws) const {
  for (const std::string& s : raws) {
    bool ok = true;
    ToUtf8(s, &ok);
    if (!ok) return false;
  }
  return true;
}

const std::vector<std::string>& TextCodec::CandidateCodePages() { return ScoredCodePages(); }

std::string TextCodec::Detect(const std::vector<std::string>& raws) {
  return ScoreCodePages(raws).front().CodePage;
}

// `pos` must be below s.size() on entry, and at least one byte is consumed, so a loop over the
// text ends.
char32_t NextUtf8(std::string_view s, size_t& pos) {
  unsigned char c = static_cast<unsigned char>(s[pos++]);
  if (c < 0x80) return c;
  // The lead byte tells how many bytes follow; a stray 0x80 to 0xBF gives -1 and is replaced
  // alone.
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
  if (extra < 0) return 0xFFFD;
  // Keeps the lead byte's payload bits: E3 81 82 starts with 3, becomes 0xC1 and ends as U+3042.
  char32_t v = c & (0x3F >> extra);
  for (int i = 0; i < extra; ++i) {
    // `pos` stays on the byte that does not fit, so the next call starts with it.
    if (pos >= s.size() || (static_cast<unsigned char>(s[pos]) & 0xC0) != 0x80) return 0xFFFD;
    v = (v << 6) | (static_cast<unsigned char>(s[pos++]) & 0x3F);
  }
  return v;
}

// The reverse of NextUtf8: U+00E9 takes the second branch and becomes C3 A9.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace veskan
