/*
 * Binds the game's vocabulary to numbered chunks and hands out the plain terms by chunk number.
 * The ids fall into three groups: three shop sets, two inn sets and single terms, each with a
 * table of field names. BindChunk tries the shop ranges first, then the inn range, then the plain
 * table, and an id that fits none of them is ignored. Text reads only the plain terms.
 */
#include "data/Vocabulary.h"

namespace veskan {
namespace {

// Indexed by chunk id. A null entry means the id is no plain term: it belongs to a shop or inn
// set, or is not bound at all. Adding or removing a line shifts the names of all the ids after it.
const char* const kPlainNames[154] = {
    nullptr,
    nullptr,
    "battle_start",
    nullptr,
    "escape_failed",
    "victory",
    "defeat",
    "exp_received",
    "gold_received_before",
    "gold_received_after",
    "item_received",
    "battle_text_11",
    "battle_text_12",
    "battle_text_13",
    "battle_text_14",
    "battle_text_15",
    "battle_text_16",
    "battle_text_17",
    "battle_text_18",
    "battle_text_19",
    "battle_text_20",
    "battle_text_21",
    "battle_text_22",
    "battle_text_23",
    "battle_text_24",
    "battle_text_25",
    "battle_text_26",
    "battle_text_27",
    "battle_text_28",
    "battle_text_29",
    "battle_text_30",
    "battle_text_31",
    "battle_text_32",
    "battle_text_33",
    "battle_text_34",
    "battle_text_35",
    "level_up",
    "skill_learned",
    "battle_opening",
    "miss",
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    "possessed",
    "equipped",
    nullptr,
    "currency",
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    "party_fight",
    "party_auto",
    "party_escape",
    "command_104",
    "command_105",
    "menu_item",
    "menu_skill",
    "menu_equipment",
    nullptr,
    "menu_save",
    nullptr,
    "menu_end_game",
    nullptr,
    "title_new_game",
    "title_continue",
    nullptr,
    "title_quit",
    "menu_command_5",
    "menu_command_6",
    "menu_command_7",
    "menu_command_8_set",
    "menu_command_8_unset",
    "level",
    "status_label_124",
    "status_label_125",
    "normal_condition",
    "status_label_127",
    "level_short",
    "hp_short",
    "sp_short",
    "skill_screen_label",
    "attack",
    "defense",
    "spirit",
    "agility",
    "weapon",
    "shield",
    "armor",
    "helmet",
    "accessory",
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    "save_help",
    "load_help",
    "file_label",
    nullptr,
    nullptr,
    "end_game_question",
    "end_game_yes",
    "end_game_no",
};

// Three sets of 11 names in chunk order, so set s starts at index s * 11.
const char* const kShopNames[33] = {
    "shop0_greeting",    "shop0_regreeting",  "shop0_buy",        "shop0_sell",        "shop0_leave",
    "shop0_buy_select",  "shop0_buy_number",  "shop0_purchased",  "shop0_sell_select", "shop0_sell_number",
    "shop0_sold",        "shop1_greeting",    "shop1_regreeting", "shop1_buy",         "shop1_sell",
    "shop1_leave",       "shop1_buy_select",  "shop1_buy_number", "shop1_purchased",   "shop1_sell_select",
    "shop1_sell_number", "shop1_sold",        "shop2_greeting",   "shop2_regreeting",  "shop2_buy",
    "shop2_sell",        "shop2_leave",       "shop2_buy_select", "shop2_buy_number",  "shop2_purchased",
    "shop2_sell_select", "shop2_sell_number", "shop2_sold",
};

// Two sets of five names, the second starting at index 5.
const char* const kInnNames[10] = {
    "inn0_price_before", "inn0_price_after", "inn0_question", "inn0_stay", "inn0_leave",
    "inn1_price_before", "inn1_price_after", "inn1_question", "inn1_stay", "inn1_leave",
};

}  // namespace

// A chunk out of range or without a plain name gives an empty string, so Text(41) is empty
// although shop set 0 has a text there. The empty string is static because a reference to it is
// returned.
const std::string& Vocabulary::Text(int chunk) const {
  static const std::string kEmpty;
  if (chunk < 0 || chunk >= static_cast<int>(Texts.size()) || !kPlainNames[chunk]) return kEmpty;
  return Texts[chunk];
}

// Clears the texts in place; the number of slots and sets stays as it is.
void Vocabulary::Reset() {
  for (auto& t : Texts) t.clear();
  for (auto& s : Shops)
    for (auto& t : s.Texts) t.clear();
  for (auto& i : Inns)
    for (auto& t : i.Texts) t.clear();
}

void Vocabulary::BindChunk(uint32_t id, CatalogVarData& d, bool) {
  // Each set covers 11 ids from its base, and the ids between sets, such as 52 and 53, fall
  // through to null names and bind nothing. Chunk 56 lies in set 1 at offset 2, which is name 13,
  // "shop1_buy".
  static const uint32_t kShopBase[3] = {41, 54, 67};
  for (int s = 0; s < 3; ++s)
    if (id >= kShopBase[s] && id < kShopBase[s] + 11)
      return d.String(kShopNames[s * 11 + (id - kShopBase[s])], Shops[s].Texts[id - kShopBase[s]]);
  if (id >= 80 && id <= 89) {
    int set = id < 85 ? 0 : 1;
    // Chunk 87 gives set 1 and k = 2, which is name 7, "inn1_question".
    int k = static_cast<int>(id) - (set ? 85 : 80);
    return d.String(kInnNames[set * 5 + k], Inns[set].Texts[k]);
  }
  // The size of Texts is the only upper bound tested before the name table is indexed, so Texts
  // must not have more slots than that table has entries.
  if (id < Texts.size() && kPlainNames[id]) d.String(kPlainNames[id], Texts[id]);
}

}  // namespace veskan
