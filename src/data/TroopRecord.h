#pragma once
// Troops (monster groups): members, terrain where they appear and battle event pages.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/ByteArray.h"
#include "data/Catalog.h"
#include "data/EventRecord.h"

namespace veskan {

class TroopMemberRecord : public CatalogItem {
 public:
  int32_t MonsterId = 1;
  int32_t X = 0, Y = 0;
  bool Hidden = false;

  void Reset() override {
    MonsterId = 1;
    X = Y = 0;
    Hidden = false;
  }
  void BindChunk(uint32_t id, CatalogVarData& d, bool) override {
    switch (id) {
      case 1:
        d.Integer("monster", MonsterId, 1);
        break;
      case 2:
        d.Integer("x", X, 0);
        break;
      case 3:
        d.Integer("y", Y, 0);
        break;
      case 4:
        d.Boolean("hidden", Hidden, false);
        break;
    }
  }
};

class BattlePageCondition : public CatalogBaseItem {
 public:
  enum Bit {
    SwitchA = 1 << 0,
    SwitchB = 1 << 1,
    Variable = 1 << 2,
    Turn = 1 << 3,
    Exhaustion = 1 << 4,
    MonsterHp = 1 << 5,
    HeroHp = 1 << 6,
    MonsterTurn = 1 << 7,
    HeroTurn = 1 << 8,
    CommandChosen = 1 << 9
  };
  uint16_t Flags = 0;
  // Chunks 2..23 in order.
  std::array<int32_t, 22> Values{};

  BattlePageCondition() { Reset(); }
  void Reset() override;
  void BindChunk(uint32_t id, CatalogVarData& d, bool reading) override;
  int32_t Value(int chunk) const { return chunk >= 2 && chunk <= 23 ? Values[chunk - 2] : 0; }
  // The monster slot of the HP condition (chunk 10) or the turn condition (chunk 16) when it
  // names a member of a troop of `troopSize`; none otherwise, and the condition is then false.
  std::optional<size_t> MonsterSlot(int chunk, size_t troopSize) const {
    int32_t slot = Value(chunk);
    if ((chunk != 10 && chunk != 16) || slot < 0 || static_cast<size_t>(slot) >= troopSize)
      return std::nullopt;
    return static_cast<size_t>(slot);
  }

  // Interval i, base b, count t: i = 0 and t = b, or i > 0, t >= b and t mod i = b mod i.
  static bool TurnMatches(int64_t interval, int64_t base, int64_t count);
};

// A battle event page: its trigger and its command list.
class BattlePageRecord : public CommandPageRecord {
 public:
  BattlePageCondition Trigger;

  void Reset() override {
    CommandPageRecord::Reset();
    ResetRecord(Trigger);
  }
  void BindChunk(uint32_t id, CatalogVarData& d, bool) override {
    if (id == 2)
      d.Record("trigger", Trigger);
    else
      BindCommands(11, 12, id, d);
  }
};

// Made by its catalog (CreateWithId), which resets it.
class TroopRecord : public CatalogItem {
 public:
  std::string Name;
  Catalog<TroopMemberRecord> Members{kMissingMonster};
  int32_t AutoPlacement = 0;
  ByteArray Terrain;
  bool RandomAppearance = false;
  Catalog<BattlePageRecord> Pages{kMissingEventPage};

  void Reset() override;
  void BindChunk(uint32_t id, CatalogVarData& d, bool reading) override;
  // True beyond the array.
  bool MeetsOnTerrain(int64_t terrainId) const { return Terrain.At(terrainId, 1) != 0; }
};

class TroopCatalog : public Catalog<TroopRecord> {
 public:
  TroopCatalog() : Catalog(kMissingTroop) {}
};

}  // namespace veskan
