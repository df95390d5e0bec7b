/*
 * Writes a record tree as the text form that ParseText reads back. DumpText puts the header into a
 * Dumper's string, and Dumper then walks the planned chunks, with Body, Value and Nested calling
 * each other for lists and records and appending to that same string. Readable forms are used
 * where converting them back gives the same bytes. Otherwise a plainer form takes over: \x escapes
 * in strings, number lists for commands, bit patterns for reals.
 */
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "data/TextForm.h"

namespace veskan {

namespace {

void AppendHexByte(std::string& out, uint8_t b) {
  static const char kHex[] = "0123456789ABCDEF";
  out.push_back(kHex[b >> 4]);
  out.push_back(kHex[b & 15]);
}

std::string HexBytes(std::string_view bytes) {
  std::string out = "<";
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i) out.push_back(' ');
    AppendHexByte(out, static_cast<uint8_t>(bytes[i]));
  }
  out.push_back('>');
  return out;
}

// Expects c below 0x80. The escapes must stay among those the reader's String knows, since it
// fails on others.
void AppendEscapedAscii(std::string& out, unsigned char c) {
  switch (c) {
    case '"':
      out += "\\\"";
      return;
    case '\\':
      out += "\\\\";
      return;
    case '\n':
      out += "\\n";
      return;
    case '\r':
      out += "\\r";
      return;
    case '\t':
      out += "\\t";
      return;
  }
  if (c < 0x20 || c == 0x7F) {
    out += "\\x";
    AppendHexByte(out, c);
  } else {
    out.push_back(static_cast<char>(c));
  }
}

// Decoded text of `raw` when it decodes and encodes back to the same bytes.
bool DecodesExactly(std::string_view raw, const TextCodec& codec, std::string& utf8) {
  // Decoding alone is not enough: a code page can have two byte sequences for one character, and
  // the reader would then encode it to the other one. On failure utf8 may hold a partial result,
  // so callers must not use it.
  bool ok = false;
  utf8 = codec.ToUtf8(raw, &ok);
  if (!ok) return false;
  std::string back;
  return codec.FromUtf8(utf8, back) && back == raw;
}

void AppendDecoded(std::string& out, const std::string& utf8) {
  // Escape the ASCII specials; multi-byte characters pass through.
  for (unsigned char c : utf8) {
    if (c < 0x80)
      AppendEscapedAscii(out, c);
    else
      out.push_back(static_cast<char>(c));
  }
}

std::string Indent(int level) { return std::string(static_cast<size_t>(level) * 2, ' '); }

// Copies with memcpy because p may be unaligned. The byte FF gives -1 signed and 255 unsigned; a
// size other than 1 or 2 is read as four bytes.
int64_t ElementAt(const char* p, uint8_t size, bool isSigned) {
  switch (size) {
    case 1: {
      uint8_t v;
      std::memcpy(&v, p, 1);
      return isSigned ? static_cast<int8_t>(v) : v;
    }
    case 2: {
      uint16_t v;
      std::memcpy(&v, p, 2);
      return isSigned ? static_cast<int16_t>(v) : v;
    }
    default: {
      uint32_t v;
      std::memcpy(&v, p, 4);
      return isSigned ? static_cast<int32_t>(v) : static_cast<int64_t>(v);
    }
  }
}

std::string ElementList(std::string_view bytes, uint8_t size, bool isSigned, int level) {
  const size_t n = bytes.size() / size;
  std::string out = "[";
  // Up to 16 values stay on one line. Beyond that, each line takes 16: 40 values fill lines of 16,
  // 16 and 8, set two levels deeper than the field, with the bracket one level deeper.
  const bool wrap = n > 16;
  for (size_t i = 0; i < n; ++i) {
    if (wrap && i % 16 == 0) {
      out += '\n';
      out += Indent(level + 2);
    } else if (i) {
      out.push_back(' ');
    }
    out += std::to_string(ElementAt(bytes.data() + i * size, size, isSigned));
  }
  if (wrap) {
    out += '\n';
    out += Indent(level + 1);
  }
  out.push_back(']');
  return out;
}

std::string RealText(double v) {
  char buf[64];
  // 17 significant digits are enough to bring a finite double back unchanged. The check compares
  // bits, not values, since 0.0 == -0.0 would hide a lost sign.
  std::snprintf(buf, sizeof buf, "%.17g", v);
  uint64_t bits, back;
  std::memcpy(&bits, &v, 8);
  double parsed = std::strtod(buf, nullptr);
  std::memcpy(&back, &parsed, 8);
  if (std::isfinite(v) && bits == back) {
    std::string s = buf;
    // Keep a decimal mark so the value reads as a real.
    if (s.find_first_of(".eE") == std::string::npos) s += ".0";
    return s;
  }
  // Infinities and NaNs are written as their bits, which the reader's Real takes back through its
  // 0x branch.
  std::snprintf(buf, sizeof buf, "0x%016" PRIX64, bits);
  return buf;
}

class Dumper {
 public:
  explicit Dumper(const TextCodec& codec) : codec_(codec) {}

  void Body(const CatalogBaseItem& record, int level) {
    for (const auto& c : record.PlanChunks()) {
      out_ += Indent(level);
      // Stored bytes stand alone as an @ line when no field is bound, no trace entry exists or the
      // trace says Raw. In other cases the field is shown by name and its bytes follow after
      // "kept".
      const bool raw = c.RawBytes && (!c.Bound || !c.From || c.From->How == ChunkTrace::Raw);
      if (raw) {
        out_ += '@';
        out_ += std::to_string(c.Id);
        out_ += " = ";
        out_ += HexBytes(*c.RawBytes);
        out_ += '\n';
        continue;
      }
      out_ += c.Binding.Name;
      out_ += " = ";
      Value(c.Binding, level);
      if (c.RawBytes) out_ += " kept " + HexBytes(*c.RawBytes);
      out_ += "\n";
    }
  }

  // Shared with DumpText, which writes the header here before Body appends.
  std::string& Out() { return out_; }

 private:
  void Value(const CatalogVarData& d, int level) {
    switch (d.Kind) {
      case BindKind::BindInteger:
        out_ += std::to_string(d.GetInteger());
        break;
      case BindKind::BindBoolean:
        out_ += d.BooleanTarget() ? "true" : "false";
        break;
      case BindKind::BindReal:
        out_ += RealText(d.RealTarget());
        break;
      case BindKind::BindString:
        out_ += QuoteGameText(d.StringTarget(), codec_);
        break;
      case BindKind::BindBlock: {
        std::string_view bytes(static_cast<const char*>(d.Target), d.Size);
        // A block of one value (a kind, a flag byte) reads as that value.
        if (d.Size == d.ElementSize)
          out_ += std::to_string(ElementAt(bytes.data(), d.ElementSize, d.ElementSigned));
        else
          out_ += ElementList(bytes, d.ElementSize, d.ElementSigned, level);
        break;
      }
      case BindKind::BindBuffer: {
        // A command list is shown line by line if it can be rebuilt exactly. An empty or refused
        // one becomes a [ ] list, which the reader accepts for a buffer of either form.
        std::string_view bytes = d.BufferBytes(d.Target);
        std::string lines;
        const std::string inner = Indent(level + 1);
        if (!bytes.empty() && d.Form == BufferForm::EventCommands &&
            EventCommandsToText(bytes, codec_, inner, lines)) {
          out_ += "events {\n" + lines + Indent(level) + "}";
        } else if (!bytes.empty() && d.Form == BufferForm::MoveCommands &&
                   MoveCommandsToText(bytes, codec_, inner, lines)) {
          out_ += "moves {\n" + lines + Indent(level) + "}";
        } else {
          out_ += ElementList(bytes, d.ElementSize, d.ElementSigned, level);
        }
        break;
      }
      case BindKind::BindList: {
        const CatalogBase& list = d.ListTarget();
        if (list.Count() == 0) {
          out_ += "{}";
          break;
        }
        out_ += "{\n";
        for (size_t i = 0; i < list.Count(); ++i) {
          const CatalogItem* item = list.BaseItemAt(static_cast<int64_t>(i));
          out_ += Indent(level + 1) + "item " + std::to_string(item->Id);
          Nested(*item, level + 1);
          out_ += "\n";
        }
        out_ += Indent(level) + "}";
        break;
      }
      case BindKind::BindRecord:
        out_.pop_back();  // "name =" then " {" reads better than "name = {"
        Nested(d.RecordTarget(), level);
        break;
      case BindKind::BindNone:
        break;
    }
  }

  // Writes the braces around a nested record but no newline after them, which is left to the
  // caller. If Body adds nothing, the output is cut back to mark and " {}" is put there instead.
  void Nested(const CatalogBaseItem& record, int level) {
    const size_t mark = out_.size();
    out_ += " {\n";
    const size_t bodyStart = out_.size();
    Body(record, level + 1);
    if (out_.size() == bodyStart) {
      out_.resize(mark);
      out_ += " {}";
      return;
    }
    out_ += Indent(level) + "}";
  }

  const TextCodec& codec_;
  std::string out_;
};

}  // namespace

// Tries three ways in turn: pure ASCII without the codec, the whole text decoded at once, then
// piece by piece, so that one bad byte does not turn all the rest into escapes.
std::string QuoteGameText(std::string_view raw, const TextCodec& codec) {
  std::string out = "\"";
  bool ascii = true;
  for (unsigned char c : raw) ascii = ascii && c < 0x80;
  std::string utf8;
  if (ascii) {
    for (unsigned char c : raw) AppendEscapedAscii(out, c);
  } else if (DecodesExactly(raw, codec, utf8)) {
    AppendDecoded(out, utf8);
  } else {
    // Character by character: what decodes is shown, other bytes become \xHH.
    size_t i = 0;
    while (i < raw.size()) {
      unsigned char c = static_cast<unsigned char>(raw[i]);
      if (c < 0x80) {
        AppendEscapedAscii(out, c);
        ++i;
        continue;
      }
      size_t taken = 0;
      // The shortest piece that converts both ways wins. For a two-byte character and a stray
      // byte, length 1 fails, length 2 matches and i moves by 2; the stray byte then matches
      // nothing and is escaped. A second byte below 0x80 is taken along with its first, not as
      // ASCII.
      for (size_t len = 1; len <= 4 && i + len <= raw.size() && !taken; ++len)
        if (DecodesExactly(raw.substr(i, len), codec, utf8)) taken = len;
      if (taken) {
        AppendDecoded(out, utf8);
        i += taken;
      } else {
        out += "\\x";
        AppendHexByte(out, c);
        ++i;
      }
    }
  }
  out.push_back('"');
  return out;
}

bool EventCommandsToText(std::string_view bytes, const TextCodec& codec, const std::string& indent,
                         std::string& out) {
  std::string lines;
  // Repeats each read as a write. If the result differs from the input, for instance because a
  // number was packed in an unusual length, the text could not restore the bytes and is refused.
  CatalogWriter check;
  try {
    CatalogReader in(bytes, "commands");
    while (!in.AtEnd()) {
      uint32_t code = in.ReadPackedInt();
      uint32_t depth = in.ReadPackedInt();
      std::string text = in.ReadPackedString();
      uint32_t count = in.ReadPackedInt();
      in.CheckCount(count, 1, "parameter count");
      check.WritePackedInt(code);
      check.WritePackedInt(depth);
      check.WritePackedString(text);
      check.WritePackedInt(count);
      // Nesting shown as indentation, within reason.
      lines += indent + std::string(std::min<uint32_t>(depth, 16) * 2, ' ');
      // Shown signed, so FFFFFFFF prints as -1. The reader's cast to uint32_t restores the same
      // bits.
      lines += std::to_string(static_cast<int32_t>(code)) + " @" +
               std::to_string(static_cast<int32_t>(depth)) + " " + QuoteGameText(text, codec);
      for (uint32_t i = 0; i < count; ++i) {
        uint32_t p = in.ReadPackedInt();
        check.WritePackedInt(p);
        lines += ' ';
        lines += std::to_string(static_cast<int32_t>(p));
      }
      lines += "\n";
    }
  } catch (const std::exception&) {
    // The caller's out is still untouched here, because lines is moved into it after all checks
    // have passed.
    return false;
  }
  if (check.Bytes() != bytes) return false;
  out = std::move(lines);
  return true;
}

bool MoveCommandsToText(std::string_view bytes, const TextCodec& codec, const std::string& indent,
                        std::string& out) {
  std::string lines;
  CatalogWriter check;
  try {
    CatalogReader in(bytes, "route");
    while (!in.AtEnd()) {
      uint32_t code = in.ReadPackedInt();
      check.WritePackedInt(code);
      lines += indent + std::to_string(static_cast<int32_t>(code));
      auto number = [&] {
        uint32_t v = in.ReadPackedInt();
        check.WritePackedInt(v);
        lines += ' ';
        lines += std::to_string(static_cast<int32_t>(v));
      };
      auto text = [&] {
        std::string s = in.ReadPackedString();
        check.WritePackedString(s);
        lines += ' ';
        lines += QuoteGameText(s, codec);
      };
      // Operands carry no count, so this table must match MoveLines in the reader. A wrong entry
      // would shift the reading of all that follows.
      if (code == 32 || code == 33) {
        number();
      } else if (code == 34) {
        text();
        number();
      } else if (code == 35) {
        text();
        number();
        number();
        number();
      }
      lines += "\n";
    }
  } catch (const std::exception&) {
    return false;
  }
  if (check.Bytes() != bytes) return false;
  out = std::move(lines);
  return true;
}

std::string DumpText(const DataFileKind& kind, const CatalogBaseItem& root, const TextFormOptions& options) {
  // The same encoding builds the codec and goes into the header, so the reader encodes strings
  // with the code page they were decoded from.
  TextCodec codec(options.Encoding);
  Dumper dumper(codec);
  std::string& out = dumper.Out();
  out += "veskan-text 1\n";
  out += "kind " + kind.Name + "\n";
  out += "encoding " + options.Encoding + "\n";
  // Needed for the @ chunks and "kept" bytes that Body may write: without it the reader refuses
  // the former and discards the latter.
  out += "exact\n\n";
  dumper.Body(root, 0);
  return std::move(out);
}

}  // namespace veskan
