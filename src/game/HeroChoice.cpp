// A hero's battle presentation state and its automatic choice of action (auto battle, and
// heroes under conditions that take the choice away).
#include <algorithm>

#include "data/ConditionRecord.h"
#include "data/SkillRecord.h"
#include "game/BattlerRules.h"
#include "game/DbAccess.h"
#include "game/Hero.h"
#include "game/Party.h"

namespace veskan {

using namespace unitrules;

namespace {

// The first living monster by troop slot gets a bonus: focusing one target ends fights sooner.
int FirstLivingSlot(const std::vector<Battler*>& troop) {
  for (size_t i = 0; i < troop.size(); ++i)
    if (troop[i] && troop[i]->IsAlive()) return static_cast<int>(i);
  // With nobody alive, -1 matches no troop index, so no slot gets the focus bonus and the plain
  // attack falls back to target 0.
  return -1;
}

// Dividing as double keeps the fraction; a whole of zero or less scores 0 instead of dividing by
// zero.
double Fraction(int32_t value, int32_t whole) { return whole > 0 ? static_cast<double>(value) / whole : 0.0; }

}  // namespace

int32_t Hero::PoseIndex() const {
  switch (PoseState) {
    case 1:
      // Mirroring swaps the right-hand and left-hand strike poses.
      return Mirrored ? 2 : 1;
    case 2:
      return Mirrored ? 1 : 2;
    case 3:
      return 1;
    case 4:
    case 12:
      return 8;
    case 5: {
      if (Action.SkillId == 0) return 3;
      const SkillRecord* skill = FindSkillRecord(E(), Action.SkillId);
      // A skill may bring its own pose for this hero; without a skill id, a record or an entry for
      // the hero, pose 3 is used.
      const BattlerLookRecord* data = skill ? skill->BattlerAnimations.FindById(Id) : nullptr;
      return data ? data->Pose : 3;
    }
    case 6:
      return 11;
    case 7:
      return 4;
    case 8:
      return 5;
    case 9: {
      const ConditionRecord* s = TopCondition() ? FindConditionRecord(E(), TopCondition()) : nullptr;
      return s ? s->Pose : 6;
    }
    case 10:
      return 7;
    case 13:
    case 16:
      return 9;
    case 14:
      return 10;
    default:
      return 0;
  }
}

// Outside strikes a frame lasts 20 ticks. At tick 70 the phase is 70 / 20 = 3, which shows frame 1
// in the ordinary back-and-forth cycle but still frame 2 in the damage pose. Strikes and state 10
// run through once and hold frame 2.
int32_t Hero::PoseFrame(int32_t ticks, int32_t speed) const {
  static constexpr int32_t kCycle[4] = {0, 1, 2, 1};
  static constexpr int32_t kDamage[4] = {0, 1, 2, 2};
  const int32_t t = std::max(0, ticks);
  switch (PoseState) {
    case 1:
    case 2:
    case 3:
      return std::min(2, t / std::max(1, speed));  // a speed of 0 from data must not divide
    case 8:
      return kDamage[t / 20 % 4];
    case 10:
      return std::min(2, t / 20);
    default:
      return kCycle[t / 20 % 4];
  }
}

void Hero::ApplyRowChange(bool flipped) {
  if (RequestedRow == Row) return;
  // Heroes stand to the right of the monsters: the front is to the left.
  int32_t step = RequestedRow == 0 ? -24 : 24;
  // A mirrored hero in a flipped formation keeps the normal direction, because the two reversals
  // cancel; either one alone turns -24 into 24.
  if (flipped != (Mirrored != 0)) step = -step;
  X += step;
  // The place the hero returns to after a strike moves with it.
  HomeX += step;
  // Both ends of a strike's path shift by the same amount, so a step in progress keeps its length.
  MoveX += step;
  Row = RequestedRow;
}

// The order is a priority: zero HP hides conditions, and a condition hides the defend pose. The
// tick counter is left alone, so a caller that wants the pose from its first frame must reset it.
void Hero::RefreshPose() {
  if (Hp == 0)
    PoseState = 7;
  else if (TopCondition() != 0)
    PoseState = 9;
  else if (Action.Kind == BattlerAction::akBasic && Action.Basic == BattlerAction::baDefend)
    PoseState = 10;
  else
    PoseState = 0;
}

void Hero::ChooseAction() {
  const BattleEnv& env = E();
  const std::vector<Battler*>& troop = env.Troop;
  const Party* party = env.Party;
  const int members = party ? party->MemberCount() : 0;
  // Clearing first means a hero who cannot act leaves with an empty action, not last turn's.
  Action.Reset();

  if (!CanAct()) return;
  if (IsBerserk() || IsConfused()) {
    Action.Kind = BattlerAction::akBasic;
    Action.Basic = BattlerAction::baAttack;
    // Berserk is tested before confusion, so a hero with both goes for the monsters.
    if (IsBerserk()) {
      Action.TargetKind = BattlerAction::tgMonster;
      Action.TargetIndex = env.RandomBelow(static_cast<int32_t>(troop.size()));
    } else {
      Action.TargetKind = BattlerAction::tgHero;
      Action.TargetIndex = env.RandomBelow(members);
    }
    return;
  }

  const int firstLiving = FirstLivingSlot(troop);
  // Scores one skill on one target as the share of HP it would change, less a charge for its SP
  // cost. Allies are passed with slot -1, which is not read on their path.
  auto rate = [&](const SkillRecord& skill, const Battler& target, bool enemy, int slot) -> double {
    const int32_t cost = skill.SpPercentFlag != 0
                             ? static_cast<int32_t>(int64_t{MaxSp()} * skill.SpPercent / 100)
                             : skill.SpCost;
    if (!enemy) {
      if (!target.IsAlive())
        return skill.ConditionEffect == 0 && skill.AffectsCondition(kDeath) ? skill.BaseEffect / 1000.0 + 1
                                                                            : 0.0;
      if (!skill.Affects[0]) return 0.0;
      // Healing beyond the missing HP is worth nothing. With 150 of 200 HP, a heal of 80 counts as
      // 50 and scores 0.25; a cost of 10 from 80 maximum SP takes off 0.125 * 0.125, leaving about
      // 0.234.
      const int32_t v = std::min(env.Hook().SkillValue(*this, target, skill.Id), target.MaxHp() - target.Hp);
      double r = Fraction(v, target.MaxHp());
      if (MaxSp() > 0) r = std::max(0.0, r - Fraction(cost, MaxSp()) * 0.125);
      return r;
    }
    if (!target.IsAlive() || !skill.Affects[0]) return 0.0;
    const int32_t v = std::min(env.Hook().SkillValue(*this, target, skill.Id), target.Hp);
    double r = Fraction(v, target.Hp);
    // The value is capped at the target's HP, so a killing blow divides to exactly 1.0 and the
    // comparison is reliable. On the first living monster, at a tenth of maximum SP, it ends as
    // (1.5 - 0.025) * 1.5 + 0.5 = 2.7125.
    if (r == 1.0) r = 1.5;
    if (MaxSp() > 0) r = std::max(0.0, r - Fraction(cost, MaxSp()) * 0.25);
    if (slot == firstLiving) r = r * 1.5 + 0.5;
    return r;
  };

  // Skills: the best total, and for single targets the best target.
  double bestSkill = 0;
  int32_t bestSkillId = 0;
  int bestSkillTarget = 0;
  for (uint16_t skillId : Skills) {
    const SkillRecord* skill = FindSkillRecord(env, skillId);
    if (!skill || !IsOrdinarySkill(*skill) || !CanUseSkill(skillId)) continue;
    double total = 0;
    int target = 0;
    switch (skill->Scope) {
      case 0:
      case 1:
        for (size_t i = 0; i < troop.size(); ++i) {
          if (!troop[i]) continue;
          const double r = rate(*skill, *troop[i], true, static_cast<int>(i));
          // A skill on all monsters adds up its scores, while a single-target skill keeps the best
          // one; the strict comparison leaves ties with the lower slot.
          if (skill->Scope == 1) {
            total += r;
          } else if (r > total) {
            total = r;
            target = static_cast<int>(i);
          }
        }
        break;
      case 2:
        total = rate(*skill, *this, false, -1);
        break;
      default:
        // Without a party the member count is 0, so the null pointer is never followed here.
        for (int i = 0; i < members; ++i) {
          const double r = rate(*skill, *party->Member(i), false, -1);
          if (skill->Scope == 4) {
            total += r;
          } else if (r > total) {
            total = r;
            target = i;
          }
        }
        break;
    }
    // Chance only varies skills that already have some use; a total of 0 stays 0 and cannot be
    // picked.
    if (total > 0) total += env.Random100() / 100.0;
    if (total > bestSkill) {
      bestSkill = total;
      bestSkillId = skillId;
      bestSkillTarget = target;
    }
  }

  // The plain attack.
  double bestAttack = 0;
  // This target stands if no monster scores above zero in the loop below.
  int attackTarget = firstLiving < 0 ? 0 : firstLiving;
  for (size_t i = 0; i < troop.size(); ++i) {
    const Battler* monster = troop[i];
    if (!monster || !monster->IsAlive()) continue;
    const int32_t v = std::min(env.Hook().PhysicalDamage(*this, *monster), monster->Hp);
    double r = Fraction(v, monster->Hp);
    if (r == 1.0) r = 1.5;
    if (static_cast<int>(i) == firstLiving) r = r * 1.5 + 0.5;
    // The attack gets a weight of 1.5 that skills do not: taking half the HP of a monster that is
    // not first gives 0.75 before the random part.
    if (r > 0) r = env.Random100() / 100.0 + r * 1.5;
    if (r > bestAttack) {
      bestAttack = r;
      attackTarget = static_cast<int>(i);
    }
  }

  // A tie goes to the plain attack, which costs no turn of skill logic below.
  if (bestAttack < bestSkill && bestSkillId != 0) {
    const SkillRecord& skill = LookupSkillRecord(env, bestSkillId);
    Action.Kind = BattlerAction::akSkill;
    Action.SkillId = bestSkillId;
    switch (skill.Scope) {
      case 0:
        Action.TargetKind = BattlerAction::tgMonster;
        Action.TargetIndex = bestSkillTarget;
        break;
      case 1:
        Action.TargetKind = BattlerAction::tgAllMonsters;
        break;
      case 2:
        Action.TargetKind = BattlerAction::tgHero;
        // The clamp turns a negative slot into 0, so the index stays valid as a number.
        Action.TargetIndex = party ? std::max(0, party->SlotOf(Id)) : 0;
        break;
      case 3:
        Action.TargetKind = BattlerAction::tgHero;
        Action.TargetIndex = bestSkillTarget;
        break;
      default:
        Action.TargetKind = BattlerAction::tgAllHeroes;
        break;
    }
    return;
  }
  Action.Kind = BattlerAction::akBasic;
  Action.Basic = BattlerAction::baAttack;
  if (AttackAll()) {
    Action.TargetKind = BattlerAction::tgAllMonsters;
  } else {
    Action.TargetKind = BattlerAction::tgMonster;
    Action.TargetIndex = attackTarget;
  }
}

}  // namespace veskan
