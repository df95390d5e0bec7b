/*
 * Builds the strings that say where a piece of text is shown, and recognises the contexts among
 * them again. A context is a fixed word or a word with one or two numbers; IsOurs checks the same
 * patterns that Term, ShopText and InnText write, so both sides must change together. The line and
 * record functions build places for a person to read, which IsOurs does not cover.
 */
#include "data/TranslationContext.h"

#include <array>

namespace veskan {
namespace {

// An empty name drops the brackets, so event 12 without a name is just "event 12".
std::string Named(std::string_view what, int id, std::string_view name) {
  std::string s = std::string(what) + " " + std::to_string(id);
  if (!name.empty()) s += " (" + std::string(name) + ")";
  return s;
}

// `text` is `word` and a number, then `rest` and a number when `rest` is given.
bool IsNumbered(std::string_view text, std::string_view word, std::string_view rest = {}) {
  // Strips the leading digits and tells whether there were any, so "term " with no number fails.
  auto number = [&](std::string_view& s) {
    size_t n = 0;
    while (n < s.size() && s[n] >= '0' && s[n] <= '9') ++n;
    s.remove_prefix(n);
    return n > 0;
  };
  if (text.substr(0, word.size()) != word) return false;
  text.remove_prefix(word.size());
  if (!number(text)) return false;
  // Nothing may follow the last number: "term 23x" is refused. In "shop 2, text 4" the word, the
  // 2, the rest and the 4 are taken off in turn, which leaves an empty view.
  if (rest.empty()) return text.empty();
  if (text.substr(0, rest.size()) != rest) return false;
  text.remove_prefix(rest.size());
  return number(text) && text.empty();
}

}  // namespace

std::string TranslationContext::Term(int chunk) { return "term " + std::to_string(chunk); }
std::string TranslationContext::ShopText(int set, int text) {
  return "shop " + std::to_string(set) + ", text " + std::to_string(text);
}
std::string TranslationContext::InnText(int set, int text) {
  return "inn " + std::to_string(set) + ", text " + std::to_string(text);
}

// Fixed words must match exactly, letter case included. Merge also matches entries with an
// unrecognised context by their original alone, so a new kind of context has to be added here.
bool TranslationContext::IsOurs(std::string_view context) {
  static constexpr std::array kKinds = {kMessage,       kChoice,           kHeroName,         kHeroTitle,
                                        kClassName,     kSkillName,        kSkillDescription, kSkillMessage,
                                        kItemName,      kItemDescription,  kMonsterName,      kAttributeName,
                                        kConditionName, kConditionMessage, kBattleCommand,    kMapName};
  for (std::string_view k : kKinds)
    if (context == k) return true;
  return IsNumbered(context, "term ") || IsNumbered(context, "shop ", ", text ") ||
         IsNumbered(context, "inn ", ", text ");
}

std::string TranslationContext::EventLine(std::string_view file, int eventId, std::string_view eventName,
                                          int page, int line) {
  return std::string(file) + ", " + Named("event", eventId, eventName) + ", page " + std::to_string(page) +
         ", line " + std::to_string(line);
}

std::string TranslationContext::CommonEventLine(int id, std::string_view name, int line) {
  return Named("common event", id, name) + ", line " + std::to_string(line);
}

std::string TranslationContext::TroopLine(int id, std::string_view name, int page, int line) {
  return Named("troop", id, name) + ", page " + std::to_string(page) + ", line " + std::to_string(line);
}

std::string TranslationContext::Record(std::string_view table, int id, std::string_view name) {
  return Named(table, id, name);
}

}  // namespace veskan
