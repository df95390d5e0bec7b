#pragma once
// The system record of the database: vehicles, title and system graphics, the initial party,
// the menu, music and sound settings, transitions and the battle-test party.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/Catalog.h"

namespace veskan {

// A music setting; the name "(OFF)" means silence.
class MusicRecord : public CatalogBaseItem {
 public:
  std::string Name = "(OFF)";
  int32_t FadeIn = 0;
  int32_t Volume = 100;
  int32_t Tempo = 100;
  int32_t Balance = 50;

  void Reset() override;
  void BindChunk(uint32_t id, CatalogVarData& d, bool reading) override;
  void Assign(const CatalogBaseItem& source) override;
  bool operator==(const MusicRecord& o) const {
    return Name == o.Name && FadeIn == o.FadeIn && Volume == o.Volume && Tempo == o.Tempo &&
           Balance == o.Balance;
  }
  bool IsOff() const { return Name == "(OFF)"; }
};

// A sound setting; chunk 2 is not used.
class SoundRecord : public CatalogBaseItem {
 public:
  std::string Name = "(OFF)";
  int32_t Volume = 100;
  int32_t Tempo = 100;
  int32_t Balance = 50;

  void Reset() override;
  void BindChunk(uint32_t id, CatalogVarData& d, bool reading) override;
  void Assign(const CatalogBaseItem& source) override;
  bool operator==(const SoundRecord& o) const {
    return Name == o.Name && Volume == o.Volume && Tempo == o.Tempo && Balance == o.Balance;
  }
  bool IsOff() const { return Name == "(OFF)"; }
};

// One member of the battle-test party.
class TestHeroRecord : public CatalogItem {
 public:
  int32_t HeroId = 1;
  int32_t Level = 1;
  std::array<int16_t, 5> Equipment{};  // weapon, shield, armour, helmet, accessory

  void Reset() override;
  void BindChunk(uint32_t id, CatalogVarData& d, bool reading) override;
  // 0 for a slot outside 0..4.
  int32_t EquipmentAt(int64_t slot) const { return slot < 0 || slot > 4 ? 0 : Equipment[slot]; }
};

class SystemRecord : public CatalogBaseItem {
 public:
  SystemRecord();

  int32_t Unused10 = 2000;
  std::array<std::string, 3> VehicleSheet;
  std::array<int32_t, 3> VehicleIndex{};
  std::string TitlePicture, GameOverPicture, WindowSkin, SystemGraphic2;
  int32_t PartyCount = 1;
  std::vector<uint16_t> InitialParty{1};
  int32_t MenuCommandCount = 1;
  std::vector<uint16_t> MenuCommands{1};
  // Title, battle, victory, inn, vehicles 1-3, game over.
  std::array<MusicRecord, 8> Music;
  // Cursor, decision, cancel, buzzer, battle start, escape, enemy attack, enemy damaged,
  // ally damaged, evasion, enemy defeated, item use.
  std::array<SoundRecord, 12> Sounds;
  // Teleport erase/show, battle start erase/show, battle end erase/show.
  std::array<uint8_t, 6> Transitions{};
  int32_t WindowBackgroundMode = 0;
  int32_t FontKind = 0;
  int32_t Unused81 = 1;
  uint8_t Unused82 = 1;
  std::string BattleTestBackdrop;
  Catalog<TestHeroRecord> BattleTestParty{kMissingHero};
  int32_t SaveCount = 0;  // chunk 91, or 90 in files of later editors
  int32_t Unused94 = 1, Unused95 = 0, Unused96 = 0;
  int32_t EquipByClass = 0;
  int32_t Unused98 = 0;
  int32_t FrameEnabled = 0;
  std::string FramePicture;
  bool RowsAffectBattle = false;

  enum MusicSlot {
    TitleMusic,
    BattleMusic,
    VictoryMusic,
    InnMusic,
    Vehicle1Music,
    Vehicle2Music,
    Vehicle3Music,
    GameOverMusic
  };
  enum SoundSlot {
    CursorSound,
    DecisionSound,
    CancelSound,
    BuzzerSound,
    BattleStartSound,
    EscapeSound,
    EnemyAttackSound,
    EnemyDamageSound,
    AllyDamageSound,
    EvasionSound,
    EnemyDefeatedSound,
    ItemUseSound
  };

  void Reset() override;
  void BindChunk(uint32_t id, CatalogVarData& d, bool reading) override;

  // 0 outside the entries in use (the count, never more than the buffer holds).
  int32_t InitialPartyAt(int64_t index) const;
  size_t InitialPartySize() const { return UsableCount(PartyCount, InitialParty.size() * 2, 2); }
  int32_t MenuCommandAt(int64_t index) const;
  size_t MenuCommandsSize() const { return UsableCount(MenuCommandCount, MenuCommands.size() * 2, 2); }
  // The editor raises the count on every save of the database.
  void CountSave() { ++SaveCount; }
};

}  // namespace veskan
