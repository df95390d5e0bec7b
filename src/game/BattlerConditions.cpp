// A battler's conditions: turn counters, priorities, restrictions, the turn processing, and
// which skills the conditions leave usable.
#include <algorithm>
#include <vector>

#include "base/Arith.h"
#include "data/AttributeRecord.h"
#include "data/ConditionRecord.h"
#include "data/FixedMessages.h"
#include "data/MissingRecord.h"
#include "data/SkillRecord.h"
#include "data/Vocabulary.h"
#include "game/Battler.h"
#include "game/BattlerRules.h"
#include "game/DbAccess.h"

namespace veskan {

using namespace unitrules;

namespace {
// A condition's HP and SP change directions.
enum : int32_t { kLoses = 0, kGains = 1 };
}  // namespace

// ---- Conditions ----------------------------------------------------------------------------

int32_t Battler::ConditionCount() const {
  // The veskan:: prefix is needed: inside the class the bare name finds this member, which hides
  // the free function.
  return static_cast<int32_t>(std::min<int64_t>(veskan::ConditionCount(E()), kMaxCounter));
}

// Ids outside the array answer 0, "not afflicted", so callers may pass an unchecked id.
int32_t Battler::ConditionTurns(int32_t c) const {
  if (c < 1 || static_cast<size_t>(c) > ConditionCounters.size()) return 0;
  return ConditionCounters[static_cast<size_t>(c - 1)];
}

void Battler::SetConditionTurns(int32_t c, int32_t turns) {
  // Only conditions of the table get a counter: an id from data cannot grow the array further.
  if (c < 1 || c > std::max<int32_t>(ConditionCount(), static_cast<int32_t>(ConditionCounters.size())))
    return;
  // The array grows to the whole table at once, so with the check above the index below is in
  // range.
  if (ConditionCounters.size() < static_cast<size_t>(ConditionCount()))
    ConditionCounters.resize(static_cast<size_t>(ConditionCount()), 0);
  ConditionCounters[static_cast<size_t>(c - 1)] = static_cast<uint16_t>(Clamp(turns, 0, kMaxCounter));
}

void Battler::AddCondition(int32_t c) {
  // A skill, item or command of real games may give a condition deleted since: not added.
  if (!FindConditionRecord(E(), c)) {
    // Returning before any change also means that a death condition absent from the table leaves
    // HP as the caller set it.
    ReportMissingRecord(kMissingCondition, "condition", c, IsHero() ? "a hero" : "a monster",
                        "the condition is not added");
    return;
  }
  // Adding a condition already held sets its counter back to 1, so its hold turns start over.
  SetConditionTurns(c, 1);
  if (c == kDeath) Hp = 0;

  // Conditions 10 or more below the highest priority held are driven out: with 60 on top, 50 goes
  // and 51 stays. The new condition counts as well, so it can be removed at once by a stronger
  // one.
  int32_t highest = -1;
  for (int32_t i = 1; i <= static_cast<int32_t>(ConditionCounters.size()); ++i)
    if (HasCondition(i))
      if (const ConditionRecord* s = FindConditionRecord(E(), i)) highest = std::max(highest, s->Priority);
  for (int32_t i = 1; i <= static_cast<int32_t>(ConditionCounters.size()); ++i) {
    if (!HasCondition(i)) continue;
    const ConditionRecord* s = FindConditionRecord(E(), i);
    if (s && int64_t{s->Priority} <= int64_t{highest} - 10) RemoveCondition(i);
  }

  if (!E().InBattle()) return;
  PoseState = 9;  // bad condition
  // Losing control voids a charge. A monster chooses again at once, since its earlier choice was
  // made under other conditions.
  if ((IsBerserk() || IsConfused()) && Action.Kind != BattlerAction::akAutomatic) {
    Charged = 0;
    if (IsMonster()) ChooseAction();
  }
  // Checked after the new choice, so a condition that forbids acting also discards an action just
  // chosen.
  if (!CanAct()) {
    Charged = 0;
    Action.Reset();
  }
  // The new condition may limit skill ratings, so a skill chosen earlier is tested again.
  if (Action.Kind == BattlerAction::akSkill && !CanUseSkill(Action.SkillId)) {
    Charged = 0;
    Action.Reset();
  }
  // Comes last so that the dead pose replaces the bad-condition pose set above. Modifiers, shifts,
  // charge and gauge do not outlast death.
  if (Hp == 0) {
    PoseState = 7;  // dead
    Modifiers = {};
    AttributeShifts.clear();
    Charged = 0;
    Gauge = 0;
  }
}

void Battler::RemoveCondition(int32_t c) {
  if (!HasCondition(c)) return;
  if (ConditionHeldByEquipment(c)) return;
  // Must be read before the counter is cleared, or the end of berserk or confusion would go
  // unnoticed.
  const bool wasWild = IsBerserk() || IsConfused();
  ConditionCounters[static_cast<size_t>(c - 1)] = 0;
  // Keeps HP and the death condition in step: whoever loses the condition has at least 1 HP.
  if (c == kDeath) Hp = std::max(Hp, 1);
  if (!E().InBattle()) return;
  // The action chosen while out of control is dropped, but only when no other condition still
  // causes that state.
  if (wasWild && !IsBerserk() && !IsConfused()) Action.Reset();
  RefreshPose();
}

int32_t Battler::TopCondition() const {
  int32_t best = 0, bestPriority = 0;
  for (int32_t c = 1; c <= static_cast<int32_t>(ConditionCounters.size()); ++c) {
    if (!HasCondition(c)) continue;
    const ConditionRecord* s = FindConditionRecord(E(), c);
    if (!s) continue;
    // The test for best == 0 lets the first condition in even with a negative priority. If ids 3
    // and 7 both have priority 50, 7 is the answer.
    if (best == 0 || s->Priority >= bestPriority) {  // ascending ids: the higher id wins ties
      best = c;
      bestPriority = s->Priority;
    }
  }
  return best;
}

std::string Battler::TopConditionName() const {
  const int32_t c = TopCondition();
  // Without any condition the name is vocabulary text 126, or empty when the tables are not wired.
  if (c == 0) return E().Database.Ready() ? VocabularyOf(E()).Text(126) : std::string();
  const ConditionRecord* s = FindConditionRecord(E(), c);
  return s ? s->Name : std::string();
}

int32_t Battler::TopConditionColour() const {
  const int32_t c = TopCondition();
  const ConditionRecord* s = c == 0 ? nullptr : FindConditionRecord(E(), c);
  return s ? s->Color : 0;
}

// Stores a snapshot of the strongest conditions; call it again after conditions change. The order
// agrees with TopCondition, so slot 0 holds the same id, and unused slots are 0.
void Battler::TopConditions() {
  struct Entry {
    int32_t Id, Priority;
  };
  std::vector<Entry> afflicted;
  for (int32_t c = 1; c <= static_cast<int32_t>(ConditionCounters.size()); ++c)
    if (HasCondition(c))
      if (const ConditionRecord* s = FindConditionRecord(E(), c)) afflicted.push_back({c, s->Priority});
  std::stable_sort(afflicted.begin(), afflicted.end(), [](const Entry& a, const Entry& b) {
    return a.Priority != b.Priority ? a.Priority > b.Priority : a.Id > b.Id;
  });
  TopConditionIds = {};
  for (size_t i = 0; i < afflicted.size() && i < TopConditionIds.size(); ++i)
    TopConditionIds[i] = afflicted[i].Id;
}

namespace {
// Stops at the first condition that passes the test. A test that returns false each time turns it
// into a visit of every condition held, which the hit rate and the skill limits use.
template <class F>
bool AnyAfflicted(const Battler& u, const BattleEnv& env, F test) {
  // Without a condition table the answer is false instead of a failing lookup, so a battler with
  // no environment can act.
  if (!env.Database.Conditions) return false;
  for (int32_t c = 1; c <= static_cast<int32_t>(u.ConditionCounters.size()); ++c)
    if (u.HasCondition(c))
      if (const ConditionRecord* s = FindConditionRecord(env, c); s && test(*s)) return true;
  return false;
}
}  // namespace

int32_t Battler::ConditionHitRate() const {
  int32_t rate = 100;
  bool any = false;
  AnyAfflicted(*this, E(), [&](const ConditionRecord& s) {
    // The first rate replaces the 100 even when it is higher; after that the lowest wins, so 60
    // and 30 give 30.
    rate = any ? std::min(rate, s.HitRate) : s.HitRate;
    any = true;
    return false;
  });
  return rate;
}

bool Battler::EvadesAll() const {
  return AnyAfflicted(*this, E(), [](const ConditionRecord& s) { return s.PhysicalMiss; });
}
bool Battler::ReflectsSkills() const {
  return AnyAfflicted(*this, E(), [](const ConditionRecord& s) { return s.ReflectSkills; });
}
bool Battler::EquipmentLocked() const {
  return AnyAfflicted(*this, E(), [](const ConditionRecord& s) { return s.EquipmentLocked; });
}
bool Battler::CanAct() const {
  return !AnyAfflicted(*this, E(), [](const ConditionRecord& s) { return s.Restriction == 1; });
}
bool Battler::IsBerserk() const {
  return AnyAfflicted(*this, E(), [](const ConditionRecord& s) { return s.Restriction == 2; });
}
bool Battler::IsConfused() const {
  return AnyAfflicted(*this, E(), [](const ConditionRecord& s) { return s.Restriction == 3; });
}
// With a recovery chance of 0 the roll in TickConditions never succeeds, so this restriction does
// not end by waiting.
bool Battler::IsDisabled() const {
  return AnyAfflicted(*this, E(),
                      [](const ConditionRecord& s) { return s.Restriction == 1 && s.RecoveryChance == 0; });
}

void Battler::FullRecovery() {
  // Clears the counters directly, not through RemoveCondition: conditions held by equipment go
  // too, and neither action nor pose is touched.
  std::fill(ConditionCounters.begin(), ConditionCounters.end(), 0);
  Hp = std::max(0, MaxHp());
  Sp = std::max(0, MaxSp());
}

void Battler::TickConditions() {
  for (int32_t c = 1; c <= static_cast<int32_t>(ConditionCounters.size()); ++c) {
    const int32_t t = ConditionTurns(c);
    if (t == 0) continue;
    const ConditionRecord* record = FindConditionRecord(E(), c);
    if (!record) continue;
    const ConditionRecord& s = *record;
    // The counter starts at 1, so with HoldTurns 3 the first roll comes on the fourth tick. No
    // random number is drawn before that.
    if (t > s.HoldTurns && E().Random100() < s.RecoveryChance) {
      // Asked before the removal, because afterwards another condition would be on top.
      const bool wasTop = IsHero() && TopCondition() == c;
      RemoveCondition(c);
      if (wasTop) RefreshPose();
      // On the turn a condition wears off it no longer changes HP or SP.
      continue;
    }
    // Saturates: a condition that never wears off must not wrap back to "not afflicted".
    SetConditionTurns(c, std::min(t + 1, kMaxCounter));
    // Only "loses" (0) and "gains" (1) act: most databases leave conditions such as blindness
    // at another direction, and a heal of 0 would pop up a "0" over every battler under them.
    const int32_t hpChange = ClampToInt32(int64_t{s.Changes[1]} + int64_t{MaxHp()} * s.Changes[0] / 100);
    // The change is a percentage of the maximum plus a fixed part: 10 percent of 250 HP and 5 make
    // 30. WoundHp leaves at least 1 HP, so conditions do not kill here.
    if (s.HpDirection == kLoses)
      WoundHp(hpChange);
    else if (s.HpDirection == kGains && hpChange != 0)
      GainHp(hpChange);
    // No test for 0 is needed for SP, since its changes show no pop-up.
    const int32_t spChange = ClampToInt32(int64_t{s.Changes[5]} + int64_t{MaxSp()} * s.Changes[4] / 100);
    if (s.SpDirection == kLoses)
      LoseSp(spChange);
    else if (s.SpDirection == kGains)
      GainSp(spChange);
  }
}

// ---- Skills --------------------------------------------------------------------------------

int32_t Battler::SkillSpCost(int32_t skillId) const {
  // A skill the database lacks costs nothing and, below, can never be used.
  const SkillRecord* record = FindSkillRecord(E(), skillId);
  if (!record) return 0;
  const SkillRecord& skill = *record;
  if (skill.SpPercentFlag != 0) {
    // The two kinds of cost round differently when halved. 15 percent of 300 SP is 45 and halves
    // down to 22, while a fixed cost of 7 halves up to 4.
    const int32_t cost = ClampToInt32(int64_t{MaxSp()} * skill.SpPercent / 100);
    return HalfSpCost() ? cost / 2 : cost;
  }
  return HalfSpCost() ? ClampToInt32((int64_t{skill.SpCost} + 1) / 2) : skill.SpCost;
}

int32_t Battler::SmallestSkillLimit(bool physical) const {
  int32_t limit = 11;  // above every rating: no limit
  AnyAfflicted(*this, E(), [&](const ConditionRecord& s) {
    // The strictest limit counts: conditions with limits 5 and 3 give 3.
    if (physical && s.LimitPhysical) limit = std::min(limit, s.PhysicalLimit);
    if (!physical && s.LimitMagical) limit = std::min(limit, s.MagicalLimit);
    return false;
  });
  return limit;
}

bool Battler::CanUseSkill(int32_t skillId) const {
  const SkillRecord* record = skillId == 0 ? nullptr : FindSkillRecord(E(), skillId);
  if (!record) return false;
  const SkillRecord& skill = *record;
  if (Sp < SkillSpCost(skillId)) return false;
  // A rating equal to the limit is already refused: under a limit of 3, rating 2 passes and 3 does
  // not.
  if (skill.PhysicalRating >= SmallestSkillLimit(true) || skill.MagicalRating >= SmallestSkillLimit(false))
    return false;

  // A hero needs a weapon with every kind 0 attribute the skill carries; one lacking is enough to
  // refuse. Monsters and skills that change attribute defence skip this.
  if (IsHero() && !skill.ChangesAttributeDefence) {
    const int32_t n = static_cast<int32_t>(skill.Attributes.Usable());
    for (int32_t a = 1; a <= n; ++a) {
      if (!skill.HasAttribute(a)) continue;
      const AttributeRecord* attribute = FindAttributeRecord(E(), a);
      if (attribute && attribute->Kind == 0 && !WeaponHasAttribute(a)) return false;
    }
  }

  // In the menu, types 1 to 3 are decided on their own. Any other skill must aim at allies and
  // have one of the first two effects or touch a condition with persistence 1.
  if (E().InMenu()) {
    switch (skill.Type) {
      case 1:
        // The default hook answers false, so teleport and escape skills stay unusable until the
        // hooks are wired.
        return E().Hook().TeleportPossible();
      case 2:
        return E().Hook().EscapePossible();
      case 3:
        return skill.UsableOnMap;
      default:
        break;
    }
    if (!IsAllyScope(skill.Scope)) return false;
    if (skill.Affects[0] || skill.Affects[1]) return true;
    const int32_t n = static_cast<int32_t>(skill.Conditions.Usable());
    for (int32_t c = 1; c <= n; ++c)
      if (skill.AffectsCondition(c))
        if (const ConditionRecord* s = FindConditionRecord(E(), c); s && s->Persistence == 1) return true;
    return false;
  }
  if (E().InBattle()) return IsOrdinarySkill(skill) || (skill.Type == 3 && skill.UsableInBattle);
  // In scenes other than menu and battle no skill can be used.
  return false;
}

bool Battler::SkillApplies(int32_t skillId) const {
  const SkillRecord* record = FindSkillRecord(E(), skillId);
  if (!record) return false;
  const SkillRecord& skill = *record;
  if (skill.Type == 3) return true;
  if (!IsOrdinarySkill(skill)) return false;
  // Here the battler is the target, not the user: a skill not meant for allies applies to anyone
  // alive.
  if (!IsAllyScope(skill.Scope)) return IsAlive();
  // A dead target accepts only a skill with condition effect 0 that includes death.
  if (!IsAlive()) return skill.ConditionEffect == 0 && skill.AffectsCondition(kDeath);
  // The flag alone decides, so a healing skill applies even at full HP.
  for (size_t i = 0; i < 6; ++i)
    if (skill.Affects[i]) return true;
  const int32_t n = static_cast<int32_t>(skill.Conditions.Usable());
  // A skill that works on conditions alone needs the target to have one of them.
  for (int32_t c = 1; c <= n; ++c)
    if (skill.AffectsCondition(c) && HasCondition(c)) return true;
  if (skill.ChangesAttributeDefence) {
    const int32_t m = static_cast<int32_t>(skill.Attributes.Usable());
    for (int32_t a = 1; a <= m; ++a)
      if (skill.HasAttribute(a)) return true;
  }
  return false;
}

}  // namespace veskan
