/*
 * Runs the monsters of a battle: it builds a troop from its database record, places its members
 * and picks what each monster does. A monster stores its id and changing state, while its base
 * values are read from the database record on each call, so the environment must be attached and
 * MonsterId set before they are asked for. ChooseAction weighs the record's actions with
 * ActionWeights, draws one and has FillAction turn it into Action with a target. Setup and choice
 * both draw from the environment's random numbers, so adding or reordering draws changes how a
 * seeded battle goes.
 */
#include "battle/Monster.h"

#include <algorithm>

#include "data/MissingRecord.h"
#include "data/MonsterRecord.h"
#include "data/SkillRecord.h"
#include "data/TroopRecord.h"
#include "game/BattlerRules.h"
#include "game/DbAccess.h"
#include "game/Hero.h"
#include "game/Party.h"
#include "game/SystemState.h"

namespace veskan {
namespace {

// The values are compared with the number stored in an action record, so their order is part of
// the data format. ConditionHolds treats a number outside this list as a condition that does not
// hold.
enum ActionCondition : uint8_t {
  acAlways = 0,
  acSwitch,
  acPartyTurn,
  acMonstersAlive,
  acOwnHp,
  acOwnSp,
  acPartyLevel,
  acPartyExhaustion
};

// Both ends count, and a range with a above b holds for no value.
bool Within(int64_t v, int32_t a, int32_t b) { return v >= a && v <= b; }

}  // namespace

// --- One monster

const MonsterRecord& Monster::Record() const { return LookupMonsterRecord(E(), MonsterId); }

std::string Monster::Name() const { return Record().Name; }
int32_t Monster::MaxHp() const { return Record().MaxHp; }
int32_t Monster::MaxSp() const { return Record().MaxSp; }
int32_t Monster::BaseAttack() const { return Record().Attack; }
int32_t Monster::BaseDefense() const { return Record().Defense; }
int32_t Monster::BaseSpirit() const { return Record().Spirit; }
int32_t Monster::BaseAgility() const { return Record().Agility; }
int32_t Monster::AttributeRank(int32_t attributeId) const { return Record().AttributeRank(attributeId); }
int32_t Monster::ConditionRank(int32_t conditionId) const { return Record().ConditionRank(conditionId); }

// The record stores the N of a 1 in N chance and the result is a percentage: 30 gives about 3.33,
// and 1 gives 100.
double Monster::CriticalChance() const {
  const MonsterRecord& r = Record();
  // A chance of 1 in 0 or fewer is no chance.
  return r.CanCritical && r.CriticalChance > 0 ? 100.0 / r.CriticalChance : 0.0;
}

int32_t Monster::HitRate() const { return Record().MissesOften ? 70 : 90; }
int32_t Monster::Experience() const { return Record().Exp; }
int32_t Monster::Gold() const { return Record().Gold; }
int32_t Monster::DropItem() const { return Record().DropItem; }
int32_t Monster::DropChance() const { return Record().DropChance; }
bool Monster::Flying() const { return Record().Flying; }
bool Monster::SemiTransparent() const { return Record().Transparent; }

void Monster::Reset() {
  Battler::Reset();
  BlinkTimer = CollapseTimer = BurstTimer = 0;
  // A random start from 0 to 63 keeps the monsters from bobbing in step. It costs one draw per
  // reset.
  BobPhase = E().RandomBelow(64);
}

void Monster::SetupMonster(int32_t monsterId) {
  // The id comes first because MaxHp and MaxSp below read the record it names.
  MonsterId = monsterId;
  Reset();
  Hp = MaxHp();
  Sp = MaxSp();
}

void Monster::Transform(int32_t monsterId) {
  // Checked before MonsterId changes, since Record would raise on the next stat read if the id
  // named nothing.
  if (!FindMonsterRecord(E(), monsterId)) {
    ReportMissingRecord(
        kMissingMonster, "monster", monsterId,
        "troop " + std::to_string(TroopId) + ", member " + std::to_string(TroopMember) + ": transformation",
        "the monster stays as it is");
    return;
  }
  MonsterId = monsterId;
  // MaxHp already reads the new record here. With a new maximum of 50, 80 HP become 50 and 30 HP
  // stay 30.
  Hp = std::min(Hp, MaxHp());
  // SP is raised to the new maximum, and one left above it would show more than the monster
  // can hold: it ends at the new maximum either way.
  Sp = MaxSp();
  Flash(31, 31, 31, 31, 20);
}

void Monster::UpdateFrame() {
  UpdateFlashAndShake();
  BlinkTimer = std::max(0, BlinkTimer - 1);
  CollapseTimer = std::max(0, CollapseTimer - 1);
  BurstTimer = std::max(0, BurstTimer - 1);
  PopupTimer = std::max(0, PopupTimer - 4);
  // The mask wraps the phase from 65535 back to 0, so it cannot overflow however long the battle
  // lasts.
  BobPhase = (BobPhase + 1) & 0xFFFF;
}

// Answers a party slot, or -1 without a party or a living member, which callers must check before
// using it as a target. Dead slots are drawn again, so the living members share the chance
// equally.
int32_t Monster::RandomLivingHero() const {
  const Party* party = E().Party;
  if (!party) return -1;
  bool anyAlive = false;
  for (int i = 0; i < party->MemberCount(); ++i) anyAlive = anyAlive || party->Member(i)->IsAlive();
  // Drawing until a living member comes up would never end without one.
  if (!anyAlive) return -1;
  for (;;) {
    const int32_t slot = E().RandomBelow(party->MemberCount());
    if (party->Member(slot)->IsAlive()) return slot;
  }
}

// Conditions that need the system state or the party do not hold when the environment lacks it, so
// a battle without them still gets an answer.
bool Monster::ConditionHolds(const MonsterActionRecord& a) const {
  const BattleEnv& env = E();
  const Party* party = env.Party;
  switch (a.Condition) {
    case acAlways:
      return true;
    case acSwitch:
      return env.System && env.System->GetSwitch(a.ConditionSwitch);
    case acPartyTurn:
      return party && party->TurnMatches(a.ConditionA, a.ConditionB);
    case acMonstersAlive: {
      int32_t alive = 0;
      for (const Battler* m : env.Troop) alive += m && m->IsAlive() ? 1 : 0;
      return Within(alive, a.ConditionA, a.ConditionB);
    }
    // A maximum of 0 gives no percentage: the condition does not hold.
    case acOwnHp:
      // Widened to 64 bits before multiplying, so large HP cannot overflow. The division drops the
      // fraction: 33 of 50 HP is 66 percent, and 1 of 300 is 0.
      return MaxHp() > 0 && Within(int64_t{Hp} * 100 / MaxHp(), a.ConditionA, a.ConditionB);
    case acOwnSp:
      return MaxSp() > 0 && Within(int64_t{Sp} * 100 / MaxSp(), a.ConditionA, a.ConditionB);
    case acPartyLevel:
      return party && Within(party->AverageLevel(), a.ConditionA, a.ConditionB);
    case acPartyExhaustion:
      return party && Within(party->ExhaustionRate(), a.ConditionA, a.ConditionB);
    default:
      return false;
  }
}

// Works in two passes. The first rates the actions whose condition holds and scales them against
// the best; the second zeroes skills that would do nothing. As the scaling comes first, a useless
// skill still holds the others down: with that skill at 50 and an attack at 40, both end at 0 and
// no action is chosen.
std::vector<int32_t> Monster::ActionWeights() const {
  const MonsterRecord& record = Record();
  std::vector<int32_t> weights;
  weights.reserve(record.Actions.Count());
  for (const MonsterActionRecord& a : record.Actions) {
    int32_t w = ConditionHolds(a) ? a.Rating : 0;
    // A skill the database lacks keeps its rating, because FillAction turns it into an attack.
    // Testing for that first also keeps CanUseSkill from being asked about an id without a record.
    if (a.Kind == 1 && !SkillIsMissing(a) && !CanUseSkill(a.SkillId)) w = 0;
    weights.push_back(std::max(0, w));
  }
  const int32_t best = weights.empty() ? 0 : *std::max_element(weights.begin(), weights.end());
  // Without a positive rating there is no best to scale against, and the weights are all 0
  // already. Otherwise ratings of 50, 45 and 40 become 10, 5 and 0.
  if (best <= 0) return weights;
  // Only actions rated within 9 of the best keep a chance; the best gets 10.
  for (int32_t& w : weights)
    if (w > 0) w = std::max(0, w + 10 - best);
  size_t i = 0;
  for (const MonsterActionRecord& a : record.Actions) {
    // The index advances here, before the continues below, so the weights stay in step with the
    // record's actions.
    int32_t& w = weights[i++];
    if (w == 0 || a.Kind != 1) continue;
    const SkillRecord* skill = FindSkillRecord(E(), a.SkillId);
    if (!skill || !unitrules::IsOrdinarySkill(*skill)) continue;
    // Scope 2 lands on the monster itself, so only its own state matters. Scopes 3 and 4 need at
    // least one troop member the skill applies to.
    if (skill->Scope == 2 && !SkillApplies(a.SkillId)) w = 0;
    if (skill->Scope == 3 || skill->Scope == 4) {
      bool applies = false;
      for (const Battler* m : E().Troop) applies = applies || (m && m->SkillApplies(a.SkillId));
      if (!applies) w = 0;
    }
  }
  return weights;
}

void Monster::ChooseAction() {
  // Cleared first, so each early return below leaves the monster with an empty action and not with
  // last turn's.
  Action.Reset();
  if (!CanAct()) return;
  // Tested before confusion, so a monster that is both berserk and confused attacks a hero.
  if (IsBerserk() || Charged) {
    const int32_t slot = RandomLivingHero();
    if (slot < 0) return;
    Action.Kind = BattlerAction::akBasic;
    Action.Basic = BattlerAction::baAttack;
    Action.TargetKind = BattlerAction::tgHero;
    Action.TargetIndex = slot;
    return;
  }
  if (IsConfused()) {
    Action.Kind = BattlerAction::akBasic;
    Action.Basic = BattlerAction::baAttack;
    Action.TargetKind = BattlerAction::tgMonster;
    // The draw covers the whole troop, the monster's own slot included.
    Action.TargetIndex = E().RandomBelow(static_cast<int32_t>(E().Troop.size()));
    return;
  }
  const std::vector<int32_t> weights = ActionWeights();
  int64_t sum = 0;
  for (int32_t w : weights) sum += w;
  if (sum <= 0) return;
  // The sum is kept in 64 bits and capped here, because RandomBelow is given a 32-bit bound.
  const int32_t r = E().RandomBelow(static_cast<int32_t>(std::min<int64_t>(sum, INT32_MAX)));
  int64_t before = 0;
  for (size_t i = 0; i < weights.size(); ++i) {
    // Each action owns a stretch of the range as long as its weight. With weights 10, 0 and 5, a
    // draw of 0 to 9 takes the first and 10 to 14 the third; a weight of 0 owns nothing and is
    // never taken.
    if (r < before + weights[i]) {
      FillAction(*Record().Actions.ItemAt(static_cast<int64_t>(i)));
      return;
    }
    before += weights[i];
  }
}

// Answers false for actions that are not skills. ActionWeights and FillAction both ask, so that
// they agree on which skills become attacks.
bool Monster::SkillIsMissing(const MonsterActionRecord& a) const {
  if (a.Kind != 1 || FindSkillRecord(E(), a.SkillId)) return false;
  ReportMissingRecord(kMissingSkill, "skill", a.SkillId,
                      "troop " + std::to_string(TroopId) + ", member " + std::to_string(TroopMember) +
                          ", action " + std::to_string(a.Id),
                      "the monster attacks instead");
  return true;
}

// Relies on ChooseAction having reset Action: fields not set here keep their reset values, as does
// the target when no hero is left alive.
void Monster::FillAction(const MonsterActionRecord& a) {
  auto aimAtHero = [&] {
    const int32_t slot = RandomLivingHero();
    if (slot < 0) return;
    Action.TargetKind = BattlerAction::tgHero;
    Action.TargetIndex = slot;
  };
  // Returns before the switch settings at the end, so the substitute attack does not carry the
  // action's switches.
  if (SkillIsMissing(a)) {
    Action.Kind = BattlerAction::akBasic;
    Action.Basic = BattlerAction::baAttack;
    aimAtHero();
    return;
  }
  switch (a.Kind) {
    case 0:
      Action.Kind = BattlerAction::akBasic;
      Action.Basic = a.BasicAction;
      if (a.BasicAction == BattlerAction::baAttack || a.BasicAction == BattlerAction::baDoubleAttack)
        aimAtHero();
      else if (a.BasicAction == BattlerAction::baSelfDestruct)
        Action.TargetKind = BattlerAction::tgAllHeroes;
      break;
    case 1: {
      Action.Kind = BattlerAction::akSkill;
      Action.SkillId = a.SkillId;
      const SkillRecord* skill = FindSkillRecord(E(), a.SkillId);
      if (!skill || !unitrules::IsOrdinarySkill(*skill)) break;
      switch (skill->Scope) {
        case 0:
          aimAtHero();
          break;
        case 1:
          Action.TargetKind = BattlerAction::tgAllHeroes;
          break;
        case 2:
          Action.TargetKind = BattlerAction::tgMonster;
          // Ids start at 1 and the troop list at 0, so the monster with id 3 targets slot 2.
          Action.TargetIndex = Id - 1;
          break;
        case 3: {
          const std::vector<Battler*>& troop = E().Troop;
          Action.TargetKind = BattlerAction::tgMonster;
          Action.TargetIndex = 0;
          // Draws until a member fits, at most 100 times so that the search ends even if none
          // does; slot 0 then stays the target.
          for (int tries = 0; tries < 100 && !troop.empty(); ++tries) {
            const int32_t slot = E().RandomBelow(static_cast<int32_t>(troop.size()));
            if (troop[static_cast<size_t>(slot)] &&
                troop[static_cast<size_t>(slot)]->SkillApplies(a.SkillId)) {
              Action.TargetIndex = slot;
              break;
            }
          }
          break;
        }
        case 4:
          Action.TargetKind = BattlerAction::tgAllMonsters;
          break;
        default:
          break;
      }
      break;
    }
    case 2:
      Action.Kind = BattlerAction::akTransform;
      Action.TransformId = a.TransformInto;
      break;
    default:
      return;
  }
  if (a.SwitchOn) Action.SwitchOn = a.SwitchOnId;
  if (a.SwitchOff) Action.SwitchOff = a.SwitchOffId;
}

// --- The troop

std::unique_ptr<CatalogItem> Troop::CreateWithId(int32_t id) const {
  // The environment is attached before the monster is handed out, because SetupMonster uses it at
  // once for its random draw and its record.
  auto m = std::make_unique<Monster>();
  m->SetId(id);
  m->AttachEnv(env_);
  return m;
}

// The troop keeps ownership. The list has to be taken again after SetupTroop, which clears the
// troop and builds new monsters.
std::vector<Battler*> Troop::Members() const {
  std::vector<Battler*> list;
  list.reserve(Count());
  for (Monster& m : *this) list.push_back(&m);
  return list;
}

// Goes through the members twice: the first pass creates them and decides who is present, the
// second places them and sets their gauges. Placement needs the final number of present monsters
// and the corrected kind, neither of which is known until the first pass is over.
void Troop::SetupTroop(int32_t troopId, int32_t& kind, bool firstStrike, bool autoHeroPlacement,
                       const std::function<void(Monster&)>& loadGraphic, const MonsterPlacement& place) {
  Clear();
  TroopId = troopId;
  static const BattleEnv empty;
  const BattleEnv& env = env_ ? *env_ : empty;
  const TroopRecord& troop = LookupTroopRecord(env, troopId);
  bool anyPresent = false;
  // The troop's members that come to the battle, in slot order.
  std::vector<const TroopMemberRecord*> coming;
  for (const TroopMemberRecord& member : troop.Members) {
    if (!FindMonsterRecord(env, member.MonsterId)) {
      ReportMissingRecord(kMissingMonster, "monster", member.MonsterId,
                          "troop " + std::to_string(troopId) + ", member " + std::to_string(member.Id),
                          "the member is left out of the battle");
      continue;
    }
    coming.push_back(&member);
    // Numbered by count and not by the member's own id, so a member left out makes no gap. If the
    // second of three is missing, the third gets id 2 while TroopMember still says 3.
    Monster& m = FindOrCreate(static_cast<int32_t>(Count()) + 1);
    m.TroopId = troopId;
    m.TroopMember = member.Id;
    m.SetupMonster(member.MonsterId);
    bool present = !member.Hidden;
    // The first member that is not hidden is present without a draw, so random appearance cannot
    // empty the field. Each later one stays on 9 of the 15 possible draws, or 60 percent.
    if (present && troop.RandomAppearance && anyPresent) present = env.RandomBelow(15) < 9;
    m.Present = present ? 1 : 0;
    anyPresent = anyPresent || present;
    if (loadGraphic) loadGraphic(m);
  }
  int32_t presentCount = 0;
  for (const Monster& m : *this) presentCount += m.Present ? 1 : 0;
  const int members = env.Party ? env.Party->MemberCount() : 0;
  // Kind 3 needs automatic hero placement and two party members, kind 4 an automatically placed
  // troop and two present monsters. Otherwise they fall back to 1 and 2, and the caller sees the
  // change through the reference.
  if (kind == 3 && (!autoHeroPlacement || members < 2)) kind = 1;
  if (kind == 4 && (troop.AutoPlacement == 0 || presentCount < 2)) kind = 2;

  const bool automatic = troop.AutoPlacement != 0 || kind == 3 || kind == 4;
  int32_t k = 0;
  size_t slot = 0;
  for (Monster& m : *this) {
    // Pairs each monster with its record by position, which works because both were added in the
    // same order.
    const TroopMemberRecord& member = *coming[slot++];
    int32_t x = member.X, y = member.Y;
    // The callback may overwrite x and y, which start as the record's position. When it is used,
    // the kind 2 flip below is skipped.
    if (automatic && place)
      place(k, m.Present ? presentCount : static_cast<int32_t>(Count()), m, x, y);
    else if (kind == 2)
      x = 320 - x;
    const int32_t half = m.PictureHeight / 2;
    // Keeps the picture between 0 and 230: one 80 high is held to 40 through 190. The inner max
    // covers pictures taller than that, since std::clamp needs its lower bound not above the
    // upper; one 240 high ends at 120.
    y = std::clamp(y, half, std::max(half, 230 - half));
    m.X = m.HomeX = x;
    m.Y = m.HomeY = y;
    if (m.Present) {
      // Kinds 1 and 3 start the monsters with an empty gauge, kinds 2 and 4 with a full one.
      // Otherwise they start at half, or empty when kind is 0 and firstStrike is set.
      if (kind == 1 || kind == 3)
        m.Gauge = 0;
      else if (kind == 2 || kind == 4)
        m.Gauge = Battler::kMaxGauge;
      else
        m.Gauge = firstStrike && kind == 0 ? 0 : Battler::kMaxGauge / 2;
      ++k;
    } else {
      m.Gauge = 0;
    }
  }
}

// Kinds 3 and 4 alternate over the present monsters, the first mirrored and the second not; the
// other kinds compare positions. A monster that is not present does not advance k, so it faces
// like the next present one.
void Troop::UpdateFacing(int32_t kind, const std::vector<int32_t>& presentHeroXs) {
  int32_t k = 0;
  for (Monster& m : *this) {
    bool mirrored;
    if (kind == 2) {
      mirrored =
          std::any_of(presentHeroXs.begin(), presentHeroXs.end(), [&](int32_t hx) { return m.X >= hx; });
    } else if (kind == 3 || kind == 4) {
      mirrored = (k + 1) % 2 == 1;
    } else {
      mirrored =
          std::all_of(presentHeroXs.begin(), presentHeroXs.end(), [&](int32_t hx) { return hx > m.X; });
    }
    m.Mirrored = mirrored ? 1 : 0;
    if (m.Present) ++k;
  }
}

// Hidden and dead monsters count too. The division drops the fraction, and an average of 0 becomes
// 1, as an empty troop also gives, so neither case hands the caller a zero.
int32_t Troop::AverageAgility() const {
  if (Count() == 0) return 1;
  int64_t sum = 0;
  for (const Monster& m : *this) sum += m.Agility();
  const int64_t average = sum / static_cast<int64_t>(Count());
  return average == 0 ? 1 : static_cast<int32_t>(average);
}

int32_t Troop::AliveCount() const {
  int32_t n = 0;
  for (const Monster& m : *this) n += m.IsAlive() ? 1 : 0;
  return n;
}

void Troop::ResetTurns() {
  for (Monster& m : *this) m.TurnCount = 0;
}

}  // namespace veskan
