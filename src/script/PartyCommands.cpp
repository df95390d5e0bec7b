// What the party holds as a whole: gold (10310), items (10320) and its members (10330).
#include "data/FixedMessages.h"
#include "data/MissingRecord.h"
#include "game/DbAccess.h"
#include "game/GameContext.h"
#include "game/Hero.h"
#include "game/Party.h"
#include "map/FieldScene.h"
#include "map/FieldWorld.h"
#include "map/PartyCharacter.h"
#include "script/CommandHandlers.h"
#include "script/Interpreter.h"
#include "script/MissingReferences.h"
#include "script/StateOperands.h"

namespace veskan {
namespace {

enum Change { chGain = 0, chLose = 1 };

enum MemberChange { mcAdd = 0, mcRemove = 1 };

}  // namespace

namespace commands {

bool ChangeGold(Interpreter& s, const EventCommand& line) {
  const int32_t change = line.Param(0);
  const int32_t amount = OperandAt(*s.Game().System, line, 1, 2);
  // Both operations keep the gold within 0..999999 for any amount, negative ones included.
  if (change == chGain)
    s.Game().Party->GainGold(amount);
  else if (change == chLose)
    s.Game().Party->LoseGold(amount);
  // No page condition reads the gold: pages are not chosen again.
  return true;
}

bool ChangeItems(Interpreter& s, const EventCommand& line) {
  const SystemState& system = *s.Game().System;
  const int32_t change = line.Param(0);
  const int32_t item = OperandAt(system, line, 1, 2);
  const int32_t count = OperandAt(system, line, 3, 4);
  if (!s.Game().BattleEnv || !FindItemRecord(*s.Game().BattleEnv, item)) {
    ReportMissingRecord(kMissingItem, "item", item, CommandSite(s),
                        change == chGain ? "nothing is given" : "nothing is taken");
    return true;
  }
  if (change == chGain)
    s.Game().Party->GainItem(item, count);
  else if (change == chLose)
    s.Game().Party->LoseItem(item, count);
  s.RefreshPages();
  return true;
}

bool ChangePartyMembers(Interpreter& s, const EventCommand& line) {
  GameContext& game = s.Game();
  const int32_t change = line.Param(0);
  const int32_t heroId = OperandAt(*game.System, line, 1, 2);
  if (change == mcAdd) {
    // A member the hero catalog lacks would fail in every later window: it is not added.
    if (!FindHeroFor(s, heroId, "no one joins the party")) return true;
    game.Party->AddMember(heroId);
  } else if (change == mcRemove) {
    game.Party->RemoveMember(heroId);
  }
  if (FieldScene* field = s.Field(); field && field->World().Characters)
    field->World().Characters->Party->RefreshSprite();
  AfterHeroChange(s);
  return true;
}

}  // namespace commands

}  // namespace veskan
