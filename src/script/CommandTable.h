#pragma once
// The event commands the interpreter knows: for each code its name, its handler and the flags
// that say when it may run. The rows are in CommandTable.cpp; the handlers live with their
// families (CommandHandlers.h, BattleCommands.h).
#include <cstdint>
#include <span>
#include <vector>

namespace veskan {

class Interpreter;
class EventCommand;

// Runs one command (Pc already points past it). True: the interpreter goes on with the next
// command this frame; false: it stops for this frame.
using CommandFunction = bool(Interpreter& s, const EventCommand& line);
using CommandHandler = CommandFunction*;

enum CommandFlag : uint8_t {
  kNoFlags = 0,
  // Does not run while the message window shows.
  kWaitsForMessage = 1 << 0,
  // A message command: while the window shows, it runs only once the window closes but stays
  // open for it, taking the window over.
  kFollowsMessage = 1 << 1,
  // A command of battle pages, handled by the battle layer; it works on the running battle.
  kBattlePage = 1 << 2,
};

struct CommandEntry {
  int32_t Code = 0;
  const char* Name = "";
  CommandHandler Handler = nullptr;
  uint8_t Flags = kNoFlags;

  bool Has(CommandFlag flag) const { return (Flags & flag) != 0; }
};

class CommandTable {
 public:
  // Codes outside 0..kMaxCode are never dispatched (none of the known ones are).
  static constexpr int32_t kMaxCode = 65535;

  // Raises a GameError for a code given twice, a code out of range or a row without a handler.
  explicit CommandTable(std::span<const CommandEntry> entries);

  // The row of `code`, or null when no command has it.
  const CommandEntry* Find(int32_t code) const {
    return code >= 0 && code <= kMaxCode ? byCode_[static_cast<size_t>(code)] : nullptr;
  }
  std::span<const CommandEntry> Entries() const { return entries_; }

  // The table of every command the player knows.
  static const CommandTable& Commands();

 private:
  std::vector<CommandEntry> entries_;
  std::vector<const CommandEntry*> byCode_;
};

}  // namespace veskan
