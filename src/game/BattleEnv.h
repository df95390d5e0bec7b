#pragma once
// What battlers, heroes and the party borrow from the running game. The lead's start-up fills
// one of these; tests fill it with a small database and no hooks.
#include <cstdint>
#include <string>
#include <vector>

namespace veskan {

class HeroCatalog;
class ClassCatalog;
class SkillCatalog;
class ItemCatalog;
class ConditionCatalog;
class AttributeCatalog;
class SystemRecord;
class Vocabulary;
class BattleSettings;
class MonsterCatalog;
class TroopCatalog;
class SystemState;
class Party;
class Heroes;
class Battler;
class Random;
struct DecodedImage;

// Services of other subsystems. Every default does nothing, so a caller wires only what it has.
class IPartyHooks {
 public:
  virtual ~IPartyHooks() = default;
  // Level-up and learned-skill lines (raw game text) for the message pool, closed by a group end.
  virtual void PushMessage(const std::string& /*raw*/) {}
  virtual void EndMessageGroup() {}
  // A flash of the whole screen (colour components 0..31).
  virtual void FlashScreen(int /*r*/, int /*g*/, int /*b*/, int /*strength*/, int /*frames*/) {}
  // A timer's shown second changed: every map event chooses its page again.
  virtual void RefreshMapEventPages() {}
  // The leader may have changed: the party's map character takes its graphic again.
  virtual void RefreshPartySprite() {}
  // Teleport allowed, a teleport target besides the escape entry, and not aboard the airship.
  virtual bool TeleportPossible() { return false; }
  // Escape allowed, an escape target set, and not aboard the airship.
  virtual bool EscapePossible() { return false; }
  // The decoded face-set image named by game data (located in the "FaceSet" folder); false
  // when it cannot be had.
  virtual bool LoadFaceSet(const std::string& /*rawFile*/, DecodedImage& /*image*/) { return false; }
  // Battle formulas the automatic choice rates with: a skill's effect on a target and the damage
  // of a plain attack.
  virtual int32_t SkillValue(const Battler&, const Battler&, int32_t /*skillId*/) { return 0; }
  virtual int32_t PhysicalDamage(const Battler&, const Battler&) { return 0; }
};

// The database tables battlers read; all set, or none (then every lookup raises its message).
struct BattleTables {
  const HeroCatalog* Heroes = nullptr;
  const ClassCatalog* Classes = nullptr;
  const SkillCatalog* Skills = nullptr;
  const ItemCatalog* Items = nullptr;
  const ConditionCatalog* Conditions = nullptr;
  const AttributeCatalog* Attributes = nullptr;
  const SystemRecord* System = nullptr;
  const veskan::Vocabulary* Vocabulary = nullptr;
  const BattleSettings* Battle = nullptr;
  // Set by the game; battles without them have no troop.
  const MonsterCatalog* Monsters = nullptr;
  const TroopCatalog* Troops = nullptr;
  bool Ready() const {
    return Heroes && Classes && Skills && Items && Conditions && Attributes && System && Vocabulary && Battle;
  }
};

struct BattleEnv {
  BattleTables Database;
  SystemState* System = nullptr;  // the current scene decides menu and battle rules
  veskan::Random* Random = nullptr;
  veskan::Party* Party = nullptr;
  veskan::Heroes* Heroes = nullptr;
  IPartyHooks* Hooks = nullptr;
  // The monsters of the running battle, by troop slot; empty outside battle.
  std::vector<Battler*> Troop;

  bool InMenu() const;
  bool InBattle() const;
  IPartyHooks& Hook() const;
  int32_t Random100() const;
  int32_t RandomBelow(int32_t n) const;
};

}  // namespace veskan
