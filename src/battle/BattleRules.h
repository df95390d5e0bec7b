#pragma once
// The battle's formulas and effect primitives: hits and evasion, critical hits, physical and
// skill damage with attributes, rows and variance, healing, parameter changes and conditions.
// All random numbers come from the battle environment's one generator, in a fixed order.
#include <cstdint>
#include <vector>

#include "game/Battler.h"

namespace veskan {

class SkillRecord;

// What the formulas ask of the battle screen; every default does nothing.
class BattleEffects {
 public:
  virtual ~BattleEffects() = default;
  // A system sound of the game (the database's numbering of battle sounds).
  virtual void PlaySystemSound(int /*sound*/) {}
  virtual void FlashScreen(int /*r*/, int /*g*/, int /*b*/, int /*strength*/, int /*frames*/) {}
  virtual void ClearMessageLine() {}
  // A battler at 0 HP: a monster's collapse, a hero's fall.
  virtual void Died(Battler& /*target*/) {}
  // A battler was damaged (a monster blinks, a hero shows the damage pose).
  virtual void Damaged(Battler& /*target*/, int32_t /*amount*/) {}
  virtual void Missed(Battler& /*target*/) {}
};

// System sound numbers the battle plays.
enum BattleSound : int { bsEnemyAttack = 6, bsEnemyDamage = 7, bsAllyDamage = 8, bsEvade = 9, bsEnemyDefeated = 10 };

struct StrikeResult {
  bool Missed = false;
  bool Critical = false;
  int32_t Damage = 0;
};

class BattleRules {
 public:
  // `kind` is the special battle kind of the running battle (0 normal .. 4 surround).
  BattleRules(const BattleEnv& env, int32_t kind, BattleEffects* effects = nullptr)
      : env_(env), kind_(kind), effects_(effects ? effects : &none_) {}

  // b scaled by the target's rates for these attributes (physical and magical apart).
  int32_t AttributeRate(int32_t b, const Battler& target,
                        const std::vector<int32_t>& attributeIds) const;
  int32_t PhysicalDamage(const Battler& a, const Battler& t) const;
  // A hero's strike with its attacking hand.
  int32_t HeroDamage(const Battler& hero, const Battler& t) const;
  int32_t SkillValue(const Battler& a, const SkillRecord& s, const Battler& t) const;
  // The miss chance in percent of a physical strike before the draw.
  double MissChance(const Battler& a, const Battler& t, bool heroStrike) const;
  // One physical strike of a on t, through ApplyDamage; the random draws in their order.
  StrikeResult Strike(Battler& a, Battler& t);
  // The conditions the attacking hand's weapon inflicts (or cures) on a struck target.
  void WeaponConditions(const Battler& a, Battler& t);
  // Adds variance of ±40 % around the value (D >= 1).
  int32_t Vary(int32_t d) const;

  bool ApplyDamage(Battler& t, int32_t d, int32_t releaseFactor, int32_t chance);
  bool ApplyHeal(Battler& t, int32_t n, int32_t chance);
  bool LowerStat(Battler& t, int stat, int32_t n, int32_t chance);
  bool RaiseStat(Battler& t, int stat, int32_t n, int32_t chance);
  bool AbsorbHp(Battler& a, Battler& t, int32_t n, int32_t chance);
  bool AbsorbSp(Battler& a, Battler& t, int32_t n, int32_t chance);
  bool InflictCondition(Battler& t, int32_t condition, int32_t chance);
  bool CureCondition(Battler& t, int32_t condition, int32_t chance);
  bool WeakenAttribute(Battler& t, int32_t attribute, int32_t chance);
  bool StrengthenAttribute(Battler& t, int32_t attribute, int32_t chance);

  // Stat numbers of LowerStat and RaiseStat: SP, then the four parameters.
  static constexpr int kStatSp = 1;

 private:
  template <class HasAttribute>
  int32_t RateBy(int32_t b, const Battler& target, HasAttribute has) const;
  bool Draw(int32_t chance) const { return env_.RandomBelow(100) < chance; }
  bool Defending(const Battler& t) const;
  // Row bonuses by battle kind: the back row in kinds 0 and 1, the front in 2, all in 3.
  bool RowCounts(int32_t row) const;
  const BattleEnv& env_;
  int32_t kind_;
  BattleEffects none_;
  BattleEffects* effects_;
};

}  // namespace veskan
