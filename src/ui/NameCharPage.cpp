/*
 * Builds the character tables a player picks from when entering a name, as a list of pages chosen
 * by the game's code page. NameCharPages is the entry point: it picks the page builders, and each
 * of them starts from BlankPage, so the command row is laid out alike everywhere. Script letters
 * are converted to game bytes through the codec, and a letter that does not fit in one byte is
 * left out. The page switch cells are filled last, once the number and order of pages are known,
 * and the last page leads back to the first.
 */
#include "ui/NameCharPage.h"

#include <algorithm>
#include <utility>

#include "base/TextCodec.h"
#include "window/GameTextChars.h"

namespace veskan {
namespace {

constexpr int kColumns = NameCharPage::kColumns;
constexpr const char* kLetterLabel = "<Letter>";
constexpr const char* kSymbolLabel = "<Symbol>";
constexpr const char* kDoneText = "<Done>";

using RowTexts = std::array<const char*, kColumns>;

// Writes all ten cells of a row, so blanks have to be spelled out as " ". A shorter list would
// still compile, but it would leave null pointers at the end, and a std::string must not be
// assigned from null.
void FillRow(NameCharPage& page, int row, const RowTexts& texts) {
  for (int c = 0; c < kColumns; ++c) page.Cells[static_cast<size_t>(row)][static_cast<size_t>(c)] = texts[static_cast<size_t>(c)];
}

// Every cell a space except the command row's commands and its two empty cells.
NameCharPage BlankPage(std::string label) {
  // A space is a real cell that can be chosen, while an empty text is one the cursor skips. Column
  // 6 of the command row stays a space here until NameCharPages puts the next page's label in it.
  NameCharPage page;
  page.Label = std::move(label);
  for (auto& row : page.Cells) row.fill(" ");
  auto& commands = page.Cells[NameCharPage::kCommandRow];
  commands[7] = "";
  commands[NameCharPage::kDoneColumn] = kDoneText;
  commands[9] = "";
  return page;
}

NameCharPage LatinPage(std::string label) {
  NameCharPage page = BlankPage(std::move(label));
  // Five letters to a row, with the small letter five columns to the right of its capital. 'H' is
  // i = 7, so it goes to row 1, column 2, and 'h' to column 7. 'Z' stands alone in row 5, digits
  // take row 6, and row 7 keeps its spaces.
  for (int i = 0; i < 26; ++i) {
    const int row = i / 5, column = i % 5;
    page.Cells[static_cast<size_t>(row)][static_cast<size_t>(column)] = std::string(1, static_cast<char>('A' + i));
    page.Cells[static_cast<size_t>(row)][static_cast<size_t>(column + 5)] = std::string(1, static_cast<char>('a' + i));
  }
  for (int d = 0; d < 10; ++d) page.Cells[6][static_cast<size_t>(d)] = std::string(1, static_cast<char>('0' + d));
  return page;
}

NameCharPage SymbolPage() {
  // Rows 0 to 7 are replaced and the command row is left as BlankPage made it. Some cells hold two
  // characters, such as $F, as one text. No cell may begin with '<', because the window takes that
  // for a command label and widens the cursor.
  NameCharPage page = BlankPage(kSymbolLabel);
  FillRow(page, 0, {"!", "?", ",", ".", "/", "$F", "$G", "$H", "$I", "$J"});
  FillRow(page, 1, {":", ";", "(", ")", "@", "$K", "$L", "$M", "$N", " "});
  FillRow(page, 2, {"[", "]", "{", "}", "*", "$O", "$P", "$Q", "$R", "$S"});
  FillRow(page, 3, {"+", "-", "^", "%", "#", "$T", "$U", "$V", "$W", "$X"});
  FillRow(page, 4, {"`", "~", "\"", "'", "=", "$Y", "$Z", " ", " ", " "});
  FillRow(page, 5, {"&", "|", "_", "\\", " ", "$C", "$o", "$a", "$b", "$c"});
  FillRow(page, 6, {"$s", "$t", "$u", "$v", " ", "$D", "$E", "$p", "$q", "$r"});
  FillRow(page, 7, {"$w", "$x", "$y", "$z", " ", " ", " ", " ", " ", " "});
  return page;
}

// Capital and small letter pairs (UTF-8; "" where a letter has no partner).
using LetterPairs = std::vector<std::pair<const char*, const char*>>;

const LetterPairs kAccentedLatin = {
    {"À", "à"}, {"Á", "á"}, {"Â", "â"}, {"Ã", "ã"}, {"Ä", "ä"}, {"Å", "å"}, {"Æ", "æ"}, {"Ç", "ç"},
    {"È", "è"}, {"É", "é"}, {"Ê", "ê"}, {"Ë", "ë"}, {"Ì", "ì"}, {"Í", "í"}, {"Î", "î"}, {"Ï", "ï"},
    {"Ð", "ð"}, {"Ñ", "ñ"}, {"Ò", "ò"}, {"Ó", "ó"}, {"Ô", "ô"}, {"Õ", "õ"}, {"Ö", "ö"}, {"Ø", "ø"},
    {"Ù", "ù"}, {"Ú", "ú"}, {"Û", "û"}, {"Ü", "ü"}, {"Ý", "ý"}, {"Þ", "þ"}, {"Ÿ", "ÿ"}, {"Œ", "œ"},
    {"Š", "š"}, {"Ž", "ž"}, {"", "ß"},  {"Ă", "ă"}, {"Ą", "ą"}, {"Ć", "ć"}, {"Č", "č"}, {"Ď", "ď"},
    {"Đ", "đ"}, {"Ę", "ę"}, {"Ě", "ě"}, {"Ĺ", "ĺ"}, {"Ľ", "ľ"}, {"Ł", "ł"}, {"Ń", "ń"}, {"Ň", "ň"},
    {"Ő", "ő"}, {"Ŕ", "ŕ"}, {"Ř", "ř"}, {"Ś", "ś"}, {"Ş", "ş"}, {"Ţ", "ţ"}, {"Ť", "ť"}, {"Ů", "ů"},
    {"Ű", "ű"}, {"Ź", "ź"}, {"Ż", "ż"}, {"Ğ", "ğ"}, {"İ", "ı"}, {"Ā", "ā"}, {"Ē", "ē"}, {"Ģ", "ģ"},
    {"Ī", "ī"}, {"Ķ", "ķ"}, {"Ļ", "ļ"}, {"Ņ", "ņ"}, {"Ō", "ō"}, {"Ŗ", "ŗ"}, {"Ū", "ū"}, {"Ų", "ų"},
    {"Ė", "ė"}, {"Į", "į"}};

// Order is priority in these tables, since a page has room for 41 pairs. This one has 47: a code
// page that stores them all keeps those up to Њ and loses the last six.
const LetterPairs kCyrillic = {
    {"А", "а"}, {"Б", "б"}, {"В", "в"}, {"Г", "г"}, {"Д", "д"}, {"Е", "е"}, {"Ё", "ё"}, {"Ж", "ж"},
    {"З", "з"}, {"И", "и"}, {"Й", "й"}, {"К", "к"}, {"Л", "л"}, {"М", "м"}, {"Н", "н"}, {"О", "о"},
    {"П", "п"}, {"Р", "р"}, {"С", "с"}, {"Т", "т"}, {"У", "у"}, {"Ф", "ф"}, {"Х", "х"}, {"Ц", "ц"},
    {"Ч", "ч"}, {"Ш", "ш"}, {"Щ", "щ"}, {"Ъ", "ъ"}, {"Ы", "ы"}, {"Ь", "ь"}, {"Э", "э"}, {"Ю", "ю"},
    {"Я", "я"}, {"Є", "є"}, {"І", "і"}, {"Ї", "ї"}, {"Ґ", "ґ"}, {"Ў", "ў"}, {"Ј", "ј"}, {"Љ", "љ"},
    {"Њ", "њ"}, {"Ђ", "ђ"}, {"Ћ", "ћ"}, {"Џ", "џ"}, {"Ѓ", "ѓ"}, {"Ќ", "ќ"}, {"Ѕ", "ѕ"}};

const LetterPairs kGreek = {
    {"Α", "α"}, {"Β", "β"}, {"Γ", "γ"}, {"Δ", "δ"}, {"Ε", "ε"}, {"Ζ", "ζ"}, {"Η", "η"}, {"Θ", "θ"},
    {"Ι", "ι"}, {"Κ", "κ"}, {"Λ", "λ"}, {"Μ", "μ"}, {"Ν", "ν"}, {"Ξ", "ξ"}, {"Ο", "ο"}, {"Π", "π"},
    {"Ρ", "ρ"}, {"Σ", "σ"}, {"Τ", "τ"}, {"Υ", "υ"}, {"Φ", "φ"}, {"Χ", "χ"}, {"Ψ", "ψ"}, {"Ω", "ω"},
    {"", "ς"},  {"Ά", "ά"}, {"Έ", "έ"}, {"Ή", "ή"}, {"Ί", "ί"}, {"Ό", "ό"}, {"Ύ", "ύ"}, {"Ώ", "ώ"},
    {"Ϊ", "ϊ"}, {"Ϋ", "ϋ"}, {"", "ΐ"},  {"", "ΰ"}};

// The letter as one byte of the game's code page, or nothing when the page lacks it.
std::string SingleByte(const TextCodec& codec, const char* utf8) {
  // The empty string stands for three cases alike: no partner letter, a failed conversion, and a
  // result that is not exactly one byte.
  std::string raw;
  if (!*utf8 || !codec.FromUtf8(utf8, raw) || raw.size() != 1) return "";
  return raw;
}

// Pairs the code page can store, capitals in columns 0..4 and small letters beside them in
// 5..9, row by row; the command row lends its first cell of each half once the rows are full.
NameCharPage ScriptPage(const TextCodec& codec, const LetterPairs& pairs, std::string label, int& placed) {
  NameCharPage page = BlankPage(std::move(label));
  placed = 0;
  // Eight rows of five pairs, plus one pair in the command row. Pair 40 lands in row 8, columns 0
  // and 5; one more would put its small letter in column 6, on the page switch.
  constexpr int kSlots = 8 * 5 + 1;
  for (const auto& [capital, small] : pairs) {
    const std::string big = SingleByte(codec, capital), little = SingleByte(codec, small);
    // A pair with neither letter uses no slot, so the rows stay packed. A pair with just one
    // letter does use a slot, and the other half remains a space. The count in placed is therefore
    // of pairs, not letters.
    if (big.empty() && little.empty()) continue;
    if (placed == kSlots) break;
    const int row = placed / 5, column = placed % 5;
    if (!big.empty()) page.Cells[static_cast<size_t>(row)][static_cast<size_t>(column)] = big;
    if (!little.empty()) page.Cells[static_cast<size_t>(row)][static_cast<size_t>(column + 5)] = little;
    ++placed;
  }
  return page;
}

}  // namespace

std::vector<NameCharPage> NameCharPages(const TextCodec* codec, std::string_view currentName) {
  // Without a codec the first branch below is always taken, so the later branches can dereference
  // it.
  const GameTextChars chars(codec ? codec->CodePage() : "CP932");
  std::vector<NameCharPage> pages;
  if (!codec || chars.ShiftJis()) {
    pages = {LatinPage(kLetterLabel), SymbolPage()};
  } else if (chars.DoubleByte()) {
    // The letter page's empty row offers the current name's own characters, so that a name
    // in the game's script can be shortened and retyped.
    pages = {LatinPage(kLetterLabel), SymbolPage()};
    int column = 0;
    auto& row = pages[0].Cells[7];
    for (std::string_view ch : chars.Split(currentName)) {
      if (column == kColumns) break;
      // Characters below 0x80 are passed over. The search after this covers just the cells filled
      // so far, so a character repeated in the name takes one cell, and the row ends at ten; cells
      // left over stay spaces.
      if (static_cast<unsigned char>(ch[0]) < 0x80) continue;
      if (std::find(row.begin(), row.begin() + column, ch) != row.begin() + column) continue;
      row[static_cast<size_t>(column++)] = std::string(ch);
    }
  } else {
    int placed = 0;
    NameCharPage cyrillic = ScriptPage(*codec, kCyrillic, kLetterLabel, placed);
    // Each ScriptPage call restarts the count, so from here placed and the page both belong to
    // Greek if Cyrillic fell short of 26 pairs. The test for 24 then judges whichever script was
    // tried last; a code page with only a few letters of either falls through to the Latin layout.
    if (placed < 26) cyrillic = ScriptPage(*codec, kGreek, kLetterLabel, placed);
    if (placed >= 24) {
      pages = {std::move(cyrillic), SymbolPage(), LatinPage("<Latin>")};
    } else {
      pages = {LatinPage(kLetterLabel), SymbolPage()};
      NameCharPage accents = ScriptPage(*codec, kAccentedLatin, "<Accent>", placed);
      // With no accented letter to offer, the page is dropped rather than shown blank, and the
      // switches alternate between letters and symbols.
      if (placed > 0) pages.push_back(std::move(accents));
    }
  }
  // Each page's switch names the page it leads to.
  for (size_t i = 0; i < pages.size(); ++i)
    pages[i].Cells[NameCharPage::kCommandRow][NameCharPage::kSwitchColumn] = pages[(i + 1) % pages.size()].Label;
  return pages;
}

}  // namespace veskan
