/*
 * Parses the text form of a data file into a tree of records. ParseText makes one TextParser; its
 * File method reads the header, creates the root record of the named kind and passes it to Body,
 * after which Body and Value call each other down through nested lists and records. Values are
 * stored in place, through the binding that a record's Describe fills in for a field. The
 * position, line number, exact flag and codec are shared by all the methods, so the header has to
 * be finished before a body is read. Malformed input leaves through Fail as a ReadError with file
 * name and line.
 */
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>

#include "base/Errors.h"
#include "data/TextForm.h"

namespace veskan {

namespace {

// Field names of a record class, with the ids they stand for (read-only ids included).
const std::unordered_map<std::string, uint32_t>& FieldNames(const CatalogBaseItem& record) {
  // The table for a class is built from the first record seen and reused for later ones, so names
  // and ids must not differ between records of one class. Elements of an unordered_map stay in
  // place when it grows, so the reference a Body holds survives nested Bodies that add other
  // classes.
  static std::unordered_map<std::type_index, std::unordered_map<std::string, uint32_t>> cache;
  auto [it, fresh] = cache.try_emplace(std::type_index(typeid(record)));
  if (fresh) {
    CatalogVarData d;
    // Ids outside 1 to 999 get no name here and can be written just in the @ form. If two ids
    // share a name, emplace keeps the lower one.
    for (uint32_t id = 1; id <= 999; ++id)
      if (record.Describe(id, d, true) && *d.Name) it->second.emplace(d.Name, id);
  }
  return it->second;
}

class TextParser {
 public:
  TextParser(std::string_view text, std::string fileName) : text_(text), fileName_(std::move(fileName)) {}

  BuiltFile File(const std::string& encodingOverride) {
    SkipSpace();
    if (Word() != "veskan-text") Fail("the text does not start with \"veskan-text 1\"");
    if (Number() != 1) Fail("unknown text form version");
    // These hold when the header has no such line. An empty kind name still goes through the
    // lookup below.
    std::string kindName, encoding = "CP932";
    for (;;) {
      SkipSpace();
      // The header has no end mark: it stops at the first word that is no directive. That word is
      // already consumed by then, so position and line are put back and Body reads it again as a
      // field name.
      size_t save = pos_, saveLine = line_;
      if (!std::isalpha(static_cast<unsigned char>(Peek()))) break;
      std::string w = Word();
      SkipInlineSpace();
      // The test for '=' lets a root field share a directive's name: "kind Map" is a header line,
      // while "kind = 3" ends the header.
      bool directive = (w == "kind" || w == "encoding" || w == "exact") && Peek() != '=';
      if (!directive) {
        pos_ = save;
        line_ = saveLine;
        break;
      }
      if (w == "kind") kindName = Word();
      if (w == "encoding") encoding = Word();
      if (w == "exact") exact_ = true;
    }
    if (!encodingOverride.empty()) encoding = encodingOverride;
    BuiltFile built;
    built.Kind = FindDataFileKind(kindName);
    if (!built.Kind) Fail("unknown file kind \"" + kindName + "\"");
    // Has to exist before Body runs, because String uses it without a check.
    codec_ = std::make_unique<TextCodec>(encoding);
    built.Root = built.Kind->Create();
    Body(*built.Root, false);
    return built;
  }

 private:
  // ---- characters ----
  bool AtEnd() const { return pos_ >= text_.size(); }
  // Gives '\0' at the end, so callers can compare without a bounds test. A NUL inside the text
  // looks the same, which is why loops also ask AtEnd.
  char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
  // Line counting happens here alone. Code that moves pos_ directly must never step over a
  // newline, or later error messages name the wrong line.
  char Next() {
    if (AtEnd()) Fail("unexpected end of text");
    char c = text_[pos_++];
    if (c == '\n') ++line_;
    return c;
  }
  void SkipInlineSpace() {
    while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\r')) ++pos_;
  }
  // Also skips comments, which run from '#' to the end of the line. It loops because more space or
  // another comment can follow.
  void SkipSpace() {
    for (;;) {
      while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\r' || Peek() == '\n')) Next();
      if (Peek() != '#') return;
      while (!AtEnd() && Peek() != '\n') ++pos_;
    }
  }
  void Expect(char c) {
    SkipSpace();
    if (AtEnd() || Peek() != c) Fail(std::string("expected '") + c + "'");
    Next();
  }
  [[noreturn]] void Fail(const std::string& what) const {
    throw ReadError(fileName_ + ":" + std::to_string(line_) + ": " + what);
  }

  // ---- tokens ----
  std::string Word() {
    SkipSpace();
    size_t start = pos_;
    while (!AtEnd() && (std::isalnum(static_cast<unsigned char>(Peek())) || Peek() == '_' || Peek() == '-'))
      ++pos_;
    if (start == pos_) Fail("expected a name");
    return std::string(text_.substr(start, pos_ - start));
  }
  // Takes letters too, so that 0x3FF0000000000000 or 1e+5 is one token and "12abc" is refused as a
  // whole instead of being split into 12 and a name. Number and Real do the checking.
  std::string NumberToken() {
    SkipSpace();
    size_t start = pos_;
    if (Peek() == '-' || Peek() == '+') ++pos_;
    while (!AtEnd() &&
           (std::isalnum(static_cast<unsigned char>(Peek())) || Peek() == '.' ||
            ((Peek() == '-' || Peek() == '+') && (text_[pos_ - 1] == 'e' || text_[pos_ - 1] == 'E'))))
      ++pos_;
    if (start == pos_) Fail("expected a number");
    return std::string(text_.substr(start, pos_ - start));
  }
  // Accepts -2147483648 to 4294967295, so a 32-bit value can be written signed or unsigned: after
  // the callers' casts, -1 and 4294967295 are the same bits. Digits are decimal even with a
  // leading zero.
  int64_t Number() {
    std::string t = NumberToken();
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(t.c_str(), &end, 10);
    if (errno || *end || v < INT32_MIN || v > UINT32_MAX) Fail("bad number \"" + t + "\"");
    return v;
  }
  double Real() {
    std::string t = NumberToken();
    char* end = nullptr;
    // A hex token is the bit pattern of the double, not its value: 0x3FF0000000000000 is 1.0. It
    // carries infinities and NaN payloads that decimal digits would lose.
    if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
      errno = 0;
      uint64_t bits = std::strtoull(t.c_str() + 2, &end, 16);
      if (errno || *end) Fail("bad real \"" + t + "\"");
      double v;
      std::memcpy(&v, &bits, 8);
      return v;
    }
    double v = std::strtod(t.c_str(), &end);
    if (*end) Fail("bad real \"" + t + "\"");
    return v;
  }
  static int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }
  // Space is allowed between bytes but not inside a pair: <41 0A> is two bytes, <4 1> fails. An
  // empty <> gives an empty string.
  std::string HexBytes() {
    Expect('<');
    std::string out;
    for (;;) {
      SkipSpace();
      if (Peek() == '>') {
        Next();
        return out;
      }
      int hi = HexDigit(Next());
      int lo = HexDigit(Next());
      if (hi < 0 || lo < 0) Fail("bad hex byte");
      out.push_back(static_cast<char>(hi * 16 + lo));
    }
  }
  // A quoted text: UTF-8 encoded into the game's code page, escapes taken as raw bytes.
  std::string String() {
    Expect('"');
    std::string out, plain;
    // Encodes the characters gathered so far and appends them. Whole runs are encoded, so a
    // multi-byte UTF-8 character is never cut.
    auto flush = [&] {
      if (plain.empty()) return;
      std::string encoded;
      if (!codec_->FromUtf8(plain, encoded))
        Fail("text has a character the code page " + codec_->CodePage() + " lacks");
      out += encoded;
      plain.clear();
    };
    for (;;) {
      char c = Next();
      if (c == '"') break;
      if (c != '\\') {
        plain.push_back(c);
        continue;
      }
      char e = Next();
      switch (e) {
        case 'n':
          plain.push_back('\n');
          break;
        case 'r':
          plain.push_back('\r');
          break;
        case 't':
          plain.push_back('\t');
          break;
        case '"':
          plain.push_back('"');
          break;
        case '\\':
          plain.push_back('\\');
          break;
        case 'x': {
          int hi = HexDigit(Next()), lo = HexDigit(Next());
          if (hi < 0 || lo < 0) Fail("bad \\x escape");
          // Text before the escape has to go out first to keep the order. In A\x82B, A is encoded
          // here, 0x82 is appended as it is, and B waits for the next flush.
          flush();
          out.push_back(static_cast<char>(hi * 16 + lo));
          break;
        }
        default:
          Fail(std::string("unknown escape \\") + e);
      }
    }
    flush();
    return out;
  }

  // ---- structure ----
  // A command list or move route written by hand states no size of its own: the size chunk
  // is the byte length of the list as the text gives it.
  template <class Names>
  static void SizeHandWrittenList(CatalogBaseItem& record, const Names& names,
                                  const std::unordered_set<uint32_t>& listed) {
    // Applies to records that have both fields, and when the text gave the list itself. A
    // command_size written in the text is overwritten.
    const auto size = names.find("command_size"), data = names.find("command_data");
    if (size == names.end() || data == names.end() || !listed.count(data->second)) return;
    CatalogVarData d;
    if (!record.Describe(data->second, d) || d.Kind != BindKind::BindBuffer || !d.BufferBytes) return;
    // Measured now, because d is about to be refilled for the size field.
    const size_t bytes = d.BufferBytes(d.Target).size();
    d.Clear();
    if (!record.Describe(size->second, d, true) || d.Kind != BindKind::BindInteger) return;
    d.SetInteger(static_cast<int32_t>(bytes));
  }

  // Reads fields until '}' when closing is true, or until the end of the text for the root, where
  // a stray '}' fails as a missing name.
  void Body(CatalogBaseItem& record, bool closing) {
    const auto& names = FieldNames(record);
    std::vector<ChunkTrace> trace;
    std::unordered_set<uint32_t> listed;
    CatalogVarData d;
    for (;;) {
      SkipSpace();
      if (AtEnd()) {
        if (closing) Fail("missing '}'");
        break;
      }
      if (closing && Peek() == '}') {
        Next();
        break;
      }
      ChunkTrace t;
      if (Peek() == '@') {
        Next();
        int64_t id = Number();
        // 0 too: the outer level of a database has no end marker, so 0 is an id there.
        if (id < 0) Fail("chunk id must not be negative");
        Expect('=');
        t.Id = static_cast<uint32_t>(id);
        t.How = ChunkTrace::Raw;
        t.Bytes = HexBytes();
        // Raw bytes live in the trace alone, and without "exact" the trace is dropped, so
        // accepting them would lose data silently.
        if (!exact_) Fail("@ chunks keep bytes of a file and need \"exact\" in the header");
        trace.push_back(std::move(t));
        continue;
      }
      std::string name = Word();
      auto it = names.find(name);
      if (it == names.end()) Fail("unknown field \"" + name + "\"");
      t.Id = it->second;
      if (!listed.insert(t.Id).second) Fail("field \"" + name + "\" given twice");
      // Binds d to this record's field, so Value writes straight into the record.
      record.Describe(t.Id, d, true);
      Expect('=');
      Value(d);
      SkipInlineSpace();
      // Looks ahead on the same line for "kept <bytes>". Any other word is the next field and is
      // given back. Restoring pos_ is enough, since no newline can be crossed here.
      size_t save = pos_;
      if (std::isalpha(static_cast<unsigned char>(Peek())) && Word() == "kept") {
        t.How = ChunkTrace::Kept;
        t.Bytes = HexBytes();
        // Encoded after Value has stored the field, so Canonical matches the value in the text
        // while Bytes holds what followed "kept".
        t.Canonical = d.EncodedPayload();
      } else {
        pos_ = save;
      }
      trace.push_back(std::move(t));
    }
    if (!exact_) {
      record.ClearTrace();
      SizeHandWrittenList(record, names, listed);
      return;
    }
    // Chunks the text leaves out were absent from the file, even where the plain rules would
    // write them.
    for (uint32_t id : record.BoundIds()) {
      // Fields that would be omitted anyway need no entry. The remaining ones are marked Absent,
      // together with the payload their present value would give.
      if (listed.count(id) || !record.Describe(id, d) || d.IsOmittedByDefault()) continue;
      ChunkTrace t;
      t.Id = id;
      t.How = ChunkTrace::Absent;
      t.Canonical = d.EncodedPayload();
      trace.push_back(std::move(t));
    }
    record.SetTrace(std::move(trace));
  }

  void Value(const CatalogVarData& d) {
    switch (d.Kind) {
      case BindKind::BindInteger: {
        int64_t v = Number();
        d.SetInteger(static_cast<int32_t>(v));
        // Fields under four bytes are read back, since a number too large for them returns
        // changed. Four-byte fields skip this, so that 4294967295 can stand for -1.
        if (d.ElementSize < 4 && d.GetInteger() != v)
          Fail("value " + std::to_string(v) + " does not fit the field");
        break;
      }
      case BindKind::BindBoolean: {
        std::string w = Word();
        if (w != "true" && w != "false") Fail("expected true or false");
        d.BooleanTarget() = w == "true";
        break;
      }
      case BindKind::BindReal:
        d.RealTarget() = Real();
        break;
      case BindKind::BindString:
        d.StringTarget() = String();
        break;
      case BindKind::BindBlock: {
        SkipSpace();
        // A block of one value may be bare or in brackets; a longer one needs brackets. With Size
        // 8 and ElementSize 2, [1 2 3] yields 6 bytes and fails as 3 values instead of 4. That
        // check also keeps the copy within the target.
        std::string bytes = Peek() == '[' || d.Size != d.ElementSize ? Elements(d) : Element(d);
        if (bytes.size() != d.Size)
          Fail("expected " + std::to_string(d.Size / d.ElementSize) + " values, got " +
               std::to_string(bytes.size() / d.ElementSize));
        std::memcpy(d.Target, bytes.data(), d.Size);
        break;
      }
      case BindKind::BindBuffer: {
        SkipSpace();
        if (Peek() == '[') {
          d.BufferAssign(d.Target, Elements(d));
          break;
        }
        std::string form = Word();
        // The word must agree with the field's own form, so "moves" is refused for an event list.
        // A plain [ ] list is accepted for both.
        if (form == "events" && d.Form == BufferForm::EventCommands)
          d.BufferAssign(d.Target, EventLines());
        else if (form == "moves" && d.Form == BufferForm::MoveCommands)
          d.BufferAssign(d.Target, MoveLines());
        else
          Fail("expected [ values ]");
        break;
      }
      case BindKind::BindList: {
        CatalogBase& list = d.ListTarget();
        // The text replaces the list: items present before are dropped, not merged.
        list.Clear();
        Expect('{');
        std::unordered_set<int64_t> seen;
        for (;;) {
          SkipSpace();
          if (Peek() == '}') {
            Next();
            break;
          }
          if (Word() != "item") Fail("expected \"item ID {\"");
          int64_t id = Number();
          if (!seen.insert(id).second) Fail("item " + std::to_string(id) + " given twice");
          Expect('{');
          Body(list.BaseFindOrCreate(static_cast<int32_t>(id)), true);
        }
        break;
      }
      case BindKind::BindRecord:
        // Fields the text does not mention keep the state that Reset gives them.
        d.RecordTarget().Reset();
        Expect('{');
        Body(d.RecordTarget(), true);
        break;
      case BindKind::BindNone:
        break;
    }
  }

  // One value stored little-endian at the field's element width.
  std::string Element(const CatalogVarData& d) {
    int64_t v = Number();
    // The range follows from width and sign: one byte takes -128 to 127 signed, or 0 to 255
    // unsigned. The shifts are done in 64 bits because four unsigned bytes need 1 << 32.
    int64_t lo = d.ElementSigned ? -(int64_t{1} << (8 * d.ElementSize - 1)) : 0;
    int64_t hi = d.ElementSigned ? (int64_t{1} << (8 * d.ElementSize - 1)) - 1
                                 : (int64_t{1} << (8 * d.ElementSize)) - 1;
    if (v < lo || v > hi)
      Fail("value " + std::to_string(v) + " does not fit " + std::to_string(d.ElementSize) + " bytes");
    std::string out;
    // Low byte first: 258 in two bytes becomes 02 01.
    for (int i = 0; i < d.ElementSize; ++i)
      out.push_back(static_cast<char>((static_cast<uint64_t>(v) >> (8 * i)) & 0xFF));
    return out;
  }

  // Values in [ ].
  std::string Elements(const CatalogVarData& d) {
    Expect('[');
    std::string out;
    for (;;) {
      SkipSpace();
      if (Peek() == ']') {
        Next();
        return out;
      }
      out += Element(d);
    }
  }

  // Stays on the line on purpose. Parameters have no written count, and the next command also
  // starts with a number, so the newline is what separates them.
  bool MoreOnLine() {
    SkipInlineSpace();
    char c = Peek();
    return c == '-' || c == '+' || std::isdigit(static_cast<unsigned char>(c));
  }

  std::string EventLines() {
    Expect('{');
    CatalogWriter w;
    for (;;) {
      SkipSpace();
      if (Peek() == '}') {
        Next();
        return std::move(w.Bytes());
      }
      w.WritePackedInt(static_cast<uint32_t>(Number()));
      Expect('@');
      w.WritePackedInt(static_cast<uint32_t>(Number()));
      w.WritePackedString(String());
      // Collected first because their count is stored ahead of them: 10 @1 "Hi" 3 4 is written as
      // 10, 1, Hi, 2, 3, 4.
      std::vector<uint32_t> params;
      while (MoreOnLine()) params.push_back(static_cast<uint32_t>(Number()));
      w.WritePackedInt(static_cast<uint32_t>(params.size()));
      for (uint32_t p : params) w.WritePackedInt(p);
    }
  }

  std::string MoveLines() {
    Expect('{');
    CatalogWriter w;
    for (;;) {
      SkipSpace();
      if (Peek() == '}') {
        Next();
        return std::move(w.Bytes());
      }
      int64_t code = Number();
      w.WritePackedInt(static_cast<uint32_t>(code));
      // The code alone decides which operands follow, and no count is stored. These cases must
      // stay in step with MoveCommandsToText, or written routes can't be read back.
      if (code == 32 || code == 33) {
        w.WritePackedInt(static_cast<uint32_t>(Number()));
      } else if (code == 34) {
        w.WritePackedString(String());
        w.WritePackedInt(static_cast<uint32_t>(Number()));
      } else if (code == 35) {
        w.WritePackedString(String());
        for (int i = 0; i < 3; ++i) w.WritePackedInt(static_cast<uint32_t>(Number()));
      }
    }
  }

  // A view, not a copy: the caller's text must outlive the parser.
  std::string_view text_;
  std::string fileName_;
  size_t pos_ = 0;
  size_t line_ = 1;
  bool exact_ = false;
  std::unique_ptr<TextCodec> codec_;
};

}  // namespace

BuiltFile ParseText(std::string_view text, const std::string& fileName, const std::string& encodingOverride) {
  TextParser parser(text, fileName);
  return parser.File(encodingOverride);
}

}  // namespace veskan
