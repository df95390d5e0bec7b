#pragma once
// The contexts of translation entries: what kind of place the words are shown in. The same words
// in the same kind of place share one entry; each entry also lists every exact place, for the
// translator.
#include <string>
#include <string_view>

namespace veskan {

class TranslationContext {
 public:
  static constexpr std::string_view kMessage = "message";
  static constexpr std::string_view kChoice = "choice";
  static constexpr std::string_view kHeroName = "hero name";
  static constexpr std::string_view kHeroTitle = "hero title";
  static constexpr std::string_view kClassName = "class name";
  static constexpr std::string_view kSkillName = "skill name";
  static constexpr std::string_view kSkillDescription = "skill description";
  static constexpr std::string_view kSkillMessage = "skill message";
  static constexpr std::string_view kItemName = "item name";
  static constexpr std::string_view kItemDescription = "item description";
  static constexpr std::string_view kMonsterName = "monster name";
  static constexpr std::string_view kAttributeName = "attribute name";
  static constexpr std::string_view kConditionName = "condition name";
  static constexpr std::string_view kConditionMessage = "condition message";
  static constexpr std::string_view kBattleCommand = "battle command";
  static constexpr std::string_view kMapName = "map name";

  // Vocabulary entries are each their own kind of place: "term 23", "shop 2, text 4", "inn 1, text 3".
  static std::string Term(int chunk);
  static std::string ShopText(int set, int text);
  static std::string InnText(int set, int text);

  // True for the contexts this player writes; any other is another tool's, and its entries
  // then apply by their original text alone.
  static bool IsOurs(std::string_view context);

  // "Map0003, event 12 (name), page 2, line 5"
  static std::string EventLine(std::string_view file, int eventId, std::string_view eventName, int page,
                               int line);
  // "common event 4 (name), line 7"; "troop 2 (name), page 1, line 3"
  static std::string CommonEventLine(int id, std::string_view name, int line);
  static std::string TroopLine(int id, std::string_view name, int page, int line);
  // "item 5 (Potion)": a record of a database table, by its id and its name as read.
  static std::string Record(std::string_view table, int id, std::string_view name);
};

}  // namespace veskan
