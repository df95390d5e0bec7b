/*
 * Turns the game's strings into PO entries, carries old translations over to a newer set of
 * entries, and compares control codes. The three From functions each run a GameText walk with a
 * Collector, which decodes the strings and groups them, and then take the finished file out of it.
 * Merge works on two such files without touching either, trying the exact entry first, then the
 * original alone, then the place.
 */
#include "data/TranslationTemplate.h"

#include <algorithm>
#include <map>

#include "base/AsciiText.h"
#include "base/TextCodec.h"
#include "data/GameText.h"
#include "data/TranslationContext.h"

namespace veskan {
namespace {

// Gathers entries in file order; the same words in the same kind of place share one.
class Collector : public GameTextVisitor {
 public:
  explicit Collector(const TextCodec& codec) : codec_(codec), po_(PoFile::Template()) {}

  void Visit(std::string_view context, const std::string& place, std::string& raw) override {
    std::string original = codec_.ToUtf8(raw);
    // The index stores a position, not a pointer, because the entry list moves in memory as it
    // grows. The size is read before the push, so it is the position the new entry will get.
    auto [it, added] = index_.try_emplace({std::string(context), original}, po_.Entries.size());
    if (added) po_.Entries.push_back({std::string(context), std::move(original), {}, {}});
    po_.Entries[it->second].Places.push_back(place);
  }

  // Moves the file out and leaves the index behind, so this is the collector's last use.
  PoFile Take() { return std::move(po_); }

 private:
  const TextCodec& codec_;
  PoFile po_;
  std::map<std::pair<std::string, std::string>, size_t> index_;
};

bool IsCodeLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

PoFile TranslationTemplate::FromDatabase(Database& database, const TextCodec& codec) {
  Collector c(codec);
  GameText(codec, c).WalkDatabase(database);
  return c.Take();
}

PoFile TranslationTemplate::FromMapTree(MapTree& tree, const TextCodec& codec) {
  Collector c(codec);
  GameText(codec, c).WalkMapTree(tree);
  return c.Take();
}

PoFile TranslationTemplate::FromMap(MapRecord& map, const std::string& file, const TextCodec& codec) {
  Collector c(codec);
  GameText(codec, c).WalkMap(map, file);
  return c.Take();
}

PoFile TranslationTemplate::Merge(const PoFile& translation, const PoFile& fresh) {
  std::map<std::pair<std::string, std::string>, const PoEntry*> old;
  std::map<std::pair<std::string, std::string>, const PoEntry*> atPlace;
  std::map<std::string, const PoEntry*> byOriginal;
  // The maps point into the translation's own entries, so the loop must go by reference. When
  // entries repeat, the last one wins in old, while the first one stays in the other two maps.
  for (const PoEntry& e : translation.Entries) {
    if (e.Translation.empty()) continue;
    // Obsolete entries are indexed as well, so a text that returns to the game gets its
    // translation back.
    old[{e.Context, e.Original}] = &e;
    // Another tool's entries apply by their original alone, in the player and here alike.
    if (!e.Obsolete && (e.Context.empty() || !TranslationContext::IsOurs(e.Context)))
      byOriginal.emplace(e.Original, &e);
    for (const std::string& place : e.Places) atPlace.emplace(std::make_pair(e.Context, place), &e);
  }
  PoFile merged;
  merged.Header = translation.Header.empty() ? fresh.Header : translation.Header;
  std::map<const PoEntry*, bool> used;
  for (PoEntry e : fresh.Entries) {
    e.Translation.clear();
    auto it = old.find({e.Context, e.Original});
    const PoEntry* same = it != old.end() ? it->second : nullptr;
    if (!same)
      if (auto plain = byOriginal.find(e.Original); plain != byOriginal.end()) same = plain->second;
    if (same) {
      e.Translation = same->Translation;
      // The fuzzy mark is carried along, so a translation still waiting for another look does not
      // lose it.
      e.Fuzzy = same->Fuzzy;
      used[same] = true;
    } else {
      // Only the translation is borrowed here; the old entry is not marked as used. If "Hello"
      // became "Hello!" at the same place, the new entry gets the old translation as fuzzy, and
      // "Hello" is also kept below as obsolete.
      for (const std::string& place : e.Places)
        if (auto p = atPlace.find({e.Context, place}); p != atPlace.end()) {
          e.Translation = p->second->Translation;
          e.Fuzzy = true;  // the original changed: the translator should look again
          break;
        }
    }
    merged.Entries.push_back(std::move(e));
  }
  for (const PoEntry& e : translation.Entries)
    if (!e.Translation.empty() && !used.count(&e)) {
      PoEntry gone = e;
      gone.Obsolete = true;
      merged.Entries.push_back(std::move(gone));
    }
  return merged;
}

std::vector<std::string> TranslationTemplate::ControlCodes(const std::string& text) {
  std::vector<std::string> codes;
  // A lone backslash at the very end has no letter after it and yields no code.
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '\\') continue;
    std::string code = "\\" + std::string(1, AsciiUpper(text[i + 1]));
    size_t next = i + 2;
    if (IsCodeLetter(text[i + 1]) && next < text.size() && text[next] == '[') {
      const size_t close = text.find(']', next);
      // A bracket that is never closed takes the rest of the text into the code.
      const size_t end = close == std::string::npos ? text.size() : close + 1;
      code += text.substr(next, end - next);
      next = end;
    }
    codes.push_back(std::move(code));
    // Continues after the whole code, as the loop adds one. Two backslashes are thus one code, and
    // a "C[2]" behind them is plain text.
    i = next - 1;
  }
  return codes;
}

// Sorting ignores the order but keeps repeats, so a code used twice in the original must appear
// twice in the translation.
bool TranslationTemplate::SameControlCodes(const std::string& original, const std::string& translation) {
  std::vector<std::string> a = ControlCodes(original), b = ControlCodes(translation);
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  return a == b;
}

}  // namespace veskan
