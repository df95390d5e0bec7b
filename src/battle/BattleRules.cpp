/*
 * Turns battler stats, rows and attribute rates into damage, healing and condition changes. Strike
 * shows the main path: MissChance and its draw, the critical draw, PhysicalDamage or HeroDamage,
 * Vary, ApplyDamage, and WeaponConditions if the target still has HP. The const value methods
 * leave the battlers alone, though SkillValue and Vary do draw random numbers; the bool primitives
 * change battlers and report whether they took hold. Adding, dropping or moving a draw shifts the
 * results of later ones.
 */
#include "battle/BattleRules.h"

#include <algorithm>
#include <cmath>

#include "data/AttributeRecord.h"
#include "data/ConditionRecord.h"
#include "data/ItemRecord.h"
#include "data/SkillRecord.h"
#include "game/DbAccess.h"
#include "game/Hero.h"

namespace veskan {
namespace {

constexpr int32_t kMaxDamage = 9999;
constexpr int32_t kMaxStatChange = 999;

int32_t Clamp32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

bool EnemyScope(uint8_t scope) { return scope <= 1; }

}  // namespace

int32_t BattleRules::AttributeRate(int32_t b, const Battler& t, const std::vector<int32_t>& ids) const {
  return RateBy(b, t, [&](int32_t id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); });
}

// Keeps the highest rate of each sort, Kind 0 in p and other kinds in m. The flags record that a
// rate was found, because 0 and negative numbers are rates too and can't stand for none.
template <class HasAttribute>
int32_t BattleRules::RateBy(int32_t b, const Battler& t, HasAttribute has) const {
  const AttributeCatalog* attributes = env_.Database.Attributes;
  if (!attributes) return b;
  bool physical = false, magical = false;
  int32_t p = 0, m = 0;
  for (const AttributeRecord& a : *attributes) {
    if (!has(a.Id)) continue;
    const int32_t rate = a.RateOfRank(t.EffectiveAttributeRank(a.Id));
    if (a.Kind == 0) {
      p = physical ? std::max(p, rate) : rate;
      physical = true;
    } else {
      m = magical ? std::max(m, rate) : rate;
      magical = true;
    }
  }
  if (physical && magical) {
    // Two rates multiply: 100 at 150 and 50 percent becomes 150, then 75. If either is negative
    // the lower one is used alone, as two negatives would give a positive product.
    if (p >= 0 && m >= 0) return Clamp32(int64_t{b} * p / 100 * m / 100);
    return Clamp32(int64_t{b} * std::min(p, m) / 100);
  }
  if (physical) return Clamp32(int64_t{b} * p / 100);
  if (magical) return Clamp32(int64_t{b} * m / 100);
  return b;
}

bool BattleRules::RowCounts(int32_t row) const {
  switch (kind_) {
    case 0:
    case 1:
      return row == 1;
    case 2:
      return row == 0;
    case 3:
      return true;
    default:
      return false;
  }
}

bool BattleRules::Defending(const Battler& t) const {
  return t.Action.Kind == BattlerAction::akBasic && t.Action.Basic == BattlerAction::baDefend;
}

int32_t BattleRules::PhysicalDamage(const Battler& a, const Battler& t) const {
  // Attack 100 against Defense 60 gives 50 - 15 = 35. With no attribute rates, the attacker's row
  // bonus makes it 43 and a counting row of the target then 32.
  int64_t b = std::max(0, a.Attack() / 2 - t.Defense() / 4);
  // The attacker's row counts the other way round: the front row hits harder.
  if (a.IsHero() && (kind_ == 3 || (kind_ != 4 && RowCounts(1 - a.Row)))) b = b * 125 / 100;
  b = RateBy(Clamp32(b), t, [&](int32_t id) { return a.WeaponHasAttribute(id); });
  if (t.IsHero() && RowCounts(t.Row)) b = b * 75 / 100;
  return Clamp32(b);
}

// Follows the steps of PhysicalDamage, but with the attacking hand's attack and weapon. A battler
// that is not a Hero is passed on to PhysicalDamage.
int32_t BattleRules::HeroDamage(const Battler& hero, const Battler& t) const {
  const auto* h = dynamic_cast<const Hero*>(&hero);
  if (!h) return PhysicalDamage(hero, t);
  int64_t b = std::max(0, h->HandAttack() / 2 - t.Defense() / 4);
  if (kind_ == 3 || (kind_ != 4 && RowCounts(1 - h->Row))) b = b * 125 / 100;
  const ItemRecord* weapon = h->AttackingWeapon();
  b = RateBy(Clamp32(b), t, [&](int32_t id) { return weapon && weapon->HasAttribute(id); });
  // A monster counts as standing in the front row.
  if (RowCounts(t.IsHero() ? t.Row : 0)) b = b * 75 / 100;
  return Clamp32(b);
}

int32_t BattleRules::SkillValue(const Battler& a, const SkillRecord& s, const Battler& t) const {
  int64_t v = int64_t{s.BaseEffect} + int64_t{a.Attack()} * s.PhysicalRating / 20 +
              int64_t{a.Spirit()} * s.MagicalRating / 40;
  if (EnemyScope(s.Scope) && !s.Affects[7])
    v -= int64_t{t.Defense()} * s.PhysicalRating / 40 + int64_t{t.Spirit()} * s.MagicalRating / 80;
  // Floored before the rates, so a strong defence gives 0, while a negative rate can still turn a
  // positive value into a negative one.
  v = std::max<int64_t>(v, 0);
  v = RateBy(Clamp32(v), t, [&](int32_t id) { return s.HasAttribute(id); });
  if (v > 0 && s.Variance > 0) {
    // With a value of 100 and a variance of 4, w is 40 and the result lies between 80 and 120.
    const int64_t w = std::max<int64_t>(1, v * std::min(s.Variance, 10) / 10);
    v = v + env_.RandomBelow(Clamp32(w + 1)) - w / 2;
  }
  return Clamp32(v);
}

// A hit rate of 90 at a condition rate of 100 leaves 10; a target twice as agile makes it 15, and
// RaiseEvasion and a counting row add 25 each, giving 65.
double BattleRules::MissChance(const Battler& a, const Battler& t, bool heroStrike) const {
  double h = 100 - (int64_t{a.HitRate()} * a.ConditionHitRate()) / 100;
  if (!a.IgnoreEvasion()) {
    // An agility of 0 would divide by zero: it counts as 1.
    const double ratio = double(std::max(1, t.Agility())) / std::max(1, a.Agility());
    h = h * (1 + (ratio - 1) * 0.5);
    if (t.RaiseEvasion()) h += 25;
    const bool rowApplies = heroStrike || t.IsHero();
    if (rowApplies && RowCounts(t.IsHero() ? t.Row : 0)) h += 25;
  }
  if (!t.CanAct()) h = 0;
  return h;
}

// 100 becomes 80 to 120. Values below 1 pass unchanged and without a draw, so a negative amount
// that will heal is not varied.
int32_t BattleRules::Vary(int32_t d) const {
  if (d < 1) return d;
  const int32_t v = std::max(1, d * 4 / 10);
  return Clamp32(int64_t{d} + env_.RandomBelow(v + 1) - v / 2);
}

StrikeResult BattleRules::Strike(Battler& a, Battler& t) {
  StrikeResult r;
  if (t.EvadesAll()) {
    r.Missed = true;
    effects_->Missed(t);
    return r;
  }
  const double h = MissChance(a, t, a.IsHero());
  // Drawn in hundredths of a percent: a miss chance of 12.5 covers the draws 0 to 1249.
  if (env_.RandomBelow(10000) < h * 100) {
    r.Missed = true;
    effects_->PlaySystemSound(bsEvade);
    effects_->Missed(t);
    return r;
  }
  double k = a.CriticalChance();
  if (t.PreventCritical() || a.SameSide(t)) k = 0;
  if (env_.RandomBelow(10000) < k * 100) {
    r.Critical = true;
    effects_->FlashScreen(28, 28, 28, 20, 8);
  }
  int64_t d = a.IsHero() ? HeroDamage(a, t) : PhysicalDamage(a, t);
  if (r.Critical)
    d *= 3;
  else if (a.Charged)
    d *= 2;
  // A critical strike replaces the doubling but uses up the charge too. A miss returns earlier and
  // keeps it.
  a.Charged = 0;
  d = Vary(Clamp32(d));
  // Noted before ApplyDamage reduces it for a defender or caps it at 9999, so it may exceed the HP
  // lost.
  r.Damage = Clamp32(d);
  // Chance 100 and release factor 10 let both checks pass, yet their draws are still made.
  ApplyDamage(t, r.Damage, 10, 100);
  if (t.Hp > 0) WeaponConditions(a, t);
  return r;
}

void BattleRules::WeaponConditions(const Battler& a, Battler& t) {
  const auto* hero = dynamic_cast<const Hero*>(&a);
  const ItemRecord* weapon = hero ? hero->AttackingWeapon() : nullptr;
  const ConditionCatalog* conditions = env_.Database.Conditions;
  if (!weapon || !conditions) return;
  // The weapon's cure flag shares the item record's wearer-condition field.
  const bool cures = weapon->InflictsOnWearer == 1;
  for (const ConditionRecord& c : *conditions) {
    if (!weapon->HasCondition(c.Id) || weapon->ConditionChance < 1) continue;
    if (cures) {
      if (t.HasCondition(c.Id)) CureCondition(t, c.Id, weapon->ConditionChance);
    } else if (!t.HasCondition(c.Id)) {
      InflictCondition(t, c.Id, weapon->ConditionChance);
    }
  }
}

// A negative d ends as healing: -40 on a target that is not defending becomes a heal of 40, after
// a second draw in ApplyHeal.
bool BattleRules::ApplyDamage(Battler& t, int32_t d, int32_t releaseFactor, int32_t chance) {
  if (!Draw(chance)) return false;
  if (Defending(t)) d = t.MightyGuard() ? d / 4 : d / 2;
  d = std::min(kMaxDamage, d);
  effects_->PlaySystemSound(t.IsMonster() ? bsEnemyDamage : bsAllyDamage);
  if (d < 0) return ApplyHeal(t, -d, 100);
  t.LoseHp(d, true);
  t.PopupTimer = 128;
  effects_->Damaged(t, d);
  // A target at 0 HP leaves here, before the blow can shake off conditions.
  if (t.Hp == 0) {
    effects_->Died(t);
    return true;
  }
  if (env_.RandomBelow(10) < releaseFactor) {
    const ConditionCatalog* conditions = env_.Database.Conditions;
    if (conditions)
      for (const ConditionRecord& c : *conditions)
        if (t.HasCondition(c.Id) && env_.RandomBelow(100) < c.DamageRecoveryChance) t.RemoveCondition(c.Id);
  }
  return true;
}

bool BattleRules::ApplyHeal(Battler& t, int32_t n, int32_t chance) {
  if (!Draw(chance)) return false;
  n = std::min(kMaxDamage, n);
  if (!t.IsAlive() || n == 0) return false;
  t.GainHp(n);
  return true;
}

bool BattleRules::LowerStat(Battler& t, int stat, int32_t n, int32_t chance) {
  if (!Draw(chance)) return false;
  n = std::min(kMaxStatChange, n);
  if (stat == kStatSp) return t.LoseSp(n) != 0;
  return t.ChangeModifier(stat, -n) != 0;
}

// For SP the result is true once the draw passes, whatever GainSp did; other stats report whether
// ChangeModifier returned a nonzero change.
bool BattleRules::RaiseStat(Battler& t, int stat, int32_t n, int32_t chance) {
  if (!Draw(chance)) return false;
  n = std::min(kMaxStatChange, n);
  if (stat == kStatSp) {
    t.GainSp(n);
    return true;
  }
  return t.ChangeModifier(stat, n) != 0;
}

bool BattleRules::AbsorbHp(Battler& a, Battler& t, int32_t n, int32_t chance) {
  if (!Draw(chance)) return false;
  if (Defending(t)) n = t.MightyGuard() ? n / 4 : n / 2;
  // Capped by the target's HP, so the attacker gains no more than is there: 50 on a plain defender
  // becomes 25, and 10 if only 10 HP are left.
  n = std::min({kMaxDamage, n, t.Hp});
  if (n <= 0) return false;
  t.LoseHp(n, true);
  a.GainHp(n);
  if (t.Hp == 0) effects_->Died(t);
  return true;
}

bool BattleRules::AbsorbSp(Battler& a, Battler& t, int32_t n, int32_t chance) {
  if (!Draw(chance)) return false;
  n = std::min({kMaxStatChange, n, t.Sp});
  if (n <= 0) return false;
  t.LoseSp(n);
  a.GainSp(n);
  return true;
}

// A condition already present counts as success without a draw. Otherwise a chance of 80 at a rate
// of 50 falls to 40, and a guard of 25 leaves 30. A rank outside 0 to 4 skips the rate.
bool BattleRules::InflictCondition(Battler& t, int32_t condition, int32_t chance) {
  const ConditionRecord* record = FindConditionRecord(env_, condition);
  if (!record) return false;
  if (t.HasCondition(condition)) {
    if (!record->Messages[2].empty()) effects_->ClearMessageLine();
    return true;
  }
  const int32_t rank = t.ConditionRank(condition);
  int64_t c = chance;
  if (rank >= 0 && rank <= 4) c = c * record->RateOfRank(rank) / 100;
  c = c * (100 - t.ConditionGuard(condition)) / 100;
  if (env_.RandomBelow(100) >= c) return false;
  t.AddCondition(condition);
  // The battler is asked again, so an AddCondition that did not take hold is reported as a
  // failure.
  if (!t.HasCondition(condition)) return false;
  if (t.Hp == 0) effects_->Died(t);
  return true;
}

// Draws before looking at the condition, unlike InflictCondition, so the generator moves on even
// when there is nothing to cure.
bool BattleRules::CureCondition(Battler& t, int32_t condition, int32_t chance) {
  if (!Draw(chance)) return false;
  if (!t.HasCondition(condition)) return false;
  t.RemoveCondition(condition);
  return true;
}

bool BattleRules::WeakenAttribute(Battler& t, int32_t attribute, int32_t chance) {
  if (!Draw(chance)) return false;
  return t.LowerResistance(attribute);
}

bool BattleRules::StrengthenAttribute(Battler& t, int32_t attribute, int32_t chance) {
  if (!Draw(chance)) return false;
  return t.RaiseResistance(attribute);
}

}  // namespace veskan
