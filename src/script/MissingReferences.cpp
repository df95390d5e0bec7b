/*
 * Looks up heroes for commands and reports an id that is not found, along with the place in the
 * script; the result is still null then, so callers must check it.
 */
#include "script/MissingReferences.h"

#include "data/FixedMessages.h"
#include "data/MissingRecord.h"
#include "game/GameContext.h"
#include "game/Hero.h"
#include "script/Interpreter.h"

namespace veskan {

std::string CommandSite(const Interpreter& s) {
  if (!s.IsRunning()) return "an event script";
  const InterpreterFrame& frame = s.TopFrame();
  // While a handler runs, Pc is already past its command, so the zero-based position reads as a
  // count from one.
  const std::string command = "command " + std::to_string(frame.Pc);
  return frame.EventId > 0 ? "event " + std::to_string(frame.EventId) + ", " + command
                           : "common event script, " + command;
}

Hero* FindHeroAt(const GameContext& game, int32_t heroId, std::string_view where, std::string_view instead) {
  Hero* hero = game.Heroes ? game.Heroes->FindById(heroId) : nullptr;
  if (!hero) ReportMissingRecord(kMissingHero, "hero", heroId, where, instead);
  return hero;
}

Hero* FindHeroFor(const Interpreter& s, int32_t heroId, std::string_view instead) {
  return FindHeroAt(s.Game(), heroId, CommandSite(s), instead);
}

}  // namespace veskan
