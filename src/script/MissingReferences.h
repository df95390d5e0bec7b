#pragma once
// Event commands that refer to records the database lacks: where the command is, for the
// warning, and the lookups that warn and answer nullptr so that the command takes its fallback.
#include <cstdint>
#include <string>
#include <string_view>

namespace veskan {

class Interpreter;
class Hero;
struct GameContext;

// "event 3, command 5": the running command of the interpreter's top frame.
std::string CommandSite(const Interpreter& s);
// The hero, or nullptr after the warning that the command does `instead` (under --strict the
// hero's fixed message).
Hero* FindHeroFor(const Interpreter& s, int32_t heroId, std::string_view instead);
// The same outside a command's handler (a page condition, a branch): `where` names it.
Hero* FindHeroAt(const GameContext& game, int32_t heroId, std::string_view where, std::string_view instead);

}  // namespace veskan
