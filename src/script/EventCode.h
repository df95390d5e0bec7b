#pragma once
// The command table: one handler per command code. Each family of commands registers its
// handlers from its own file.
#include <array>
#include <cstddef>
#include <cstdint>

namespace veskan {

class TLcfgBaseScripter;
class TLcfEventScriptLine;

// Runs one command (Pc already points past it). True: the interpreter goes on with the next
// command this frame; false: it stops for this frame.
using TCommandHandler = bool (*)(TLcfgBaseScripter& s, const TLcfEventScriptLine& line);

class TCommandTable {
 public:
  // Codes outside this range are never dispatched (none of the known ones are).
  static constexpr int32_t kMaxCode = 65535;

  void Set(int32_t code, TCommandHandler handler);
  TCommandHandler Find(int32_t code) const {
    return code >= 0 && code <= kMaxCode ? handlers_[static_cast<size_t>(code)] : nullptr;
  }
  // The shared table with every family registered.
  static const TCommandTable& Commands();

 private:
  std::array<TCommandHandler, kMaxCode + 1> handlers_{};
};

// One per family of commands, each in its own file.
void RegisterFlowCommands(TCommandTable& table);     // lists, branches, loops, calls, waits
void RegisterMessageCommands(TCommandTable& table);  // messages, choices, input
void RegisterStateCommands(TCommandTable& table);    // switches, variables, party, heroes
void RegisterMapCommands(TCommandTable& table);      // teleports, movement, map settings
void RegisterScreenCommands(TCommandTable& table);   // screen effects, pictures, audio, system
void RegisterSceneCommands(TCommandTable& table);    // scene calls and battle commands

// A command whose code has no handler does nothing; each such code is logged once.
void NoteUnhandledCode(int32_t code);
// Whether the game's code has a handler (for the checking tool).
bool IsHandledCode(int32_t code);

// Key input processing in wait mode: true once an accepted key has been stored.
bool PollKeyInput(TLcfgBaseScripter& s);

// The comparisons of conditional branches: 0 =, 1 >=, 2 <=, 3 >, 4 <, 5 !=; others are false.
bool CompareByOperator(int32_t a, int32_t b, int32_t op);

// The condition of a conditional branch (12010).
bool EvaluateCondition(TLcfgBaseScripter& s, const TLcfEventScriptLine& line);

}  // namespace veskan
