#pragma once
// The command table: one handler per command code. Each family of commands registers its
// handlers from its own file.
#include <array>
#include <cstddef>
#include <cstdint>

namespace veskan {

class Interpreter;
class EventCommand;

// Runs one command (Pc already points past it). True: the interpreter goes on with the next
// command this frame; false: it stops for this frame.
using CommandHandler = bool (*)(Interpreter& s, const EventCommand& line);

class CommandTable {
 public:
  // Codes outside this range are never dispatched (none of the known ones are).
  static constexpr int32_t kMaxCode = 65535;

  void Set(int32_t code, CommandHandler handler);
  CommandHandler Find(int32_t code) const {
    return code >= 0 && code <= kMaxCode ? handlers_[static_cast<size_t>(code)] : nullptr;
  }
  // The shared table with every family registered.
  static const CommandTable& Commands();

 private:
  std::array<CommandHandler, kMaxCode + 1> handlers_{};
};

// One per family of commands, each in its own file.
void RegisterFlowCommands(CommandTable& table);     // lists, branches, loops, calls, waits
void RegisterMessageCommands(CommandTable& table);  // messages, choices, input
void RegisterStateCommands(CommandTable& table);    // switches, variables, party, heroes
void RegisterMapCommands(CommandTable& table);      // teleports, movement, map settings
void RegisterScreenCommands(CommandTable& table);   // screen effects, pictures, audio, system
void RegisterSceneCommands(CommandTable& table);    // scene calls and battle commands

// A command whose code has no handler does nothing; each such code is logged once.
void NoteUnhandledCode(int32_t code);
// Whether the game's code has a handler (for the checking tool).
bool IsHandledCode(int32_t code);

// Key input processing in wait mode: true once an accepted key has been stored.
bool PollKeyInput(Interpreter& s);

// The comparisons of conditional branches: 0 =, 1 >=, 2 <=, 3 >, 4 <, 5 !=; others are false.
bool CompareByOperator(int32_t a, int32_t b, int32_t op);

// The condition of a conditional branch (12010).
bool EvaluateCondition(Interpreter& s, const EventCommand& line);

}  // namespace veskan
