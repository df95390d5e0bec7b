/*
 * Writes the battle part of the state dump as two keys, "battle" and "outcome", into a JSON object
 * that the caller has already opened. The battle is found through the context's battle scene, and
 * its heroes and monsters go through one shared battler writer, so both lists have the same shape.
 * Outcome codes become words, or null when they have none. Nothing in the game state is changed.
 */
#include "app/BattleStateDump.h"

#include "app/StateDump.h"
#include "base/TextCodec.h"
#include "battle/BattleScene.h"
#include "game/GameContext.h"
#include "game/Hero.h"
#include "game/Party.h"

namespace veskan {
namespace {

// Returns null for a code without a name, which Outcome turns into a JSON null.
const char* OutcomeName(int32_t outcome) {
  switch (outcome) {
    case boVictory:
      return "victory";
    case boEscape:
      return "escape";
    case boDefeat:
      return "defeat";
    case boAborted:
      return "aborted";
    default:
      return nullptr;
  }
}

void Outcome(JsonWriter& json, int32_t outcome) {
  if (const char* name = OutcomeName(outcome))
    json.String(name);
  else
    json.Null();
}

void WriteBattler(JsonWriter& json, const Battler& unit, const TextCodec* codec) {
  json.BeginObject();
  json.Key("name");
  // Without a codec the name's bytes are written unconverted.
  json.String(codec ? codec->ToUtf8(unit.Name()) : unit.Name());
  json.Key("hp");
  json.Int(unit.Hp);
  json.Key("sp");
  json.Int(unit.Sp);
  json.Key("present");
  json.Bool(unit.Present != 0);
  json.Key("row");
  json.Int(unit.Row);
  json.Key("conditions");
  json.BeginArray();
  // Index i stands for condition i + 1, and a condition is listed while its counter is above 0.
  // Counters {0, 3, 0, 1} give [2, 4].
  for (size_t i = 0; i < unit.ConditionCounters.size(); ++i)
    if (unit.ConditionCounters[i] > 0) json.Int(static_cast<int64_t>(i) + 1);
  json.EndArray();
  json.EndObject();
}

}  // namespace

void DumpBattleState(const GameContext& context, JsonWriter& json) {
  // The cast also yields null when there is no scene, so a missing scene and a scene without a
  // battle both end in "battle": null.
  const auto* scene = dynamic_cast<const BattleScene*>(context.Scene(scBattle));
  const BattleCore* battle = scene ? scene->Battle() : nullptr;
  json.Key("battle");
  if (!battle) {
    json.Null();
  } else {
    json.BeginObject();
    json.Key("troop");
    json.Int(battle->Troop().TroopId);
    // Null until the battle has ended: a pending victory can still be undone by a battle event.
    json.Key("outcome");
    Outcome(json, battle->Outcome);
    json.Key("turn");
    // The turn is kept by the party, not by the battle; without a party it is 0.
    json.Int(context.Party ? context.Party->Turns : 0);
    json.Key("heroes");
    json.BeginArray();
    for (int i = 0; i < battle->HeroCount(); ++i) WriteBattler(json, *battle->Hero(i), context.Codec);
    json.EndArray();
    json.Key("monsters");
    json.BeginArray();
    for (const Monster& m : battle->Troop()) WriteBattler(json, m, context.Codec);
    json.EndArray();
    json.EndObject();
  }
  // Written with or without a running battle. It is the context's last result, separate from the
  // "outcome" inside "battle".
  json.Key("outcome");
  Outcome(json, context.LastBattleResult);
}

}  // namespace veskan
