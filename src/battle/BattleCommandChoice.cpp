// The hero command and its sub-windows: monster and ally targets, the skill list and the item
// list. Each sub-window withdraws to the window it came from on cancel; a complete choice queues
// the hero.
#include "battle/BattleChoices.h"
#include "battle/BattleScene.h"
#include "data/ConditionRecord.h"
#include "data/ItemRecord.h"
#include "data/SkillRecord.h"
#include "game/DbAccess.h"
#include "game/GameContext.h"
#include "game/Hero.h"
#include "game/Party.h"
#include "game/SystemState.h"
#include "input/MultiInput.h"

namespace veskan {
namespace {

using Act = BattlerAction;
enum : int { ssDecision = 1, ssCancel = 2, ssBuzzer = 3 };
enum : int32_t { ctAttack = 0, ctSkill = 1, ctSkillSubset = 2, ctDefend = 3, ctItem = 4, ctEscape = 5 };

}  // namespace

// choice_ names the one window that takes input: a sub-window's state passes the call to its own
// updater, and only chCommand goes on below. Defend, escape and special commands finish here,
// while attack, skills and items open another window first.
void BattleScene::UpdateHeroCommand() {
  switch (choice_) {
    case chMonster:
      return UpdateMonsterTarget();
    case chSkill:
    case chItem:
      return UpdateEntryChoice();
    case chAlly:
      return UpdateAllyTarget();
    case chCommand:
      break;
    default:
      return;
  }
  if (activeHero_ < 0) return;
  Hero* hero = core_->Hero(activeHero_);
  const MultiInput& input = *Context().Input;
  if (!hero || !hero->CanAct()) {
    commandWindow_.Hide();
    choice_ = chNone;
    core_->Phase = BattleCore::phGauges;
    return;
  }
  // In layout 0 cancel has no effect at this point, so the hero's command stays open until a
  // decision.
  if (Layout() != 0 && input.IsPressed(liCancel)) {
    // Back to picking a hero: layout 2 closes the window, layout 1 leaves it as a preview.
    PlaySystemSound(ssCancel);
    if (Layout() == 2)
      commandWindow_.Hide();
    else
      commandWindow_.SetCursorActive(false);
    choice_ = chNone;
    core_->Phase = BattleCore::phGauges;
    return;
  }
  if (!input.IsPressed(liDecision)) return;
  const int index = commandWindow_.CursorIndex;
  // The row change is an extra line after the listed commands and has no entry in commandTypes_:
  // with four commands at 0 to 3, index 4 is the row change. It must be tested before the range
  // check, which would reject it.
  if (index == static_cast<int>(commandTypes_.size())) return ChooseRowChange();
  if (index < 0 || static_cast<size_t>(index) >= commandTypes_.size() || !commandWindow_.Enabled(index)) {
    PlaySystemSound(ssBuzzer);
    return;
  }
  const int32_t type = commandTypes_[static_cast<size_t>(index)];
  // Held here until FinishChoice hands it to the hero, because the windows opened below can still
  // be cancelled.
  chosenCommand_ = commandIds_[static_cast<size_t>(index)];
  PlaySystemSound(ssDecision);
  switch (type) {
    case ctAttack:
      // An action that still needs a target is built in pendingAction_ and copied to the hero only
      // once the target is known, so backing out leaves hero->Action as it was. Defend and escape
      // need no target and write to the hero directly.
      pendingAction_.Reset();
      pendingAction_.Kind = Act::akBasic;
      pendingAction_.Basic = Act::baAttack;
      return OpenMonsterTarget(chCommand);
    case ctSkill:
    case ctSkillSubset:
      return OpenSkillList(chosenCommand_);
    case ctItem:
      return OpenItemList();
    case ctDefend:
      hero->Action.Reset();
      hero->Action.Kind = Act::akBasic;
      hero->Action.Basic = Act::baDefend;
      break;
    case ctEscape:
      hero->Action.Reset();
      hero->Action.Kind = Act::akBasic;
      hero->Action.Basic = Act::baEscape;
      hero->PoseState = 15;
      break;
    default:
      // A special command only marks itself as chosen for the battle events.
      break;
  }
  FinishChoice();
}

void BattleScene::ChooseRowChange() {
  Hero& hero = *core_->Hero(activeHero_);
  // Row 0 is the front, and all heroes are counted whatever their state. With one hero in front
  // and three behind, the front one is refused, while the others may still step forward.
  int front = 0;
  for (int i = 0; i < core_->HeroCount(); ++i)
    if (core_->Hero(i)->Row == 0) ++front;
  // The front row may not be emptied down to nobody facing the enemy.
  if (front < 2 && hero.Row == 0) {
    PlaySystemSound(ssBuzzer);
    return;
  }
  PlaySystemSound(ssDecision);
  // The row change has no command id of its own, so 0 replaces the id left from an earlier choice.
  chosenCommand_ = 0;
  hero.Action.Reset();
  hero.Action.Kind = Act::akBasic;
  hero.Action.Basic = Act::baChangeRow;
  FinishChoice();
}

// Completed choices all end here. The hero's Action must be filled before the call, since its
// target is copied to core_ as the last target and the hero is then queued with it.
void BattleScene::FinishChoice() {
  Hero& hero = *core_->Hero(activeHero_);
  // Only a choice that was carried through counts as the hero's last command.
  hero.LastCommand = chosenCommand_;
  core_->LastTargetKind = hero.Action.TargetKind;
  core_->LastTargetIndex = hero.Action.TargetIndex;
  core_->ActingBattlerId = hero.Id;
  for (Window* w : std::initializer_list<Window*>{&commandWindow_, &targetWindow_, &entryWindow_,
                                                  &allyWindow_, &conditionWindow_})
    w->Hide();
  // Forgets which monster's conditions were shown, so that the next target choice draws them again
  // even for the same slot.
  conditionFor_ = -1;
  choice_ = chNone;
  core_->QueueHero(activeHero_);
  statusWindow_.Redraw(*core_);
}

// Closes the target windows and returns either to the commands or to the list that was left open
// beneath them. A list only needs its cursor switched on again, as its contents were never
// cleared.
void BattleScene::BackTo(Choice choice) {
  targetWindow_.Hide();
  conditionWindow_.Hide();
  conditionFor_ = -1;
  allyWindow_.Hide();
  choice_ = choice;
  if (choice == chCommand) {
    // The command window closed while a sub-window was open: it comes back where it was.
    entryWindow_.Hide();
    // Read before the window is reopened and set again afterwards, so leaving the sub-window of
    // the third command puts the cursor back on index 2.
    const int cursor = commandWindow_.CursorIndex;
    OpenHeroCommand(activeHero_);
    commandWindow_.SetCursor(cursor);
  } else {
    entryWindow_.SetCursorActive(true);
  }
}

// --- Monster target

void BattleScene::OpenMonsterTarget(Choice returnTo) {
  targetReturn_ = returnTo;
  targetSlots_.clear();
  std::vector<std::string> names;
  for (const Monster& m : core_->Troop())
    if (m.IsAlive()) {
      targetSlots_.push_back(m.Id - 1);
      names.push_back(m.Name());
    }
  // Layouts 1 and 2 keep the list off screen: the cursor on the monster shows the choice.
  if (Layout() == 0)
    SetupBattleWindow(targetWindow_, Context(), 0, 160, 80, 104);
  else
    targetWindow_.Setup(0, 256, false, 80, 104);
  targetWindow_.SetLines(names, {});
  targetWindow_.SetCursorVisible(true);
  targetWindow_.SetCursorActive(true);
  if (returnTo == chCommand) commandWindow_.SetCursorActive(false);
  entryWindow_.SetCursorActive(false);
  choice_ = chMonster;
}

// Called on each update of the monster choice, so conditionFor_ keeps the window from being
// rebuilt until the cursor moves to another slot. A slot of -1 stands for no monster and leaves
// the window hidden.
void BattleScene::ShowMonsterConditions(int slot) {
  if (slot == conditionFor_) return;
  conditionFor_ = slot;
  conditionWindow_.Hide();
  Monster* m = slot >= 0 ? core_->Troop().ItemAt(slot) : nullptr;
  if (!m) return;
  // Has to run before TopConditionIds is read below; a first id of 0 means there is nothing to
  // show.
  m->TopConditions();
  if (m->TopConditionIds[0] == 0) return;
  conditionWindow_.Setup(0, 0, false, 32, 320);
  int x = 8;
  for (int32_t id : m->TopConditionIds) {
    const ConditionRecord* c = id > 0 ? FindConditionRecord(*Context().BattleEnv, id) : nullptr;
    if (!c) continue;
    conditionWindow_.DrawText(x, 8, true, c->Color, c->Name);
    // Advances only after a name is drawn, so skipped ids leave no gap: names start at 8, 70, 132
    // and so on.
    x += 62;
  }
}

void BattleScene::UpdateMonsterTarget() {
  const MultiInput& input = *Context().Input;
  Hero* hero = core_->Hero(activeHero_);
  const int cursor = targetWindow_.CursorIndex;
  ShowMonsterConditions(cursor >= 0 && static_cast<size_t>(cursor) < targetSlots_.size()
                            ? targetSlots_[static_cast<size_t>(cursor)]
                            : -1);
  // Cancel is tested before the decision and wins when both are pressed.
  if (input.IsPressed(liCancel)) {
    PlaySystemSound(ssCancel);
    return BackTo(targetReturn_);
  }
  if (!input.IsPressed(liDecision) || !hero) return;
  const int index = targetWindow_.CursorIndex;
  if (index < 0 || static_cast<size_t>(index) >= targetSlots_.size()) return;
  PlaySystemSound(ssDecision);
  hero->Action = pendingAction_;
  hero->Action.TargetKind = Act::tgMonster;
  hero->Action.TargetIndex = targetSlots_[static_cast<size_t>(index)];
  FinishChoice();
}

// --- Ally target

void BattleScene::UpdateAllyTarget() {
  const MultiInput& input = *Context().Input;
  Hero* hero = core_->Hero(activeHero_);
  if (input.IsPressed(liCancel)) {
    PlaySystemSound(ssCancel);
    return BackTo(targetReturn_);
  }
  if (!input.IsPressed(liDecision) || !hero) return;
  // Lines of the ally window are party indices already, so unlike the monster list no mapping is
  // needed.
  const int slot = allyWindow_.CursorIndex;
  if (slot < 0 || slot >= core_->HeroCount()) return;
  PlaySystemSound(ssDecision);
  hero->Action = pendingAction_;
  hero->Action.TargetKind = Act::tgHero;
  hero->Action.TargetIndex = slot;
  FinishChoice();
}

// Expects pendingAction_ to be filled. A single monster or ally needs a cursor, so a window opens
// and the hero's action stays untouched; the other steps settle the target at once and finish.
// returnTo is the window that cancel leads back to.
void BattleScene::AskTarget(TargetStep step, Choice returnTo) {
  Hero& hero = *core_->Hero(activeHero_);
  switch (step) {
    case TargetStep::OneMonster:
      return OpenMonsterTarget(returnTo);
    case TargetStep::OneAlly:
      targetReturn_ = returnTo;
      entryWindow_.SetCursorActive(false);
      allyWindow_.ShowAsTarget(*core_, Layout(), activeHero_);
      // Where the status window stands now (it slides in layouts 1 and 2).
      allyWindow_.WindowX = statusWindow_.WindowX;
      choice_ = chAlly;
      return;
    default:
      break;
  }
  // Copied before the target is set, since the assignment would overwrite it. Self becomes an
  // ordinary hero target with the hero's own index.
  hero.Action = pendingAction_;
  switch (step) {
    case TargetStep::AllMonsters:
      hero.Action.TargetKind = Act::tgAllMonsters;
      break;
    case TargetStep::Self:
      hero.Action.TargetKind = Act::tgHero;
      hero.Action.TargetIndex = activeHero_;
      break;
    case TargetStep::AllAllies:
      hero.Action.TargetKind = Act::tgAllHeroes;
      break;
    default:
      hero.Action.TargetKind = Act::tgNone;
      break;
  }
  FinishChoice();
}

// --- Skill and item lists

void BattleScene::OpenSkillList(int32_t commandId) {
  const Hero& hero = *core_->Hero(activeHero_);
  // The skill cursor and top row are remembered separately for four party places, and the
  // remainder keeps the index within them: hero 2 uses place 2. The item list has one shared
  // position, as OpenItemList shows.
  const size_t slot = static_cast<size_t>(activeHero_) % 4;
  entryWindow_.Open(BattleEntryWindow::Kind::Skills, hero,
                    BattleSkillEntries(hero, *Context().BattleEnv, commandId), Layout(), skillCursor_[slot],
                    skillTop_[slot]);
  commandWindow_.Hide();
  choice_ = chSkill;
}

void BattleScene::OpenItemList() {
  const Hero& hero = *core_->Hero(activeHero_);
  entryWindow_.Open(BattleEntryWindow::Kind::Items, hero, BattleItemEntries(hero), Layout(), itemCursor_,
                    itemTop_);
  commandWindow_.Hide();
  choice_ = chItem;
}

// The position is saved before the input is looked at, so it survives both cancel and decision.
void BattleScene::UpdateEntryChoice() {
  const MultiInput& input = *Context().Input;
  const BattleEnv& env = *Context().BattleEnv;
  const bool skills = choice_ == chSkill;
  // Where the cursor stands is kept for the next time the list opens.
  if (skills) {
    const size_t slot = static_cast<size_t>(activeHero_) % 4;
    skillCursor_[slot] = entryWindow_.CursorIndex;
    skillTop_[slot] = entryWindow_.TopRow;
  } else {
    itemCursor_ = entryWindow_.CursorIndex;
    itemTop_ = entryWindow_.TopRow;
  }
  if (input.IsPressed(liCancel)) {
    PlaySystemSound(ssCancel);
    return BackTo(chCommand);
  }
  if (!input.IsPressed(liDecision)) return;
  const BattleEntry* entry = entryWindow_.Current();
  // The lists offer only what the database holds and the hero or party can use; the records are
  // looked up again in case either changed since the list was drawn.
  const SkillRecord* skill = entry && skills ? FindSkillRecord(env, entry->Id) : nullptr;
  const ItemRecord* item = entry && !skills ? FindItemRecord(env, entry->Id) : nullptr;
  // Just one of the two records is looked up, depending on the list, so both being null means the
  // chosen one was not found. A missing entry or an unusable one gets the buzzer and the list
  // stays open.
  if (!entry || !entry->Usable || (!skill && !item)) {
    PlaySystemSound(ssBuzzer);
    return;
  }
  PlaySystemSound(ssDecision);
  // Clears what an abandoned choice may have left, such as a skill id before an item is stored.
  pendingAction_.Reset();
  if (skills) {
    pendingAction_.Kind = Act::akSkill;
    pendingAction_.SkillId = entry->Id;
    pendingAction_.SkillWindowTop = entryWindow_.TopRow;
    return AskTarget(SkillTargetStep(*skill), chSkill);
  }
  pendingAction_.Kind = Act::akItem;
  pendingAction_.ItemId = entry->Id;
  // Passing chItem makes cancel at the target return to the item list and not to the commands.
  AskTarget(ItemTargetStep(*item, env), chItem);
}

}  // namespace veskan
