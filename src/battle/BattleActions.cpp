// The execution of one battler's action: the checks before it, the condition ticks, and the
// basic actions, attacks, skills, items and transformations with their messages.
#include <algorithm>

#include "battle/BattleCore.h"
#include "data/BattlerLookRecord.h"
#include "data/ConditionRecord.h"
#include "data/FixedMessages.h"
#include "data/ItemRecord.h"
#include "data/MissingRecord.h"
#include "data/SkillRecord.h"
#include "data/SystemRecord.h"
#include "data/Vocabulary.h"
#include "game/DbAccess.h"
#include "game/Hero.h"
#include "game/Party.h"
#include "game/SystemState.h"

namespace veskan {
namespace {

using Act = BattlerAction;
enum : uint8_t { scOneEnemy = 0, scAllEnemies = 1, scSelf = 2, scOneAlly = 3, scAllAllies = 4 };
// Relies on the two enemy scopes having the lowest values.
bool EnemyScope(uint8_t scope) { return scope <= scAllEnemies; }

// Where a battle action's record is referred to, for the warning that it is missing.
std::string ActionSite(const Battler& actor) {
  if (!actor.IsHero()) return "a monster's action";
  const auto& hero = static_cast<const Hero&>(actor);
  const std::string who = "hero " + std::to_string(hero.Id);
  // An item that invokes a skill keeps the kind akItem, so a missing skill is reported together
  // with the item that refers to it.
  if (hero.Action.Kind == Act::akItem) return who + ", item " + std::to_string(hero.Action.ItemId);
  return who + ", skill";
}
enum : int { ssEscape = 5, ssItemUse = 11 };
constexpr int32_t kAttackAnimation = 1;
// Hero poses of an action, and the 25 ticks (two a frame) of a step forward or back.
enum : uint8_t { kPoseStrikeRight = 1, kPoseStrikeLeft = 2, kPoseSkill = 5, kPoseItem = 6, kPoseDefend = 10,
                 kPoseRowChange = 11, kPoseForward = 12, kPoseReturn = 13, kPoseEnd = 15, kPoseEscape = 16,
                 kPoseNothing = 17 };
constexpr int32_t kMoveTicks = 25;
constexpr int32_t kStrikeTicks = 60;
// 25 ticks at two a frame take 12.5 frames, rounded up.
constexpr int kMoveFrames = 13;

// Used for the battle note only. The action's Basic value is the index into the table, so the
// names must stay in that order; values outside 0 to 8 give "basic".
std::string BasicName(int basic) {
  static const char* const kNames[] = {"attack", "double attack", "defend", "observe", "charge up",
                                       "self-destruct", "escape", "nothing", "change row"};
  return basic >= 0 && basic <= 8 ? kNames[basic] : "basic";
}

}  // namespace

// Returns false only while another battler is in the middle of its action (ActState 2), before
// anything has been changed, so the same action can be tried again. Every other path returns true,
// whether the action was carried out, dropped or passed over.
bool BattleCore::Execute(Battler& actor) {
  for (const Monster& m : troop_)
    if (m.ActState == 2 && &m != &actor) return false;
  if (actor.IsHero()) {
    for (int i = 0; i < HeroCount(); ++i)
      if (Hero(i) != &actor && Hero(i)->ActState == 2) return false;
    // A hero who has left the party or cannot act since the command was given loses the turn.
    if (!env_.Party->IsMember(actor.Id) || actor.IsDisabled()) {
      actor.ActState = 0;
      return true;
    }
  } else if (FirstStrike) {
    // Under FirstStrike monsters are passed over. The flag is cleared further down after an action
    // is carried out, which can therefore only be a hero's.
    return true;
  }
  if (ActionDropped(actor)) {
    actor.ActState = 0;
    EventsDue = true;
    // A dropped hero's action would block the head of the queue for good: its turn passes.
    return true;
  }
  if (actor.Action.Kind == Act::akSkill && actor.IsMonster() && actor.Action.TargetKind == Act::tgMonster) {
    const Battler* target =
        actor.Action.TargetIndex >= 0 && static_cast<size_t>(actor.Action.TargetIndex) < env_.Troop.size()
            ? env_.Troop[static_cast<size_t>(actor.Action.TargetIndex)]
            : nullptr;
    // A monster's skill on a fellow monster is checked against that target's present state. An
    // index outside the troop counts as no target, and the turn passes before any condition ticks.
    if (!target || !target->SkillApplies(actor.Action.SkillId)) return true;
  }
  // The choice is made at the moment of acting and replaces any stored command of a berserk or
  // confused battler. It comes before the conditions tick, so a confusion that ends in this very
  // tick still governs this action.
  if (actor.Action.Kind == Act::akAutomatic || actor.IsBerserk() || actor.IsConfused()) actor.ChooseAction();
  if (actor.IsMonster()) actor.Flash(31, 31, 31, 10, 10);
  TickAllConditions(actor);

  if (actor.IsHero()) {
    // A hero without an action goes on only if ActState was already raised; the switch below then
    // does nothing and the turn ends in the usual way.
    if (actor.Action.Kind == Act::akNone && actor.ActState == 0) return true;
    actor.ActState = 2;
  } else if (actor.Action.Kind == Act::akNone) {
    // Takes back the flash set above, since this monster does nothing after all.
    actor.FlashFrames = 0;
    actor.FlashStrength = 0;
    return true;
  }

  ++ExecutedActions;
  // The Perform methods append their outcome here, such as " fails" or " reflected", and the note
  // at the end prints it after the action's name.
  actionNote_.clear();
  // A reference, not a copy: what the Perform methods change in the action, such as the reset on a
  // successful escape, is seen by the switch handling below.
  const Act& act = actor.Action;
  std::string what;
  switch (act.Kind) {
    case Act::akBasic:
      what = BasicName(act.Basic);
      PerformBasic(actor);
      break;
    case Act::akSkill:
      what = "skill " + std::to_string(act.SkillId);
      PerformSkill(actor, act.SkillId, true, true);
      break;
    case Act::akTransform:
      what = "transform " + std::to_string(act.TransformId);
      view_.ShowLine("");
      static_cast<Monster&>(actor).Transform(act.TransformId);
      view_.LoadMonster(static_cast<Monster&>(actor));
      break;
    case Act::akItem:
      what = "item " + std::to_string(act.ItemId);
      if (actor.IsHero()) PerformItem(static_cast<veskan::Hero&>(actor));
      break;
    default:
      break;
  }
  // The skill pose lasts as long as the skill; the hero then ends its turn in its own pose.
  if (actor.IsHero() && actor.PoseState == kPoseSkill) static_cast<veskan::Hero&>(actor).SetPose(kPoseEnd);
  actor.ActState = 0;
  // Cleared only after the action, because PerformEscapeCommand still reads it.
  FirstStrike = false;
  if (env_.System) {
    // An id of 0 means that the action sets no switch.
    if (act.SwitchOn > 0) env_.System->SetSwitch(act.SwitchOn, true);
    if (act.SwitchOff > 0) env_.System->SetSwitch(act.SwitchOff, false);
  }
  Note("turn " + std::to_string(env_.Party ? env_.Party->Turns : 0) + ": " + actor.Name() + " " + what +
       actionNote_);
  return true;
}

// Checks again, just before acting, what may have changed since the command was given. A monster
// target is not checked here, as Targets can fall back to another living one.
bool BattleCore::ActionDropped(Battler& actor) const {
  const Act& act = actor.Action;
  // A skill that comes from an item has an ItemId and is exempt: the hero need not be able to use
  // it personally.
  if (act.Kind == Act::akSkill && act.ItemId == 0 && !actor.CanUseSkill(act.SkillId)) return true;
  if (act.Kind == Act::akItem && (!env_.Party || !env_.Party->HasItem(act.ItemId))) return true;
  // With three heroes the valid targets are 0 to 2, so an action aimed at index 3 is dropped.
  if (act.TargetKind == Act::tgHero && (act.TargetIndex < 0 || act.TargetIndex >= HeroCount())) return true;
  return false;
}

// Called once for each action that gets past the checks in Execute, so conditions advance with
// actions and not with rounds. The acting battler is left out of both loops and ticks last,
// exactly once.
void BattleCore::TickAllConditions(Battler& actor) {
  for (int i = 0; i < HeroCount(); ++i)
    if (Hero(i) != &actor) Hero(i)->TickConditions();
  for (Monster& m : troop_)
    if (&m != &actor) m.TickConditions();
  actor.TickConditions();
}

// A single aim yields one battler or none; an aim at a whole side yields that side unfiltered,
// dead ones included, so callers must check each target themselves.
std::vector<Battler*> BattleCore::Targets(const Battler& actor, bool mayBeDead) const {
  std::vector<Battler*> heroes, monsters;
  for (int i = 0; i < HeroCount(); ++i) heroes.push_back(Hero(i));
  for (Battler* m : env_.Troop) monsters.push_back(m);
  auto single = [&](const std::vector<Battler*>& side, int32_t index) -> std::vector<Battler*> {
    Battler* t = index >= 0 && static_cast<size_t>(index) < side.size() ? side[static_cast<size_t>(index)] : nullptr;
    // The aimed battler is kept if alive, or if dead but present when the caller allows it, as a
    // reviving skill does. Otherwise the first living one on the same side takes its place: with
    // monster 2 dead, a strike at it goes to monster 0 if that one lives.
    if (t && (t->IsAlive() || (mayBeDead && t->Present))) return {t};
    for (Battler* other : side)
      if (other->IsAlive()) return {other};
    return {};
  };
  switch (actor.Action.TargetKind) {
    case Act::tgHero:
      return single(heroes, actor.Action.TargetIndex);
    case Act::tgMonster:
      return single(monsters, actor.Action.TargetIndex);
    case Act::tgAllHeroes:
      return heroes;
    case Act::tgAllMonsters:
      return monsters;
    default:
      return {};
  }
}

void BattleCore::PerformBasic(Battler& actor) {
  switch (actor.Action.Basic) {
    case Act::baAttack:
      PerformAttack(actor, actor.DoubleAttack());
      break;
    case Act::baDoubleAttack:
      Message("Double Attack");
      PerformAttack(actor, true);
      break;
    case Act::baDefend:
      if (actor.IsMonster())
        Message("Defend");
      else
        static_cast<veskan::Hero&>(actor).SetPose(kPoseDefend);
      break;
    case Act::baObserve:
      Message("Observe Battle");
      break;
    case Act::baChargeUp:
      Message("Charge Up");
      actor.Charged = 1;
      break;
    case Act::baSelfDestruct: {
      Message("Self-Destruct");
      // The actor leaves the battle before the damage is dealt, whatever the blast does.
      actor.Present = 0;
      view_.PlaySystemSound(bsEnemyDefeated);
      if (actor.IsMonster()) static_cast<Monster&>(actor).BurstTimer = Monster::kBurstFrames;
      for (int i = 0; i < HeroCount(); ++i) {
        veskan::Hero& h = *Hero(i);
        if (!h.IsAlive()) continue;
        // Attack 100 against defence 60 gives 100 - 30 = 70. A result of 0 skips the variation
        // below and stays 0.
        const int32_t d = std::max(0, actor.Attack() - h.Defense() / 2);
        const int32_t before = h.Hp;
        rules_->ApplyDamage(h, d >= 1 ? rules_->Vary(d) : d, 10, 100);
        // Counts the HP really lost, not the damage rolled.
        DamageByMonsters += before - h.Hp;
      }
      break;
    }
    case Act::baEscape:
      if (actor.IsHero()) {
        PerformEscapeCommand(actor);
      } else {
        Message("Escape");
        // In a battle of kind 3 the message is shown but the monster stays.
        if (kind_ == 3) break;
        view_.PlaySystemSound(ssEscape);
        actor.Present = 0;
        static_cast<Monster&>(actor).CollapseTimer = Monster::kCollapseFrames;
      }
      break;
    case Act::baChangeRow:
      if (actor.IsHero()) {
        // Only records the wish to change between row 0 and row 1; the row itself is not touched
        // here.
        actor.RequestedRow = actor.RequestedRow == 0 ? 1 : 0;
        static_cast<veskan::Hero&>(actor).SetPose(kPoseRowChange);
      }
      break;
    case Act::baNothing:
      if (actor.IsHero()) static_cast<veskan::Hero&>(actor).SetPose(kPoseNothing);
      break;
    default:
      break;
  }
}

// Carries out a monster's attack itself and hands a hero's to PerformHeroAttack. `twice` therefore
// counts for monsters only, as a hero's number of strikes is worked out there.
void BattleCore::PerformAttack(Battler& actor, bool twice) {
  std::vector<Battler*> targets = Targets(actor, false);
  if (actor.IsHero() && actor.AttackAll() && actor.Action.TargetKind == Act::tgMonster) {
    // A weapon that strikes all turns the single aim into every living monster.
    targets.clear();
    for (Battler* m : env_.Troop)
      if (m->IsAlive()) targets.push_back(m);
  }
  if (targets.empty()) return;
  if (actor.IsHero()) return PerformHeroAttack(static_cast<veskan::Hero&>(actor), targets);
  view_.PlayAnimation(kAttackAnimation, targets);
  for (Battler* t : targets) {
    for (int strike = 0; strike < (twice ? 2 : 1); ++strike) {
      // The second strike is left out if the first one killed the target.
      if (!t->IsAlive()) break;
      // The first animation was played once over all targets together; a second strike plays its
      // own on this target alone.
      if (strike > 0) view_.PlayAnimation(kAttackAnimation, {t});
      const int32_t before = t->Hp;
      rules_->Strike(actor, *t);
      (actor.IsHero() ? DamageByHeroes : DamageByMonsters) += before - t->Hp;
    }
  }
}

// The strikes are multiplied only if the last command is the combo command and its type is 0, 1 or
// 2. The test for 0 keeps an unset command from matching an unset combo, and a multiplier below 1
// counts as 1.
int BattleCore::ComboMultiplier(const veskan::Hero& hero) const {
  const int32_t type = BattleCommandType(env_, hero.ComboCommand);
  const bool combo = hero.LastCommand != 0 && hero.LastCommand == hero.ComboCommand && type >= 0 && type <= 2;
  return combo ? std::max(1, hero.StrikeMultiplier) : 1;
}

void BattleCore::PerformHeroAttack(veskan::Hero& hero, const std::vector<veskan::Battler*>& targets) {
  auto holdsWeapon = [&](int slot) {
    const ItemRecord* item = FindItemRecord(env_, hero.EquipmentAt(slot));
    return item && item->IsWeapon();
  };
  // Hand 1 strikes only when it alone holds a weapon; an unarmed hero uses hand 0. This is set
  // before the animation data is asked for, which is asked for again with each hand below.
  hero.AttackingHand = !holdsWeapon(0) && holdsWeapon(1) ? 1 : 0;
  const BattlerLookRecord* data = hero.StrikeAnimationData();
  // One step serves both hands, with the movement of the first striking hand.
  StepForward(hero, data ? data->Movement : 0, data && data->AfterImage == 1, targets);
  const int multiplier = ComboMultiplier(hero);
  const int hands = holdsWeapon(0) && holdsWeapon(1) ? 2 : 1;
  for (int hand = 0; hand < hands; ++hand) {
    if (hands == 2) hero.AttackingHand = hand;
    const BattlerLookRecord* handData = hero.StrikeAnimationData();
    const ItemRecord* weapon = hero.AttackingWeapon();
    // A confused hero's strikes fly no projectile.
    const bool ranged = weapon && handData && handData->Ranged && !hero.IsConfused();
    // Modes 1 and 2 (the centre, every monster) belong to weapons that strike them all.
    int mode = ranged ? weapon->WeaponValue76 : 0;
    if ((mode == 1 || mode == 2) && !hero.AttackAll()) mode = 0;
    // A multiplier of 2, a Repeat of 1 and a double attack give 2 * 2 * 2 = 8 strikes with this
    // hand.
    int strikes = multiplier * ((handData ? std::max(0, handData->Repeat) : 0) + 1) * (hero.DoubleAttack() ? 2 : 1);
    // Mode 3 aims at one monster per strike in turn.
    const std::vector<Battler*>& troop = env_.Troop;
    // With three monsters those 8 strikes become 24, and strike 4 aims at monster 4 % 3 = 1. The
    // turn of a dead monster is skipped without a pose or an SP cost.
    if (mode == 3) strikes *= std::max<int>(1, static_cast<int>(troop.size()));
    // Tested before each strike, so a hero who becomes disabled on the way stops with either hand.
    for (int strike = 0; strike < strikes && !hero.IsDisabled(); ++strike) {
      std::vector<Battler*> living;
      if (mode == 3) {
        Battler* t = troop.empty() ? nullptr : troop[static_cast<size_t>(strike) % troop.size()];
        if (!t || !t->IsAlive()) continue;
        living.push_back(t);
      } else {
        for (Battler* t : targets)
          if (t->IsAlive()) living.push_back(t);
      }
      if (living.empty()) break;
      hero.SetPose(hero.AttackingHand == 1 ? kPoseStrikeLeft : kPoseStrikeRight);
      const int32_t animation = weapon ? weapon->AnimationId : kAttackAnimation;
      if (ranged)
        FlyProjectile(hero, *weapon, *handData, mode, living, animation);
      else
        view_.PlayAnimation(animation, living);
      // Paid once per strike, however many targets it hits. Half cost rounds up: 5 becomes 3.
      if (const int32_t cost = hero.WeaponSpCost(); cost > 0) hero.LoseSp(hero.HalfSpCost() ? (cost + 1) / 2 : cost);
      for (Battler* t : living) {
        const int32_t before = t->Hp;
        rules_->Strike(hero, *t);
        DamageByHeroes += before - t->Hp;
      }
    }
  }
  hero.AttackingHand = 0;
  StepHome(hero);
  if (hero.Hp > 0) hero.SetPose(kPoseEnd);
}

// Fills in the hero's flight data, then lets the time pass frame by frame. It returns before any
// damage is dealt; the caller strikes afterwards.
void BattleCore::FlyProjectile(veskan::Hero& hero, const veskan::ItemRecord& weapon, const veskan::BattlerLookRecord& data,
                                int mode, const std::vector<veskan::Battler*>& hit, int32_t animation) {
  ProjectileFlight& f = hero.Flight;
  f = ProjectileFlight{};
  f.From = {hero.X, hero.Y};
  f.Time = ProjectileTime(data.RangedSpeed);
  f.Looping = weapon.WeaponValue75 != 0;
  // The data counts strips from 0 and the id from 1, so 0 becomes strip 1.
  f.StripId = data.RangedAnimation + 1;
  if (mode == 1) {
    // The middle of the present monsters.
    int64_t sx = 0, sy = 0, n = 0;
    for (const Battler* m : env_.Troop)
      if (m->Present) sx += m->X, sy += m->Y, ++n;
    // The plain average in whole numbers: monsters at x 100 and 201 give 150.
    if (n > 0) f.Aims.push_back({static_cast<int32_t>(sx / n), static_cast<int32_t>(sy / n)});
    f.AimSlots.push_back(-1);
  } else if (mode == 2) {
    for (size_t i = 0; i < env_.Troop.size(); ++i) {
      f.Aims.push_back({env_.Troop[i]->X, env_.Troop[i]->Y});
      f.AimSlots.push_back(static_cast<int32_t>(i));
    }
  } else if (!hit.empty()) {
    f.Aims.push_back({hit[0]->X, hit[0]->Y});
    // The zero-based place in the troop, the same numbering that mode 2 stores; -1 stands for no
    // slot, as with a hero hit.
    f.AimSlots.push_back(hit[0]->IsMonster() ? hit[0]->Id - 1 : -1);
  }
  // The strike's animation meets the projectile; the strike lands once it has flown and at
  // least 60 ticks have passed.
  const int32_t arrival = f.Looping ? f.Time / 2 : f.Time;
  const int32_t last = std::max(f.Time, kStrikeTicks);
  // Two ticks pass per frame: a flight of 40 ticks is stretched to 60 and takes 30 frames.
  for (int32_t t = 0; t < last; t += 2) {
    f.Ticks = t;
    if (t == arrival) view_.PlayAnimation(animation, hit);
    view_.Wait(1, 1);
  }
  f.Ticks = 0;
}

void BattleCore::StepForward(veskan::Hero& hero, int movement, bool afterImages,
                              const std::vector<veskan::Battler*>& targets) {
  // Starting from the home position makes "no movement" the default; StepHome later compares the
  // same fields to see whether there is a way back.
  hero.MoveX = hero.HomeX;
  hero.MoveY = hero.HomeY;
  hero.StrikeMovement = movement;
  hero.StrikeAfterImage = afterImages;
  if (movement == 1 || movement == 2) {
    // 24 pixels to the left, or to the right when mirrored: from x 200 to 176 or 224.
    hero.MoveX = hero.Mirrored ? hero.HomeX + 24 : hero.HomeX - 24;
  } else if (movement == 3 && targets.size() == 1 && targets[0]->IsMonster()) {
    // Up to the side of the monster that faces the hero.
    const auto& m = static_cast<const Monster&>(*targets[0]);
    // A hero to the right of a monster at x 80 with a picture 48 wide stops at 80 + 24 = 104; one
    // to the left stops at 56.
    hero.MoveX = hero.HomeX > m.X ? m.X + m.PictureWidth / 2 : m.X - m.PictureWidth / 2;
    hero.MoveY = m.Y;
  }
  if (hero.MoveX == hero.HomeX && hero.MoveY == hero.HomeY) return;
  hero.SetPose(kPoseForward);
  // The position is set only after the wait, so until then X and Y still hold the starting point.
  view_.Wait(kMoveFrames, kMoveFrames);
  hero.X = hero.MoveX;
  hero.Y = hero.MoveY;
}

void BattleCore::StepHome(veskan::Hero& hero) {
  if (hero.MoveX != hero.HomeX || hero.MoveY != hero.HomeY) {
    hero.SetPose(kPoseReturn);
    hero.AnimationFrame = kMoveTicks;
    view_.Wait(kMoveFrames, kMoveFrames);
  }
  // Done even without a step, so that position and movement fields are back at home for the next
  // action.
  hero.X = hero.MoveX = hero.HomeX;
  hero.Y = hero.MoveY = hero.HomeY;
  hero.StrikeMovement = 0;
  hero.StrikeAfterImage = false;
}

// The draw is 0 to 99, so a chance of 40 succeeds with 0 to 39. It is made even under FirstStrike,
// where escape is certain, so the random sequence moves on by one either way.
void BattleCore::PerformEscapeCommand(Battler& actor) {
  const int32_t r = env_.RandomBelow(100);
  if (r < EscapeChance || FirstStrike) {
    for (int i = 0; i < HeroCount(); ++i) {
      // The whole party leaves together, so the commands of the other heroes are discarded too.
      Hero(i)->Action.Reset();
      if (!Hero(i)->IsDisabled()) Hero(i)->SetPose(kPoseEscape);
    }
    actionNote_ += " away";
    view_.PlaySystemSound(ssEscape);
    Phase = phEscaping;
    return;
  }
  Message(VocabularyOf(env_).Text(4), 10, 30);
  // Each failure makes the next try easier: 40 becomes 50.
  EscapeChance += 10;
  actor.PoseState = 15;
  actionNote_ += " fails";
}

void BattleCore::PerformSkill(Battler& actor, int32_t skillId, bool showName, bool paySp) {
  const SkillRecord* found = FindSkillRecord(env_, skillId);
  if (!found) {
    // Mostly an item's skill: a hero's skills are checked when learned, a monster's when chosen.
    ReportMissingRecord(kMissingSkill, "skill", skillId, ActionSite(actor), "the action does nothing");
    return;
  }
  const SkillRecord& skill = *found;
  // The item pose is kept for a skill that an item invokes, and this decides below whether the
  // hero steps forward.
  if (actor.IsHero() && actor.PoseState != kPoseItem) static_cast<veskan::Hero&>(actor).SetPose(kPoseSkill);
  if (showName) Message(skill.Name, 20, 30);
  // A skill invoked by an item costs no SP, whoever uses it.
  if (paySp) actor.LoseSp(actor.SkillSpCost(skillId));
  // A switch skill has no targets: it turns its switch on, has the events checked if a handler is
  // set, and ends here.
  if (skill.Type == 3) {
    view_.PlaySound(skill.Sound);
    if (env_.System) env_.System->SetSwitch(skill.SwitchId, true);
    if (CheckEvents) CheckEvents(&actor, 2);
    return;
  }
  // Skills of these types have no effect in battle beyond the name shown and the SP already paid.
  if (skill.Type == 1 || skill.Type == 2) return;
  // Condition 1 is death: a skill on allies that cures it may be aimed at a dead battler.
  const bool revives = !EnemyScope(skill.Scope) && skill.ConditionEffect == 0 && skill.AffectsCondition(1);
  std::vector<Battler*> targets = Targets(actor, revives);
  // Left null for monsters and for a hero in the item pose; they neither step forward nor repeat
  // the effect.
  auto* hero = actor.IsHero() && actor.PoseState == kPoseSkill ? static_cast<veskan::Hero*>(&actor) : nullptr;
  int strikes = 1;
  if (hero) {
    // Only a skill on one enemy walks up to it.
    const BattlerLookRecord* data = skill.BattlerAnimations.FindById(hero->Id);
    const int movement = data ? data->Movement : 0;
    StepForward(*hero, movement == 3 && skill.Scope != 0 ? 0 : movement, data && data->AfterImage == 1, targets);
    // The step may have changed the pose to the forward one, so the skill pose is set again.
    hero->SetPose(kPoseSkill);
    // The effect repeats as often as the hero's data for the skill says, and at least once:
    // records that leave the count 0 (the default) would otherwise make a skill do nothing.
    strikes = ComboMultiplier(*hero) * std::max(1, data ? data->Repeat : 1);
  }
  // Reflection replaces `targets` during a strike; each further strike starts again from this copy
  // and is tested for reflection anew.
  const std::vector<Battler*> aimed = targets;
  for (int strike = 0; strike < strikes; ++strike) {
    // More than one strike is possible only when `hero` is set, so it can be used here without a
    // check.
    if (strike > 0) {
      // Each further strike pays the cost again, as the first did.
      if (hero->IsDisabled()) break;
      if (paySp) actor.LoseSp(actor.SkillSpCost(skillId));
      targets = aimed;
    }
    view_.PlayAnimation(skill.AnimationId, targets);
    if (Reflected(actor, targets)) {
      actionNote_ += " reflected";
      targets = ReflectedTargets(actor);
      view_.PlayAnimation(skill.AnimationId, targets);
    }
    for (Battler* t : targets) {
      const int32_t before = t->Hp;
      SkillEffect(actor, skill, *t);
      // Healing raises the HP and must not be subtracted from the damage total.
      if (t->Hp < before) (actor.IsHero() ? DamageByHeroes : DamageByMonsters) += before - t->Hp;
    }
  }
  if (hero) StepHome(*hero);
}

// Only skills aimed at the other side can be reflected, and one reflecting target is enough to
// turn back the whole skill, even if it was aimed at everyone.
bool BattleCore::Reflected(const Battler& caster, const std::vector<Battler*>& targets) const {
  const uint8_t kind = caster.Action.TargetKind;
  const bool atOtherSide = caster.IsMonster() ? kind == Act::tgHero || kind == Act::tgAllHeroes
                                              : kind == Act::tgMonster || kind == Act::tgAllMonsters;
  if (!atOtherSide) return false;
  return std::any_of(targets.begin(), targets.end(), [](const Battler* t) { return t->ReflectsSkills(); });
}

// A skill on one target comes back to the caster alone, a skill on all to the caster's whole side.
// Dead members are included here and sorted out by SkillEffect.
std::vector<Battler*> BattleCore::ReflectedTargets(Battler& caster) const {
  const uint8_t kind = caster.Action.TargetKind;
  if (kind == Act::tgHero || kind == Act::tgMonster) return {&caster};
  std::vector<Battler*> side;
  if (caster.IsHero()) {
    for (int i = 0; i < HeroCount(); ++i) side.push_back(Hero(i));
  } else {
    side = env_.Troop;
  }
  return side;
}

// Applies the skill to one target and tells whether anything took hold. The value is worked out
// once and shared by all parts of the skill, while each part gets the chance `c` for itself.
bool BattleCore::SkillEffect(Battler& a, const SkillRecord& s, Battler& t) {
  if (!t.Present) return false;
  const int32_t v = rules_->SkillValue(a, s, t);
  int32_t c = s.SuccessRate;
  const bool enemy = EnemyScope(s.Scope);
  if (s.FailureMessage == 3 && enemy) {
    // `x` is the chance to miss. A success rate of 80 at full hit rate gives 20; a target with
    // agility 60 against 40 scales it by 1.25 to 25, so `c` becomes 75. Raised evasion adds a flat
    // 25 after that and leaves 50.
    double x = 100 - c * a.ConditionHitRate() / 100;
    if (!a.IgnoreEvasion())
      x = x * (1 + (static_cast<double>(t.Agility()) / std::max(a.Agility(), 1) - 1) * 0.5);
    if (t.RaiseEvasion()) x += 25;
    // Comes last so that it overrides evasion: a target that cannot act is hit with certainty.
    if (!t.CanAct()) x = 0;
    c = 100 - static_cast<int32_t>(x);
  }
  const bool wasDead = t.Hp == 0;
  // For allies a ConditionEffect of 0 cures and other values inflict; for enemies it is the other
  // way round. The same test decides `cure` below.
  const bool curesDeath = s.AffectsCondition(1) && ((s.ConditionEffect == 0) != enemy);
  bool happened = false;
  // Slot 0 is HP, 1 is SP, 2 to 5 are the stats, and 6 makes a skill on enemies absorb what it
  // takes.
  const auto& affects = s.Affects;
  if (!enemy) {
    // A dead ally is passed over without a miss message unless the skill cures death.
    if (wasDead && !curesDeath) return false;
    if (affects[0]) happened |= rules_->ApplyHeal(t, v, c);
    if (affects[1]) happened |= rules_->RaiseStat(t, BattleRules::kStatSp, v, c);
    for (int p = 2; p <= 5; ++p)
      if (affects[static_cast<size_t>(p)]) happened |= rules_->RaiseStat(t, p, v, c);
    if (s.ChangesAttributeDefence)
      for (int64_t id = 1; id <= static_cast<int64_t>(s.Attributes.Usable()); ++id)
        if (s.HasAttribute(id)) happened |= rules_->StrengthenAttribute(t, static_cast<int32_t>(id), c);
  } else {
    if (wasDead) return false;
    const bool absorb = affects[6];
    if (affects[0]) {
      happened |= absorb ? rules_->AbsorbHp(a, t, v, c) : rules_->ApplyDamage(t, v, s.PhysicalRating, c);
      // Nothing further is applied to a target that this damage has killed.
      if (t.Hp == 0) return true;
    }
    if (affects[1]) happened |= absorb ? rules_->AbsorbSp(a, t, v, c) : rules_->LowerStat(t, BattleRules::kStatSp, v, c);
    // If the skill aims at HP or SP and neither took hold, stats and attributes are left alone; a
    // skill that aims at neither goes straight on. Conditions are tried in both cases.
    if (happened || (!affects[0] && !affects[1])) {
      for (int p = 2; p <= 5; ++p)
        if (affects[static_cast<size_t>(p)]) happened |= rules_->LowerStat(t, p, v, c);
      if (t.Hp == 0) return true;
      if (s.ChangesAttributeDefence)
        for (int64_t id = 1; id <= static_cast<int64_t>(s.Attributes.Usable()); ++id)
          if (s.HasAttribute(id)) happened |= rules_->WeakenAttribute(t, static_cast<int32_t>(id), c);
    }
  }
  const bool cure = (s.ConditionEffect == 0) != enemy;
  for (int64_t id = 1; id <= static_cast<int64_t>(s.Conditions.Usable()); ++id) {
    if (!s.AffectsCondition(id)) continue;
    if (cure)
      happened |= rules_->CureCondition(t, static_cast<int32_t>(id), c);
    else
      happened |= rules_->InflictCondition(t, static_cast<int32_t>(id), c);
  }
  // A target just revived gets its healing now, less 1 because it already has HP. If the skill
  // does not affect HP, the value is a percentage instead: 50 with 200 maximum HP gives 100 - 1 =
  // 99.
  if (cure && wasDead && t.Hp > 0)
    t.GainHp(affects[0] ? v - 1 : static_cast<int32_t>(int64_t{v} * t.MaxHp() / 100 - 1));
  if (!happened) {
    t.ShowText(VocabularyOf(env_).Text(39));
    actionNote_ += " " + t.Name() + " miss";
    if (s.FailureMessage == 3) view_.PlaySystemSound(bsEvade);
  }
  return happened;
}

void BattleCore::PerformItem(veskan::Hero& hero) {
  const int32_t itemId = hero.Action.ItemId;
  const ItemRecord* found = FindItemRecord(env_, itemId);
  if (!found) {
    ReportMissingRecord(kMissingItem, "item", itemId, ActionSite(hero), "the action does nothing");
    return;
  }
  const ItemRecord& item = *found;
  hero.SetPose(kPoseItem);
  // Spent before the effect, so the use is gone even if the medicine then does nothing for its
  // target. An item without a record returns above and spends nothing.
  env_.Party->SpendItemUse(itemId);
  const bool invokesSkill = item.ItemType == ItemRecord::SkillItem || (item.IsWeapon() || item.IsArmor());
  // One name is shown: the item's here, or the skill's by PerformSkill when InvokesSkill is set.
  if (!(invokesSkill && item.InvokesSkill)) Message(item.Name);
  if (invokesSkill) {
    hero.Action.SkillId = item.SkillId;
    PerformSkill(hero, item.SkillId, item.InvokesSkill, false);
    return;
  }
  if (item.ItemType == ItemRecord::Medicine) {
    view_.PlaySystemSound(ssItemUse);
    // Without an aim at all heroes the target index must name a hero; if it finds none, nothing
    // happens.
    if (hero.Action.TargetKind == Act::tgAllHeroes) {
      for (int i = 0; i < HeroCount(); ++i) MedicineEffect(itemId, *Hero(i));
    } else if (veskan::Hero* t = Hero(hero.Action.TargetIndex)) {
      MedicineEffect(itemId, *t);
    }
  } else if (item.ItemType == ItemRecord::SwitchItem) {
    view_.PlaySystemSound(ssItemUse);
    if (env_.System) env_.System->SetSwitch(item.SwitchId, true);
    if (CheckEvents) CheckEvents(&hero, 2);
  }
}

void BattleCore::MedicineEffect(int32_t itemId, Battler& t) {
  const ItemRecord* found = FindItemRecord(env_, itemId);
  if (!found) return;  // warned by PerformItem
  const ItemRecord& item = *found;
  // Medicine meant for the dead does nothing for the living.
  if (item.DeadOnly && t.Hp > 0) return;
  // Applies to heroes only. With EquipByClass at 0, the medicine is refused only if both the hero
  // and the hero's class are barred from it.
  if (const auto* hero = dynamic_cast<const veskan::Hero*>(&t);
      hero && env_.Database.System && SystemOf(env_).EquipByClass == 0 && !item.UsableByHero(hero->Id) &&
      !item.UsableByClassIndex(int64_t{hero->ClassId()} + 1))
    return;
  const bool wasDead = t.Hp == 0;
  // 20 percent of 300 maximum HP plus 15 points gives 75. The product is formed in 64 bits so that
  // a large maximum does not overflow.
  const int32_t hp = static_cast<int32_t>(int64_t{t.MaxHp()} * item.HpPercent / 100 + item.HpPoints);
  if (item.HpPercent > 0 || item.HpPoints > 0) rules_->ApplyHeal(t, hp, 100);
  if (item.SpPercent > 0 || item.SpPoints > 0)
    rules_->RaiseStat(t, BattleRules::kStatSp,
                      static_cast<int32_t>(int64_t{t.MaxSp()} * item.SpPercent / 100 + item.SpPoints), 100);
  for (int64_t id = 1; id <= static_cast<int64_t>(item.Conditions.Usable()); ++id)
    if (item.HasCondition(id)) rules_->CureCondition(t, static_cast<int32_t>(id), 100);
  // The conditions are cured after the heal, so a revived target gets its HP here, less 1: 74 for
  // the 75 above. Medicine that only cures death has an amount of 0, and the max keeps it from
  // taking HP away.
  if (wasDead && t.Hp > 0) t.GainHp(std::max(0, hp - 1));
}

}  // namespace veskan
