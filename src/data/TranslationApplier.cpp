/*
 * Swaps the strings of the database, the map tree and the maps for their translations. The
 * constructor settles two code pages: the one the files are written in and the one the text ends
 * up in. Each Apply call hands a Replacer to a GameText walk; the Replacer decodes a string, looks
 * it up by file, context and original, and writes back bytes of the target page. The calls share
 * the two pages and add to the same two counters.
 */
#include "data/TranslationApplier.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <vector>

#include "base/AsciiText.h"
#include "data/Database.h"
#include "data/GameText.h"
#include "data/MapRecord.h"
#include "data/MapTree.h"

namespace veskan {
namespace {

const char* const kSingleBytePages[] = {"CP1252", "CP1250", "CP1251", "CP1253", "CP1254", "CP1257", "CP874"};

// Into the page, one "?" for each character the page lacks.
std::string Encode(const TextCodec& page, const std::string& utf8) {
  // Plain ASCII is the same bytes in every page a game is written in.
  if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    return utf8;
  // The whole text is tried first. Only when that fails is it converted one character at a time,
  // so a missing letter costs one "?" and not the rest of the line.
  std::string out;
  if (page.FromUtf8(utf8, out)) return out;
  out.clear();
  std::string one, encoded;
  for (size_t pos = 0; pos < utf8.size();) {
    const size_t start = pos;
    NextUtf8(utf8, pos);
    one.assign(utf8, start, pos - start);
    out += page.FromUtf8(one, encoded) ? encoded : "?";
  }
  return out;
}

class Replacer : public GameTextVisitor {
 public:
  Replacer(const Translation& translation, std::string_view file, const TextCodec& source,
           const TextCodec& target, int& translated, int& kept)
      : translation_(translation),
        file_(file),
        source_(source),
        target_(target),
        translated_(translated),
        kept_(kept) {}

  // Entries are kept in UTF-8, so the raw bytes are decoded before the lookup. A string should
  // pass through here once: afterwards it is in the target page, and a second pass would decode it
  // as the source page.
  void Visit(std::string_view context, const std::string&, std::string& raw) override {
    const std::string original = source_.ToUtf8(raw);
    if (const std::string* text = translation_.Find(file_, context, original)) {
      raw = Encode(target_, *text);
      ++translated_;
      return;
    }
    ++kept_;
    // An untranslated string has to move too when the pages differ, or the game's text would be a
    // mix of two pages.
    if (!SameLetters(source_.CodePage(), target_.CodePage())) raw = Encode(target_, original);
  }

 private:
  const Translation& translation_;
  std::string_view file_;
  const TextCodec& source_;
  const TextCodec& target_;
  int& translated_;
  int& kept_;
};

}  // namespace

// The translation is held by reference and must outlive the applier.
TranslationApplier::TranslationApplier(const Translation& translation, const std::string& gamePage)
    : translation_(translation), source_(gamePage), target_(ChoosePage(translation, gamePage)) {}

std::string TranslationApplier::ChoosePage(const Translation& translation, const std::string& gamePage) {
  const std::vector<const std::string*> texts = translation.AllTranslations();
  auto holdsAll = [&](const std::string& page) {
    const TextCodec codec(page);
    std::string out;
    for (const std::string* text : texts)
      if (!codec.FromUtf8(*text, out)) return false;
    return true;
  };
  // Latin, Greek and Cyrillic letters are half-width in a page of their own script, though a
  // double-byte page may hold them as full-width characters.
  bool alphabetic = false;
  for (const std::string* text : texts)
    for (size_t pos = 0; pos < text->size() && !alphabetic;) {
      const char32_t c = NextUtf8(*text, pos);
      alphabetic = c >= 0x80 && c < 0x530;
    }
  // The first page in this order that holds all the texts wins. For a CP932 game with a Russian
  // translation, the Cyrillic letters set alphabetic, CP932 is taken off the front, CP1252 and
  // CP1250 fail, and CP1251 is chosen. With no texts at all the game's page stays first and is
  // kept.
  std::vector<std::string> order = {gamePage};
  for (const char* page : kSingleBytePages) order.push_back(page);
  if (alphabetic && std::find(std::begin(kSingleBytePages), std::end(kSingleBytePages),
                              AsciiUpper(gamePage)) == std::end(kSingleBytePages))
    order.erase(order.begin());
  // A game page taken off the front can still win as one of these candidates, and it is the answer
  // when no page fits.
  for (const std::string& page : TextCodec::CandidateCodePages()) order.push_back(page);
  for (const std::string& page : order)
    if (holdsAll(page)) return page;
  return gamePage;
}

void TranslationApplier::ApplyToDatabase(Database& database) const {
  Replacer replacer(translation_, "VESKAN.ldb", source_, target_, Translated, Kept);
  GameText(source_, replacer, false).WalkDatabase(database);
}

void TranslationApplier::ApplyToMapTree(MapTree& tree) const {
  Replacer replacer(translation_, "VESKAN.lmt", source_, target_, Translated, Kept);
  GameText(source_, replacer, false).WalkMapTree(tree);
}

void TranslationApplier::ApplyToMap(MapRecord& map, const std::string& path) const {
  // For "maps/Map0003.lmu" the lookup uses "Map0003.lmu" while the walk gets "Map0003". The
  // replacer only views this string, so it has to live until the walk ends.
  const std::string file = std::filesystem::path(path).filename().string();
  Replacer replacer(translation_, file, source_, target_, Translated, Kept);
  GameText(source_, replacer, false).WalkMap(map, file.substr(0, file.find('.')));
}

}  // namespace veskan
