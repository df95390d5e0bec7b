#include "base/CodePageScore.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <memory>
#include <system_error>
#include <thread>
#include <unordered_set>

#include "base/TextCodec.h"

namespace veskan {
namespace {

// What one character is worth; the scale is per byte of text, so that a page that reads two bytes
// as one character and a page that reads them as two letters compare fairly.
constexpr double kInvalid = -4;      // undefined, a control byte, a private-use character
constexpr double kSymbol = -1.5;     // a sign no prose uses much
constexpr double kOtherLetter = -1;  // a letter of the page, but not of this language
constexpr double kForeignScript = -1.5;
// Strong evidence against Shift-JIS in text of Western pages.
constexpr double kKanaInsideWord = -6;
constexpr double kPrivateUseLead = -8;

enum class Script : uint8_t { None, Latin, Cyrillic, Greek, Thai };

Script ScriptOf(char32_t c) {
  if ((c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7)) return Script::Latin;
  if (c >= 0x370 && c <= 0x3FF) return Script::Greek;
  if (c >= 0x400 && c <= 0x4FF) return Script::Cyrillic;
  if (c >= 0xE01 && c <= 0xE5B) return Script::Thai;
  return Script::None;
}

// Lower case of the letters single-byte pages hold; other characters are returned as they are.
char32_t Lower(char32_t c) {
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  if (c >= 0x100 && c <= 0x17F) {
    bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
    if (c == 0x178) return 0xFF;
    if (oddUpper) return (c & 1) ? c + 1 : c;
    return (c & 1) ? c : c + 1;
  }
  if (c == 0x386) return 0x3AC;
  if (c >= 0x388 && c <= 0x38A) return c + 37;
  if (c == 0x38C) return 0x3CC;
  if (c == 0x38E || c == 0x38F) return c + 63;
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;
  if (c >= 0x410 && c <= 0x42F) return c + 32;
  if (c >= 0x400 && c <= 0x40F) return c + 80;
  if (c >= 0x490 && c <= 0x4BF) return c | 1;
  return c;
}

// Punctuation that Western and Cyrillic game text uses freely.
bool IsProsePunctuation(char32_t c) {
  switch (c) {
    case 0xA0: case 0xAB: case 0xBB: case 0xA1: case 0xBF: case 0xB0: case 0xB7: case 0xA9: case 0xAE:
    case 0x2013: case 0x2014: case 0x2018: case 0x2019: case 0x201A: case 0x201C: case 0x201D:
    case 0x201E: case 0x2022: case 0x2026: case 0x20AC: case 0x2122: case 0x2116:
      return true;
    default:
      return false;
  }
}

struct Language {
  const char* page;
  Script script;
  const char* letters;  // lower case
  const char* common;   // the language's most frequent letters among them
  const char* rare;     // letters it has but seldom uses
};

// Non-ASCII letters of the languages each single-byte page was made for.
const Language kLanguages[] = {
    {"CP1252", Script::Latin, "äöüß", "äöü", ""},                           // German
    {"CP1252", Script::Latin, "àâæçéèêëîïôœùûüÿ", "éèàç", "æÿ"},              // French
    {"CP1252", Script::Latin, "áéíñóúü", "áéíóñ", "ü"},                        // Spanish
    {"CP1252", Script::Latin, "áâãàçéêíóôõú", "ãçéáõ", "à"},                   // Portuguese
    {"CP1252", Script::Latin, "àèéìíòóù", "àèéòù", "íó"},                      // Italian
    {"CP1252", Script::Latin, "åäöæøé", "åäöø", "é"},                          // Nordic
    {"CP1252", Script::Latin, "àçéèíïòóú", "àéèò", "ï"},                       // Catalan
    {"CP1250", Script::Latin, "ąćęłńóśźż", "ąęłóśż", ""},                      // Polish
    {"CP1250", Script::Latin, "áčďéěíňóřšťúůýž", "áčéěířšýž", "ďňť"},          // Czech
    {"CP1250", Script::Latin, "áäčďéíĺľňóôŕšťúýž", "áčéíšýž", "äĺŕ"},          // Slovak
    {"CP1250", Script::Latin, "áéíóöőúüű", "áéöőü", "ú"},                      // Hungarian
    {"CP1250", Script::Latin, "čćđšž", "čšž", ""},                             // Croatian, Slovene
    {"CP1250", Script::Latin, "ăâîşţ", "ăîş", ""},                             // Romanian
    {"CP1254", Script::Latin, "çğıİöşüâî", "çğıİöşü", "âî"},                   // Turkish
    {"CP1257", Script::Latin, "ąčęėįšųūž", "ąėįšųū", ""},                      // Lithuanian
    {"CP1257", Script::Latin, "āčēģīķļņšūž", "āēīšū", "ģķ"},                   // Latvian
    {"CP1257", Script::Latin, "äõöüšž", "äõü", "šž"},                          // Estonian
    {"CP1251", Script::Cyrillic, "абвгдеёжзийклмнопрстуфхцчшщъыьэюя", "оеаинтсрвл", "ёъэщфц"},  // Russian
    {"CP1251", Script::Cyrillic, "абвгґдеєжзиіїйклмнопрстуфхцчшщьюя", "оаніиевтрс", "ґщф"},       // Ukrainian
    {"CP1251", Script::Cyrillic, "абвгдежзийклмнопрстуфхцчшщъьюя", "оаеинтрсвл", "щфц"},          // Bulgarian
    {"CP1251", Script::Cyrillic, "абвгдђежзијклљмнњопрстћуфхцчџш", "оаеинрст", "ђџф"},            // Serbian
    {"CP1253", Script::Greek, "αβγδεζηθικλμνξοπρσςτυφχψωάέήίόύώϊϋΐΰ", "αοιετσνηυρπκ", "ξψζϊϋΐΰ"},  // Greek
};

double Sum(const std::vector<double>& values) {
  double total = 0;
  for (double v : values) total += v;
  return total;
}

std::u32string Utf32(std::string_view utf8) {
  std::u32string out;
  for (size_t pos = 0; pos < utf8.size();) out += NextUtf8(utf8, pos);
  return out;
}

// The characters of a single-byte page, byte by byte; 0 for an undefined byte.
std::array<char32_t, 256> SingleByteTable(const std::string& page) {
  std::array<char32_t, 256> table{};
  for (int b = 0; b < 0x80; ++b) table[b] = static_cast<char32_t>(b);
  TextCodec codec(page);
  for (int b = 0x80; b < 0x100; ++b) {
    bool ok = false;
    char byte = static_cast<char>(b);
    std::string utf8 = codec.ToUtf8(std::string_view(&byte, 1), &ok);
    size_t at = 0;
    char32_t c = ok && !utf8.empty() ? NextUtf8(utf8, at) : 0;
    table[b] = (c >= 0x80 && c < 0xA0) || (c >= 0xE000 && c < 0xF900) ? 0 : c;
  }
  return table;
}

bool IsAsciiLetter(unsigned char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; }

// One language over a single-byte page: a value per byte and the facts the word rules need.
struct LetterModel {
  std::string page;
  Script script = Script::Latin;
  std::array<float, 256> value{};
  std::array<uint8_t, 256> letter{};  // 1 lower-case letter, 2 upper-case letter
  std::array<char32_t, 256> lower{};
};

std::vector<LetterModel> BuildLetterModels() {
  std::vector<LetterModel> models;
  for (const Language& language : kLanguages) {
    LetterModel m;
    m.page = language.page;
    m.script = language.script;
    const std::array<char32_t, 256> table = SingleByteTable(m.page);
    const std::u32string letters = Utf32(language.letters), common = Utf32(language.common),
                         rare = Utf32(language.rare);
    for (int b = 0x80; b < 0x100; ++b) {
      char32_t c = table[b];
      char32_t low = Lower(c);
      m.lower[b] = low;
      Script script = ScriptOf(c);
      if (c == 0) {
        m.value[b] = kInvalid;
      } else if (script != Script::None) {
        m.letter[b] = low != c || c == 0x130 ? 2 : 1;
        if (common.find(low) != std::u32string::npos) m.value[b] = 1.25f;
        else if (rare.find(low) != std::u32string::npos) m.value[b] = 0.25f;
        else if (letters.find(low) != std::u32string::npos || (c == 0x130 && letters.find(c) != std::u32string::npos))
          m.value[b] = 1;
        else m.value[b] = script == m.script ? kOtherLetter : kForeignScript;
      } else {
        m.value[b] = IsProsePunctuation(c) ? 0 : kSymbol;
      }
    }
    models.push_back(std::move(m));
  }
  return models;
}

const std::vector<LetterModel>& LetterModels() {
  static const std::vector<LetterModel> models = BuildLetterModels();
  return models;
}

// Word rules: each alphabet keeps to itself, Latin words are mostly ASCII, letters change case
// only at the start of a word, and words have a length.
struct Word {
  int ascii = 0, other = 0;
  bool lastLower = false;
  char32_t last = 0;  // the last non-ASCII letter, lower case
};

double CloseWord(const Word& w, Script script) {
  double penalty = 0;
  if (script == Script::Latin) {
    if (w.other >= 3 && w.other > w.ascii) penalty -= 1.5 * w.other;
  } else if (w.ascii > 0 && w.other > 0) {
    penalty -= 2.0 * w.other;
  }
  int length = w.ascii + w.other;
  if (length > 20) penalty -= length - 20;
  return penalty;
}

std::vector<double> ScoreLetters(const LetterModel& m, const std::vector<std::string>& texts) {
  std::vector<double> scores;
  scores.reserve(texts.size());
  const bool greek = m.script == Script::Greek, cyrillic = m.script == Script::Cyrillic;
  for (const std::string& text : texts) {
    double score = 0;
    Word w;
    bool afterSign = false;  // a non-letter right after a letter
    for (unsigned char b : text) {
      if (b < 0x80) {
        if (IsAsciiLetter(b)) {
          ++w.ascii;
          w.lastLower = b >= 'a';
          w.last = 0;
        } else {
          score += CloseWord(w, m.script);
          w = Word{};
        }
        afterSign = false;
        continue;
      }
      score += m.value[b];
      if (!m.letter[b]) {
        afterSign = w.ascii + w.other > 0;
        score += CloseWord(w, m.script);
        w = Word{};
        continue;
      }
      if (afterSign) score -= 1;  // a sign inside a word
      afterSign = false;
      const bool upper = m.letter[b] == 2;
      const char32_t low = m.lower[b];
      if (upper && w.lastLower) score -= 1;
      if (w.ascii + w.other == 0) {
        if (cyrillic && (low == U'ь' || low == U'ъ' || low == U'ы')) score -= 2;
      } else if (greek && w.last == U'ς') {
        score -= 2;  // final sigma inside a word
      }
      ++w.other;
      w.lastLower = !upper;
      w.last = low;
    }
    score += CloseWord(w, m.script);
    scores.push_back(score);
  }
  return scores;
}

// Thai: consonants carry the vowels and tone marks written above, below and after them; a
// leading vowel comes before a consonant.
std::vector<double> ScoreThai(const std::vector<std::string>& texts) {
  static const std::array<char32_t, 256> table = SingleByteTable("CP874");
  auto isConsonant = [](unsigned char b) { return b >= 0xA1 && b <= 0xCE; };
  auto isMark = [](unsigned char b) { return b == 0xD1 || (b >= 0xD4 && b <= 0xDA) || (b >= 0xE7 && b <= 0xEE); };
  auto isLeading = [](unsigned char b) { return b >= 0xE0 && b <= 0xE4; };
  auto isFollowing = [](unsigned char b) { return b == 0xD0 || b == 0xD2 || b == 0xD3 || b == 0xE5; };
  std::vector<double> scores;
  scores.reserve(texts.size());
  for (const std::string& text : texts) {
    double score = 0;
    unsigned char prev = ' ';
    int consonants = 0;  // in a row: syllables carry vowels, so long runs are not Thai
    for (size_t i = 0; i < text.size(); ++i) {
      unsigned char b = static_cast<unsigned char>(text[i]);
      consonants = isConsonant(b) ? consonants + 1 : 0;
      if (b >= 0x80) {
        if (table[b] == 0) score += kInvalid;
        else if (isConsonant(b)) score += IsAsciiLetter(prev) ? -1 : consonants > 3 ? -1 : 0.5;
        else if (isMark(b)) score += isConsonant(prev) || isMark(prev) ? 1 : -3;
        else if (isFollowing(b)) score += isConsonant(prev) || isMark(prev) ? 1 : -2;
        else if (isLeading(b)) {
          unsigned char next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
          score += isConsonant(next) ? 1 : -2;
        } else if (ScriptOf(table[b]) != Script::Thai) score += kSymbol;
      } else if (IsAsciiLetter(b) && prev >= 0xA1) {
        score -= 1;
      }
      prev = b;
    }
    scores.push_back(score);
  }
  return scores;
}

// Double-byte pages. The code tables order their characters by how common they are: the first
// level of ideographs, the syllables and the kana are everyday text; second levels are rarer;
// the vendor extensions are seldom used at all.
enum class DoubleBytePage { ShiftJis, Gbk, Big5, Uhc };

bool IsLead(DoubleBytePage page, unsigned char b) {
  if (page == DoubleBytePage::ShiftJis) return IsSjisLeadByte(b);
  return b >= 0x81 && b <= 0xFE;
}

double RegionValue(DoubleBytePage page, unsigned lead, unsigned trail) {
  const unsigned code = lead << 8 | trail;
  switch (page) {
    case DoubleBytePage::ShiftJis:
      if (code >= 0x829F && code <= 0x82F1) return 1.5;  // hiragana
      if (code >= 0x8340 && code <= 0x8396) return 1.5;  // katakana
      if (code >= 0x889F && code <= 0x9872) return 1.25;
      if (code >= 0x989F && code <= 0xEAA4) return 0;
      if (lead == 0x81) return 0.25;  // punctuation and signs
      if (lead == 0x82) return 0;     // full-width digits and letters
      if (lead >= 0x83 && lead <= 0x84) return -0.5;
      return -1.5;
    case DoubleBytePage::Gbk:
      if (lead >= 0xB0 && lead <= 0xD7 && trail >= 0xA1) return 1.25;
      if (lead >= 0xD8 && lead <= 0xF7 && trail >= 0xA1) return 0;
      if ((lead == 0xA1 || lead == 0xA3) && trail >= 0xA1) return 0.25;
      if (lead >= 0xA2 && lead <= 0xA9 && trail >= 0xA1) return -0.5;
      return -1.5;
    case DoubleBytePage::Big5:
      if (code >= 0xA440 && code <= 0xC67E) return 1.25;
      if (code >= 0xC940 && code <= 0xF9D5) return 0;
      if (lead >= 0xA1 && lead <= 0xA3) return lead == 0xA1 ? 0.25 : -0.5;
      return -1.5;
    case DoubleBytePage::Uhc:
      if (lead >= 0xB0 && lead <= 0xC8 && trail >= 0xA1) return 1.25;  // the common syllables
      if (lead >= 0xCA && lead <= 0xFD && trail >= 0xA1) return -0.25;  // ideographs, seldom in games
      if ((lead == 0xA1 || lead == 0xA3) && trail >= 0xA1) return 0.25;
      if (lead >= 0xA2 && lead <= 0xAF && trail >= 0xA1) return -0.5;
      return -1;  // the extension syllables
  }
  return 0;
}

// The most frequent characters of each language's everyday text.
const char kJapaneseCommon[] =
    "日一人大年中出本見行生上手気子会言分時前思何私今自者事目下来入地方間力女後彼心同話当気持"
    "、。「」！？…ー";
const char kSimplifiedCommon[] =
    "的一是不了人我在有他这个们中来上大为和国地到以说时要就出会可也你对生能而子那得于着下自之年过发后"
    "作里用道行所然家种事成方多经么去法学如都同现当没动面起看定天分还进好小部其些主样理心她本前开但因只"
    "从想实日军者意无力它与长把机十民第公此已工使情明性知全三又关点正业外将两高间由问很最重并物手应战向"
    "头文体政美相见被利什二等产或新己制身果加西斯月话合回特代内信表化老给世位次度门任常先海通教儿原东声"
    "，。！？：“”、…";
const char kTraditionalCommon[] =
    "的一是不了人我在有他這個們中來上大為和國地到以說時要就出會可也你對生能而子那得於著下自之年過發後"
    "作裡用道行所然家種事成方多經麼去法學如都同現當沒動面起看定天分還進好小部其些主樣理心她本前開但因只"
    "從想實日軍者意無力它與長把機十民第公此已工使情明性知全三又關點正業外將兩高間由問很最重並物手應戰向"
    "頭文體政美相見被利什二等產或新己制身果加西斯月話合回特代內信表化老給世位次度門任常先海通教兒原東聲"
    "，。！？：「」、…";
const char kKoreanCommon[] =
    "이다는의에가하고지을를요서로나은한어기사아도시리자우게있대해수무그보인일마거니습것라오면주정들전스내"
    "비저소상부제원적구드모여까세터만장경미실말선생없였었데던야러려물때안성유진중알신같위람음좀네왜계님뭐죠"
    "군요";

struct DoubleByteModel {
  const char* page;
  DoubleBytePage kind;
  const char* common;
  bool spacedWords;  // the language puts spaces between words
};

const DoubleByteModel kDoubleByteModels[] = {
    {"CP932", DoubleBytePage::ShiftJis, kJapaneseCommon, false},
    {"CP936", DoubleBytePage::Gbk, kSimplifiedCommon, false},
    {"CP950", DoubleBytePage::Big5, kTraditionalCommon, false},
    {"CP949", DoubleBytePage::Uhc, kKoreanCommon, true},
};

// Decodes two-byte codes through the system's converter, each code once.
class PairDecoder {
 public:
  explicit PairDecoder(const char* page) : cd_(iconv_open("UTF-32LE", page)), table_(0x10000, kUnknown) {}
  ~PairDecoder() {
    if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
  }
  PairDecoder(const PairDecoder&) = delete;
  PairDecoder& operator=(const PairDecoder&) = delete;

  // The character, or 0 when the code is undefined or private use.
  char32_t Decode(unsigned lead, unsigned trail) {
    char32_t& slot = table_[lead << 8 | trail];
    if (slot == kUnknown) slot = Convert(lead, trail);
    return slot;
  }

 private:
  static constexpr char32_t kUnknown = 0xFFFFFFFF;
  char32_t Convert(unsigned lead, unsigned trail) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) return 0;
    char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
    unsigned char out[8] = {};
    char* inp = in;
    char* outp = reinterpret_cast<char*>(out);
    size_t inLeft = 2, outLeft = sizeof out;
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd_, &inp, &inLeft, &outp, &outLeft) == static_cast<size_t>(-1) || sizeof out - outLeft != 4) return 0;
    char32_t c = out[0] | out[1] << 8 | out[2] << 16 | static_cast<char32_t>(out[3]) << 24;
    return (c >= 0xE000 && c < 0xF900) || c < 0x80 ? 0 : c;
  }
  iconv_t cd_;
  std::vector<char32_t> table_;
};

std::vector<double> ScoreDoubleByte(const DoubleByteModel& model, const std::vector<std::string>& texts) {
  static const std::vector<std::unordered_set<char32_t>> commons = [] {
    std::vector<std::unordered_set<char32_t>> sets;
    for (const DoubleByteModel& m : kDoubleByteModels) {
      std::u32string chars = Utf32(m.common);
      sets.emplace_back(chars.begin(), chars.end());
    }
    return sets;
  }();
  const std::unordered_set<char32_t>& common = commons[&model - kDoubleByteModels];
  PairDecoder decoder(model.page);
  const bool shiftJis = model.kind == DoubleBytePage::ShiftJis;
  std::vector<double> scores;
  scores.reserve(texts.size());
  for (const std::string& text : texts) {
    double score = 0;
    const size_t n = text.size();
    bool lastWide = false, lastLatin = false;
    for (size_t i = 0; i < n;) {
      unsigned char b = static_cast<unsigned char>(text[i]);
      if (b < 0x80) {
        // A space between two wide characters: Korean spaces its words, Chinese and Japanese do not.
        if (b == ' ' && lastWide && i + 1 < n && IsLead(model.kind, static_cast<unsigned char>(text[i + 1])))
          score += model.spacedWords ? 0.5 : -0.75;
        lastWide = false;
        lastLatin = IsAsciiLetter(b);
        ++i;
        continue;
      }
      const bool afterLatin = lastLatin;
      lastLatin = false;
      if (shiftJis && b >= 0xA1 && b <= 0xDF) {
        // Half-width kana are rare beside the full-width ones; one inside a Latin word is a
        // Western letter (ß, Þ, Ö in other pages) read in the wrong page.
        const bool beforeLatin = i + 1 < n && IsAsciiLetter(static_cast<unsigned char>(text[i + 1]));
        score += afterLatin && beforeLatin ? kKanaInsideWord : -0.75;
        lastWide = false;
        ++i;
        continue;
      }
      // The vendor's user-defined area: Western accented letters (ð..ù) taken for lead bytes.
      const double undefined = shiftJis && b >= 0xF0 && b <= 0xF9 ? kPrivateUseLead : kInvalid;
      if (!IsLead(model.kind, b) || i + 1 >= n) {
        score += undefined;
        ++i;
        continue;
      }
      unsigned trail = static_cast<unsigned char>(text[i + 1]);
      char32_t c = trail >= 0x40 ? decoder.Decode(b, trail) : 0;
      if (c == 0) {
        score += undefined;
        ++i;
        continue;
      }
      score += RegionValue(model.kind, b, trail) + (common.count(c) ? 1.0 : 0.0);
      lastWide = true;
      i += 2;
    }
    scores.push_back(score);
  }
  return scores;
}

}  // namespace

const std::vector<std::string>& ScoredCodePages() {
  static const std::vector<std::string> kPages = {"CP932",  "CP1252", "CP936",  "CP950",  "CP949", "CP1251",
                                                  "CP1250", "CP1253", "CP1254", "CP1257", "CP874"};
  return kPages;
}

std::vector<PageTextScores> ScoreCodePagesPerText(const std::vector<std::string>& texts) {
  const std::vector<std::string>& pages = ScoredCodePages();
  // What the threads share is made before they start: the letter models, the Thai table, and
  // the converters' modules, kept loaded by one open converter per page until they are done.
  LetterModels();
  ScoreThai({});
  std::vector<std::unique_ptr<PairDecoder>> loaded;
  for (const DoubleByteModel& m : kDoubleByteModels) loaded.push_back(std::make_unique<PairDecoder>(m.page));
  auto score = [&](const std::string& page) {
    for (const DoubleByteModel& m : kDoubleByteModels)
      if (page == m.page) return ScoreDoubleByte(m, texts);
    if (page == "CP874") return ScoreThai(texts);
    // The page's language that reads the text best, over all of it.
    std::vector<double> best;
    double bestTotal = -1e300;
    for (const LetterModel& m : LetterModels()) {
      if (m.page != page) continue;
      std::vector<double> scores = ScoreLetters(m, texts);
      const double total = Sum(scores);
      if (best.empty() || total > bestTotal) best = std::move(scores), bestTotal = total;
    }
    return best;
  };
  // The pages are scored side by side: a large game's start-up waits for this. Each score is
  // the same computation on whichever thread, so the ranking does not change.
  std::vector<PageTextScores> scores(pages.size());
  std::vector<std::thread> helpers;
  const std::size_t lanes = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 4);
  auto lane = [&](std::size_t first) {
    for (std::size_t i = first; i < pages.size(); i += lanes) {
      scores[i].CodePage = pages[i];
      scores[i].PerText = score(pages[i]);
      scores[i].Total = Sum(scores[i].PerText);
    }
  };
  std::size_t started = 1;
  try {
    for (; started < lanes; ++started) helpers.emplace_back(lane, started);
  } catch (const std::system_error&) {
    // No more threads: this one scores the pages of the lanes that did not start.
  }
  lane(0);
  for (std::size_t first = started; first < lanes; ++first) lane(first);
  for (std::thread& t : helpers) t.join();
  return scores;
}

std::vector<PageScore> ScoreCodePages(const std::vector<std::string>& texts) {
  std::vector<PageScore> ranking;
  for (const PageTextScores& page : ScoreCodePagesPerText(texts))
    ranking.push_back({page.CodePage, page.Total});
  std::stable_sort(ranking.begin(), ranking.end(),
                   [](const PageScore& a, const PageScore& b) { return a.Score > b.Score; });
  return ranking;
}

bool ReadAlike(std::string_view a, std::string_view b, const std::vector<std::string>& texts) {
  if (a == b) return true;
  auto singleByte = [](std::string_view page) {
    for (const DoubleByteModel& m : kDoubleByteModels)
      if (page == m.page) return false;
    return true;
  };
  if (!singleByte(a) || !singleByte(b)) return false;
  const std::array<char32_t, 256> ta = SingleByteTable(std::string(a)), tb = SingleByteTable(std::string(b));
  for (const std::string& text : texts)
    for (unsigned char c : text)
      if (ta[c] != tb[c]) return false;
  return true;
}

}  // namespace veskan
