/*
 * Holds the defaults and chunk bindings for the system record and for the music, sound and
 * test-hero records it contains. SystemRecord resets its nested music and sound records along with
 * its own fields, and its BindChunk passes them on through d.Record, so their own BindChunk
 * methods describe what lies inside. Number and flag bindings carry the same defaults that Reset
 * sets, and the two must stay equal. The initial party and the menu each consist of a count and a
 * buffer bound as separate chunks, which the accessors at the end bring together.
 */
#include "data/SystemRecord.h"

namespace veskan {

void MusicRecord::Reset() {
  // IsOff compares with exactly this text, so a reset record counts as silent only while the two
  // spellings match.
  Name = "(OFF)";
  FadeIn = 0;
  Volume = 100;
  Tempo = 100;
  Balance = 50;
}

void MusicRecord::BindChunk(uint32_t id, CatalogVarData& d, bool) {
  switch (id) {
    case 1:
      d.String("name", Name);
      break;
    case 2:
      d.Integer("fade_in", FadeIn, 0);
      break;
    case 3:
      d.Integer("volume", Volume, 100);
      break;
    case 4:
      d.Integer("tempo", Tempo, 100);
      break;
    case 5:
      d.Integer("balance", Balance, 50);
      break;
  }
}

void MusicRecord::Assign(const CatalogBaseItem& source) {
  // The pointer form of dynamic_cast gives null for a source of another type, which is then left
  // to the base class instead of being read as music. The fields are copied one by one, so a field
  // added to the record has to be added here, in Reset and in operator== as well.
  auto* m = dynamic_cast<const MusicRecord*>(&source);
  if (!m) return CatalogBaseItem::Assign(source);
  Name = m->Name;
  FadeIn = m->FadeIn;
  Volume = m->Volume;
  Tempo = m->Tempo;
  Balance = m->Balance;
}

void SoundRecord::Reset() {
  Name = "(OFF)";
  Volume = 100;
  Tempo = 100;
  Balance = 50;
}

// Volume, tempo and balance keep the ids they have in MusicRecord. Id 2, the fade-in there,
// matches no case here and binds nothing.
void SoundRecord::BindChunk(uint32_t id, CatalogVarData& d, bool) {
  switch (id) {
    case 1:
      d.String("name", Name);
      break;
    case 3:
      d.Integer("volume", Volume, 100);
      break;
    case 4:
      d.Integer("tempo", Tempo, 100);
      break;
    case 5:
      d.Integer("balance", Balance, 50);
      break;
  }
}

void SoundRecord::Assign(const CatalogBaseItem& source) {
  // MusicRecord is a sibling class, not a base or a subclass, so a music source fails this cast
  // too and goes to the base Assign, despite the fields they have in common.
  auto* s = dynamic_cast<const SoundRecord*>(&source);
  if (!s) return CatalogBaseItem::Assign(source);
  Name = s->Name;
  Volume = s->Volume;
  Tempo = s->Tempo;
  Balance = s->Balance;
}

void TestHeroRecord::Reset() {
  HeroId = 1;
  Level = 1;
  Equipment = {};
}

void TestHeroRecord::BindChunk(uint32_t id, CatalogVarData& d, bool) {
  static const char* const kSlots[5] = {"weapon", "shield", "armor", "helmet", "accessory"};
  switch (id) {
    case 1:
      d.Integer("hero", HeroId, 1);
      break;
    case 2:
      d.Integer("level", Level, 1);
      break;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      // Ids 11 to 15 map to slots 0 to 4, so id 13 is "armor" in Equipment[2]. The case labels are
      // what keep the index inside both arrays.
      d.Integer(kSlots[id - 11], Equipment[id - 11], 0);
      break;
  }
}

// A virtual call in a constructor runs this class's own version, so a class derived from this one
// would not have its Reset called from here.
SystemRecord::SystemRecord() { Reset(); }

void SystemRecord::Reset() {
  Unused10 = 2000;
  for (auto& s : VehicleSheet) s.clear();
  VehicleIndex = {};
  TitlePicture.clear();
  GameOverPicture.clear();
  WindowSkin.clear();
  SystemGraphic2.clear();
  // Count and buffer are set together: a count of 1 with the single entry 1. InitialPartyAt(0)
  // then gives 1 and InitialPartyAt(1) gives 0. The menu below starts the same way.
  PartyCount = 1;
  InitialParty = {1};
  MenuCommandCount = 1;
  MenuCommands = {1};
  for (auto& m : Music) ResetRecord(m);
  for (auto& s : Sounds) ResetRecord(s);
  Transitions = {};
  WindowBackgroundMode = 0;
  FontKind = 0;
  Unused81 = 1;
  Unused82 = 1;
  BattleTestBackdrop.clear();
  BattleTestParty.Clear();
  SaveCount = 0;
  Unused94 = 1;
  Unused95 = Unused96 = 0;
  EquipByClass = 0;
  Unused98 = 0;
  FrameEnabled = 0;
  FramePicture.clear();
  RowsAffectBattle = false;
}

void SystemRecord::BindChunk(uint32_t id, CatalogVarData& d, bool reading) {
  static const char* const kVehicleSheets[3] = {"boat_sheet", "ship_sheet", "airship_sheet"};
  static const char* const kVehicleIndex[3] = {"boat_index", "ship_index", "airship_index"};
  static const char* const kMusic[8] = {"title_music", "battle_music", "victory_music", "inn_music",
                                        "boat_music",  "ship_music",   "airship_music", "game_over_music"};
  static const char* const kSounds[12] = {"cursor_sound",       "decision_sound",       "cancel_sound",
                                          "buzzer_sound",       "battle_start_sound",   "escape_sound",
                                          "enemy_attack_sound", "enemy_damage_sound",   "ally_damage_sound",
                                          "evasion_sound",      "enemy_defeated_sound", "item_use_sound"};
  static const char* const kTransitions[6] = {"teleport_erase",    "teleport_show",    "battle_start_erase",
                                              "battle_start_show", "battle_end_erase", "battle_end_show"};
  // Each block of consecutive ids is turned into an array index by subtracting its first id, and
  // returns before the switch. Id 15 gives VehicleIndex[1], "ship_index"; id 43 gives Sounds[2],
  // "cancel_sound", which is also the value of CancelSound. The order of the name tables must
  // therefore follow the MusicSlot and SoundSlot enums, or a setting would be bound under another
  // one's name.
  if (id >= 11 && id <= 13) return d.String(kVehicleSheets[id - 11], VehicleSheet[id - 11], true);
  if (id >= 14 && id <= 16) return d.Integer(kVehicleIndex[id - 14], VehicleIndex[id - 14], 0);
  if (id >= 31 && id <= 38) return d.Record(kMusic[id - 31], Music[id - 31]);
  if (id >= 41 && id <= 52) return d.Record(kSounds[id - 41], Sounds[id - 41]);
  if (id >= 61 && id <= 66) return d.Block(kTransitions[id - 61], Transitions[id - 61]);
  switch (id) {
    case 10:
      d.Integer("unused_10", Unused10, 2000);
      break;
    case 17:
      d.String("title_picture", TitlePicture, true);
      break;
    case 18:
      d.String("game_over_picture", GameOverPicture, true);
      break;
    case 19:
      d.String("window_skin", WindowSkin, true);
      break;
    case 20:
      d.String("system_graphic_2", SystemGraphic2, true);
      break;
    case 21:
      d.Integer("party_count", PartyCount, 1);
      break;
    case 22:
      d.Buffer("initial_party", InitialParty);
      break;
    case 26:
      d.Integer("menu_command_count", MenuCommandCount, 1);
      break;
    case 27:
      d.Buffer("menu_commands", MenuCommands);
      break;
    case 71:
      d.Integer("window_background_mode", WindowBackgroundMode, 0);
      break;
    case 72:
      d.Integer("font_kind", FontKind, 0);
      break;
    case 81:
      d.Integer("unused_81", Unused81, 1);
      break;
    case 82:
      d.Block("unused_82", Unused82);
      break;
    case 84:
      d.String("battle_test_backdrop", BattleTestBackdrop, true);
      break;
    case 85:
      d.List("battle_test_party", BattleTestParty);
      break;
    case 90:
      // Later editors keep the counter here, as they do in the map units.
      if (!reading) break;
      // Reached only when reading. Otherwise the break above leaves id 90 unbound, so the count is
      // offered under id 91 alone. Both cases bind the same SaveCount and set SharedTarget after
      // the call.
      d.Integer("save_count_90", SaveCount, 0);
      d.SharedTarget = true;
      break;
    case 91:
      d.Integer("save_count", SaveCount, 0);
      d.SharedTarget = true;
      break;
    case 94:
      d.Integer("unused_94", Unused94, 1);
      break;
    case 95:
      d.Integer("unused_95", Unused95, 0);
      break;
    case 96:
      d.Integer("unused_96", Unused96, 0);
      break;
    case 97:
      d.Integer("equip_by_class", EquipByClass, 0);
      break;
    case 98:
      d.Integer("unused_98", Unused98, 0);
      break;
    case 99:
      d.Integer("frame_enabled", FrameEnabled, 0);
      break;
    case 100:
      d.String("frame_picture", FramePicture, true);
      break;
    case 101:
      d.Boolean("rows_affect_battle", RowsAffectBattle, false);
      break;
  }
}

// The limit is the usable size, not PartyCount itself, because the count comes from its own chunk
// and may exceed the buffer. With a count of 4 and two entries stored, indexes 0 and 1 are read
// and 2 gives 0. A stored 0 looks the same to the caller as an index out of range.
int32_t SystemRecord::InitialPartyAt(int64_t index) const {
  if (index < 0 || static_cast<uint64_t>(index) >= InitialPartySize()) return 0;
  return InitialParty[static_cast<size_t>(index)];
}

int32_t SystemRecord::MenuCommandAt(int64_t index) const {
  // Same rule as InitialPartyAt, with the menu's own count and buffer. Entries are uint16_t, so
  // the widened result is never negative.
  if (index < 0 || static_cast<uint64_t>(index) >= MenuCommandsSize()) return 0;
  return MenuCommands[static_cast<size_t>(index)];
}

}  // namespace veskan
