/*
 * Loads a PO file into a header list and an entry list, and writes them back, through the gettext
 * PO library. Library calls that read or write a file go through Guarded, which catches fatal
 * reports by a long jump and returns null; Report keeps the first error's text per thread for the
 * exception thrown afterwards. Reading ends by converting the texts to UTF-8, so the rest of the
 * program sees one encoding. Writing goes to a temporary file that is renamed at the end.
 */
#include "data/PoFile.h"

#include <gettext-po.h>

#include <csetjmp>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "base/AsciiText.h"
#include "base/DataFile.h"
#include "base/Errors.h"
#include "base/TextCodec.h"

// The PO library loses the context string of every entry it reads, and the text of a fatal
// report when the reader jumps out of it (below); the leaks are its own and bounded by the files
// read, so the leak checker of sanitized builds is told to look away.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libgettextpo\nleak:__vasprintf_internal\n";
}
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

namespace veskan {
namespace {

// The library reports through C callbacks and a fatal report must not return: it jumps back to
// the call that started the read or write. Only C frames lie in between.
thread_local std::jmp_buf* t_escape = nullptr;
// Only the first error is kept. Read and Write clear it before their guarded call, or an old error
// would fail the new one.
thread_local std::string t_firstError;

// Warnings are dropped. A line of size_t(-1) means the library knows no line, so the message then
// names the file alone; otherwise it starts like "de.po:12: ".
void Report(int severity, po_message_t, const char* file, size_t line, size_t, int, const char* text) {
  if (severity != PO_SEVERITY_WARNING && t_firstError.empty()) {
    std::string where = file ? std::string(file) : std::string();
    if (file && line != static_cast<size_t>(-1)) where += ":" + std::to_string(line);
    t_firstError = (where.empty() ? "" : where + ": ") + (text ? text : "malformed PO file");
    while (!t_firstError.empty() && t_firstError.back() == '\n') t_firstError.pop_back();
  }
  // The jump skips destructors, so it stands outside the block above, where the local string has
  // already been destroyed.
  if (severity == PO_SEVERITY_FATAL_ERROR && t_escape) std::longjmp(*t_escape, 1);
}

// For a report about two messages, the place and text of the first are kept and the second is
// dropped.
void Report2(int severity, po_message_t m1, const char* f1, size_t l1, size_t c1, int ml1, const char* t1,
             po_message_t, const char*, size_t, size_t, int, const char*) {
  Report(severity, m1, f1, l1, c1, ml1, t1);
}

const po_xerror_handler kHandler = {Report, Report2};

// Runs one library call that may report fatally; nothing here needs unwinding.
po_file_t Guarded(po_file_t (*call)(po_file_t, const char*), po_file_t file, const char* path) {
  std::jmp_buf escape;
  t_escape = &escape;
  po_file_t result = nullptr;
  // After a fatal report setjmp returns a second time, with 1; the call never returned, so result
  // is still null.
  if (setjmp(escape) == 0) result = call(file, path);
  // The buffer dies with this function, and a later report must not jump into it.
  t_escape = nullptr;
  return result;
}

// The unused first parameter gives reading the same signature as writing, so that Guarded can run
// either.
po_file_t CallRead(po_file_t, const char* path) { return po_file_read(path, &kHandler); }
po_file_t CallWrite(po_file_t file, const char* path) { return po_file_write(file, path, &kHandler); }

struct FileFree {
  void operator()(po_file_t f) const { po_file_free(f); }
};
using FilePtr = std::unique_ptr<po_file, FileFree>;

// The library returns null for a part a message lacks, such as its context.
std::string Text(const char* s) { return s ? s : ""; }

std::vector<std::pair<std::string, std::string>> ParseHeader(const std::string& header) {
  std::vector<std::pair<std::string, std::string>> fields;
  size_t pos = 0;
  while (pos < header.size()) {
    size_t end = header.find('\n', pos);
    if (end == std::string::npos) end = header.size();
    std::string line = header.substr(pos, end - pos);
    pos = end + 1;
    const size_t colon = line.find(':');
    // A line without a colon is no field and is dropped.
    if (colon == std::string::npos) continue;
    std::string value = line.substr(colon + 1);
    // For a value of nothing but spaces the search gives npos, and erase then empties it.
    value.erase(0, value.find_first_not_of(' '));
    fields.emplace_back(line.substr(0, colon), value);
  }
  return fields;
}

// Empty lines are left out: "a\n\nb" gives "a" and "b".
std::vector<std::string> SplitLines(const std::string& s) {
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < s.size()) {
    size_t end = s.find('\n', pos);
    if (end == std::string::npos) end = s.size();
    if (end > pos) lines.push_back(s.substr(pos, end - pos));
    pos = end + 1;
  }
  return lines;
}

}  // namespace

PoFile PoFile::Read(const std::string& path) {
  if (!std::filesystem::is_regular_file(path)) throw ReadError(path + ": no such PO file");
  // The library would exit the program when a hostile file fills the memory: refused first.
  std::error_code ec;
  if (const uint64_t size = std::filesystem::file_size(path, ec); !ec && size > kPoFileLimit)
    throw ReadError(path + ": the PO file is " + std::to_string(size / kMiB) +
                    " MiB (a translation's file is at most " + std::to_string(kPoFileLimit / kMiB) + " MiB)");
  t_firstError.clear();
  FilePtr file(Guarded(CallRead, nullptr, path.c_str()));
  // The library can report an error and still return a file, so both are checked.
  if (!file || !t_firstError.empty()) {
    std::string error = t_firstError.empty() ? path + ": cannot read the PO file" : t_firstError;
    if (error.rfind(path, 0) != 0) error = path + ": " + error;
    throw ReadError(error);
  }
  PoFile po;
  po_message_iterator_t it = po_message_iterator(file.get(), nullptr);
  while (po_message_t m = po_next_message(it)) {
    PoEntry e;
    e.Context = Text(po_message_msgctxt(m));
    e.Original = Text(po_message_msgid(m));
    e.Translation = Text(po_message_msgstr(m));
    e.Fuzzy = po_message_is_fuzzy(m) != 0;
    e.Obsolete = po_message_is_obsolete(m) != 0;
    // An empty original without a context is the header, which goes to Header and never to
    // Entries. With a context it is an ordinary entry.
    if (e.Original.empty() && e.Context.empty()) {
      if (!e.Obsolete) po.Header = ParseHeader(e.Translation);
      continue;
    }
    e.Places = SplitLines(Text(po_message_extracted_comments(m)));
    po.Entries.push_back(std::move(e));
  }
  po_message_iterator_free(it);
  // Runs last, since it needs the charset from Header and converts the Entries already collected.
  po.ToUtf8(path);
  return po;
}

void PoFile::ToUtf8(const std::string& path) {
  // "charset=CHARSET" is the unfilled placeholder of a fresh template.
  std::string charset = HeaderField("Content-Type");
  // The name starts 8 characters on, after "charset=": "text/plain; charset=EUC-JP" gives
  // "EUC-JP".
  const size_t at = charset.find("charset=");
  charset = at == std::string::npos ? "" : Trimmed(charset.substr(at + 8), " ;\t\r\n");
  const std::string upper = AsciiUpper(charset);
  if (upper.empty() || upper == "UTF-8" || upper == "UTF8" || upper == "ASCII" || upper == "CHARSET") return;
  try {
    const TextCodec codec(upper);
    for (PoEntry& e : Entries)
      for (std::string* s : {&e.Context, &e.Original, &e.Translation}) *s = codec.ToUtf8(*s);
  } catch (const std::exception&) {
    throw ReadError(path + ": unknown charset " + charset);
  }
  // The texts are UTF-8 from here on, and Write copies the header as it stands, so it must say so.
  SetHeaderField("Content-Type", "text/plain; charset=UTF-8");
}

void PoFile::Write(const std::string& path) const {
  FilePtr file(po_file_create());
  po_message_iterator_t it = po_message_iterator(file.get(), nullptr);
  std::string header;
  for (const auto& [name, value] : Header) header += name + ": " + value + "\n";
  po_message_t head = po_message_create();
  // The header is stored as the message with an empty original, the form in which Read finds it
  // again.
  po_message_set_msgid(head, "");
  po_message_set_msgstr(head, header.c_str());
  // Inserting moves the iterator past the new message, so the header stays first and the entries
  // keep their order.
  po_message_insert(it, head);
  for (const PoEntry& e : Entries) {
    po_message_t m = po_message_create();
    // In a PO file an empty context is not the same as none, so none is set here.
    if (!e.Context.empty()) po_message_set_msgctxt(m, e.Context.c_str());
    po_message_set_msgid(m, e.Original.c_str());
    po_message_set_msgstr(m, e.Translation.c_str());
    std::string places;
    for (const std::string& p : e.Places) places += p + "\n";
    if (!places.empty()) po_message_set_extracted_comments(m, places.c_str());
    po_message_set_fuzzy(m, e.Fuzzy);
    po_message_set_obsolete(m, e.Obsolete);
    po_message_insert(it, m);
  }
  po_message_iterator_free(it);
  // Written beside it and renamed over it: a translator's file is never left half written.
  const std::string temporary = path + ".new";
  t_firstError.clear();
  const bool written = Guarded(CallWrite, file.get(), temporary.c_str()) && t_firstError.empty();
  std::error_code ec;
  if (written) std::filesystem::rename(temporary, path, ec);
  if (!written || ec) {
    // Composed before the cleanup below, which overwrites ec and with it the reason the rename
    // failed.
    const std::string why = !t_firstError.empty() ? ": " + t_firstError : ec ? ": " + ec.message() : "";
    std::filesystem::remove(temporary, ec);
    throw GameError(path + ": cannot write the PO file" + why);
  }
}

// Names are compared exactly, letter case included. A missing field and an empty one both give an
// empty string.
std::string PoFile::HeaderField(const std::string& name) const {
  for (const auto& [key, value] : Header)
    if (key == name) return value;
  return {};
}

// An existing field keeps its position; a new one goes to the end.
void PoFile::SetHeaderField(const std::string& name, const std::string& value) {
  for (auto& [key, old] : Header)
    if (key == name) {
      old = value;
      return;
    }
  Header.emplace_back(name, value);
}

PoFile PoFile::Template() {
  PoFile po;
  po.Header = {{"Project-Id-Version", ""},
               {"Language", ""},
               {"MIME-Version", "1.0"},
               {"Content-Type", "text/plain; charset=UTF-8"},
               {"Content-Transfer-Encoding", "8bit"}};
  return po;
}

}  // namespace veskan
