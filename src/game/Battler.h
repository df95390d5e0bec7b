#pragma once
// The battler base of heroes and monsters: HP and SP, battle modifiers, conditions with their
// turn counters, attribute shifts, the chosen action, the time gauge and what the battle screen
// draws a battler from.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/Catalog.h"
#include "game/BattleEnv.h"

namespace veskan {

class SkillRecord;

// The action a battler has chosen for its next turn.
struct BattlerAction {
  enum Kind : uint8_t { akBasic = 0, akSkill = 1, akTransform = 2, akItem = 3, akNone = 4, akAutomatic = 5 };
  enum Basic : uint8_t {
    baAttack = 0,
    baDoubleAttack,
    baDefend,
    baObserve,
    baChargeUp,
    baSelfDestruct,
    baEscape,
    baNothing,
    baChangeRow
  };
  enum Target : uint8_t { tgNone = 0, tgHero = 1, tgAllHeroes = 2, tgMonster = 3, tgAllMonsters = 4 };

  uint8_t Kind = akNone;
  uint8_t Basic = baAttack;
  int32_t SkillId = 0;
  int32_t TransformId = 0;
  int32_t ItemId = 0;
  int32_t SkillWindowTop = 0;
  int32_t SwitchOn = 0;
  int32_t SwitchOff = 0;
  uint8_t TargetKind = tgNone;
  int32_t TargetIndex = 0;

  void Reset() { *this = BattlerAction{}; }
};

class Battler : public CatalogItem {
 public:
  // Condition id 1 is death throughout.
  static constexpr int32_t kDeath = 1;
  static constexpr int32_t kMaxGauge = 300000;
  static constexpr int kTopConditionSlots = 5;
  static constexpr int32_t kMaxParameter = 9999;

  enum Parameter { prAttack = 2, prDefense = 3, prSpirit = 4, prAgility = 5 };
  // Pop-up timers: a number that rises and falls, a lethal hit, a text.
  static constexpr int32_t kPopupNumber = 131;
  static constexpr int32_t kPopupLethal = 127;
  static constexpr int32_t kPopupText = 223;

  Battler() = default;
  void AttachEnv(const BattleEnv* env) { env_ = env; }
  const BattleEnv* Env() const { return env_; }

  // ---- What each kind of battler answers ----
  virtual std::string Name() const = 0;  // raw game text
  virtual int32_t MaxHp() const = 0;
  virtual int32_t MaxSp() const = 0;
  virtual int32_t BaseAttack() const = 0;
  virtual int32_t BaseDefense() const = 0;
  virtual int32_t BaseSpirit() const = 0;
  virtual int32_t BaseAgility() const = 0;
  virtual int32_t HandAgility() const = 0;
  virtual int32_t AttributeRank(int32_t attributeId) const = 0;
  virtual int32_t ConditionRank(int32_t conditionId) const = 0;
  virtual bool WeaponHasAttribute(int32_t /*attributeId*/) const { return false; }
  virtual int32_t WeaponConditionChance(int32_t /*conditionId*/) const { return 0; }
  virtual int32_t ConditionGuard(int32_t /*conditionId*/) const { return 0; }
  virtual double CriticalChance() const = 0;
  virtual int32_t HitRate() const = 0;
  virtual bool MightyGuard() const { return false; }
  virtual bool Preemptive() const { return false; }
  virtual bool DoubleAttack() const { return false; }
  virtual bool AttackAll() const { return false; }
  virtual bool IgnoreEvasion() const { return false; }
  virtual bool PreventCritical() const { return false; }
  virtual bool RaiseEvasion() const { return false; }
  virtual bool HalfSpCost() const { return false; }
  virtual bool NoTerrainDamage() const { return false; }
  virtual int32_t WeaponSpCost() const { return 0; }
  virtual bool SameSide(const Battler& other) const = 0;
  virtual bool IsHero() const = 0;
  virtual bool IsMonster() const = 0;
  virtual bool MayUseItem(int32_t /*itemId*/) const { return false; }
  virtual bool CanUseSkill(int32_t skillId) const;
  virtual void ChooseAction() = 0;

  // ---- Effective parameters ----
  int32_t Attack() const;
  int32_t Defense() const;
  int32_t Spirit() const;
  int32_t Agility() const;

  // ---- HP, SP and modifiers ----
  int32_t GainHp(int32_t n);
  int32_t LoseHp(int32_t n, bool canKill);
  int32_t WoundHp(int32_t n);
  int32_t GainSp(int32_t n);
  int32_t LoseSp(int32_t n);
  int32_t ChangeModifier(int parameter, int32_t n);
  void ShowText(const std::string& raw);
  // HP and SP cut to the maximums (after a level or bonus change).
  void ClampHpSp();

  // ---- Attribute shifts ----
  int32_t AttributeShift(int32_t attributeId) const;
  int32_t EffectiveAttributeRank(int32_t attributeId) const;
  bool LowerResistance(int32_t attributeId);
  bool RaiseResistance(int32_t attributeId);

  // ---- Conditions ----
  int32_t ConditionTurns(int32_t conditionId) const;
  void SetConditionTurns(int32_t conditionId, int32_t turns);
  bool HasCondition(int32_t conditionId) const { return ConditionTurns(conditionId) > 0; }
  virtual void AddCondition(int32_t conditionId);
  virtual void RemoveCondition(int32_t conditionId);
  int32_t TopCondition() const;
  std::string TopConditionName() const;
  int32_t TopConditionColour() const;
  void TopConditions();
  int32_t ConditionHitRate() const;
  bool EvadesAll() const;
  bool ReflectsSkills() const;
  bool EquipmentLocked() const;
  bool IsAlive() const { return Present && Hp > 0; }
  bool CanAct() const;
  bool IsBerserk() const;
  bool IsConfused() const;
  bool ActsFreely() const { return CanAct() && !IsBerserk() && !IsConfused(); }
  bool IsDisabled() const;
  virtual void FullRecovery();
  void TickConditions();
  bool SkillApplies(int32_t skillId) const;
  // The SP a skill costs this battler (percentage and half-cost rules applied).
  int32_t SkillSpCost(int32_t skillId) const;

  // ---- Turns and the end of battle ----
  void CountOwnTurn() { ++TurnCount; }
  bool OwnTurnMatches(int32_t interval, int32_t base) const;
  virtual void EndBattle();

  // ---- Drawing state ----
  void Flash(int32_t r, int32_t g, int32_t b, double strength, int32_t frames);
  void Shake(int32_t power, int32_t speed, int32_t duration);
  // One frame of flash and shake.
  void UpdateFlashAndShake();
  // One frame of the number pop-up.
  void UpdatePopup();
  // Offset of the pop-up above the battler while it shows; false when it does not show.
  bool PopupOffset(int32_t& dy) const;

  void Reset() override;
  void BindChunk(uint32_t, CatalogVarData&, bool) override {}

  // ---- Fields ----
  uint8_t Present = 1;
  BattlerAction Action;
  int32_t Hp = 0, Sp = 0;
  std::array<int32_t, 4> Modifiers{};       // attack, defense, spirit, agility
  std::vector<uint16_t> AttributeShifts;    // shift + 1 per attribute id from 1
  std::vector<uint16_t> ConditionCounters;  // per condition id from 1: 0, or 1 + turns lasted
  uint8_t Charged = 0;
  int32_t Gauge = 0;
  int32_t Mirrored = 0;
  int32_t AnimationFrame = 0;
  uint8_t PoseState = 0;
  int32_t X = 0, Y = 0, HomeX = 0, HomeY = 0, MoveX = 0, MoveY = 0;
  int32_t RequestedRow = 0, Row = 0;
  int32_t PopupTimer = 0;
  // What the pop-up shows: a number in a colour of the system graphic, or a text.
  int32_t PopupNumber = 0;
  int32_t PopupColour = 0;
  std::string PopupTextRaw;
  bool PopupIsText = false;
  int32_t FlashRed = 0, FlashGreen = 0, FlashBlue = 0;
  double FlashStrength = 0;
  int32_t FlashFrames = 0;
  int32_t ShakePower = 0, ShakeSpeed = 0, ShakeOffset = 0, ShakeDuration = 0;
  int32_t TurnCount = 0;
  int32_t ActionCategory = 0;
  int32_t ActState = 0;
  int32_t ClassOverride = -1;
  uint8_t PoseBeforeDamage = 0;
  std::array<int32_t, kTopConditionSlots> TopConditionIds{};

 protected:
  // Heroes refresh their pose after condition changes in battle.
  virtual void RefreshPose() {}
  // Heroes keep conditions that their armour inflicts.
  virtual bool ConditionHeldByEquipment(int32_t /*conditionId*/) const { return false; }
  int32_t ConditionCount() const;
  // The attack and defense rule of conditions: halving and doubling marks cancel each other.
  int32_t ApplyHalveDouble(int32_t value, int mark) const;
  void PopNumber(int32_t n, int32_t colour, int32_t timer);
  int32_t& Modifier(int parameter) { return Modifiers[static_cast<size_t>(parameter - prAttack)]; }

  // Never null: a battler without an environment sees an empty one, whose lookups raise.
  const BattleEnv& E() const;
  const BattleEnv* env_ = nullptr;

 private:
  int32_t ApplyFirstMark(int32_t value, int mark) const;
  int32_t SmallestSkillLimit(bool physical) const;
};

}  // namespace veskan
