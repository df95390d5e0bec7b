#pragma once
// The event interpreter: a call stack of frames, each a copy of a command list with its
// position, run a bounded number of commands per game frame until a command has to wait.
// The main and parallel interpreters derive from it (MainInterpreter.h, ParallelInterpreter.h).
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/Catalog.h"
#include "data/EventCommand.h"
#include "script/InterpreterStack.h"

namespace veskan {

struct GameContext;
class Character;
class MapEvent;
class FieldScene;
class ScriptMessagePort;
class CommandTable;
struct CommandEntry;

// Names a frame of one interpreter for a result that comes later (a choice, a battle, a shop,
// the inn): the frame may be gone by then (a page change, F10), and the result is dropped.
struct FrameHandle {
  uint64_t Serial = 0;
  int32_t Indent = 0;
};

class Interpreter : public CatalogBaseItem {
 public:
  // A loop without a wait gives the frame back after this many commands.
  static constexpr int kCommandsPerFrame = 10000;
  // Calls nested deeper than this raise the overflow message.
  static constexpr size_t kMaxFrames = 1000;

  // Takes the command table, so that a table in error stops the start-up.
  explicit Interpreter(GameContext& game);
  ~Interpreter() override = default;

  InterpreterStack Frames;
  bool WaitingForMessage = false;
  bool EscapeEndsEvent = false;
  bool WaitingForMoves = false;
  bool WaitingForKey = false;
  int32_t KeyVariable = 0;
  bool KeyDirections = false, KeyDecision = false, KeyCancel = false;
  int32_t WaitFrames = 0;
  bool WaitingForAnyKey = false;
  bool Timing = false;
  int32_t TimeVariable = 0;
  int32_t TimeCount = 0;  // not saved
  bool KeyNumbers = false, KeyOperators = false, KeyShift = false;
  bool KeyDown = false, KeyLeft = false, KeyRight = false, KeyUp = false;
  // Commands executed since the interpreter was made (not saved): for measuring and checks.
  uint64_t CommandsRun = 0;
  // How the event trace names this interpreter ("main", "event:7", "common:3", "battle").
  std::string TraceName = "main";

  void Reset() override;
  void BindChunk(uint32_t id, CatalogVarData& d, bool reading) override;

  bool IsRunning() const { return Frames.Count() > 0; }
  bool IsWaiting() const { return WaitFrames > 0; }
  InterpreterFrame& TopFrame() const { return Frames.Top(); }
  // Reset, then one frame with a copy of `list`.
  void StartList(int32_t eventId, const EventCommandList& list, bool startedByKey = false);
  // Pushes a called list on top; raises the overflow message past the limit.
  InterpreterFrame& PushCall(int32_t eventId, const EventCommandList& list);
  // The top frame and the indent of the command just executed, for a result that comes later.
  FrameHandle HoldResult(int32_t indent) const;
  // Stores a branch selector through a handle; false (nothing stored) when the frame is gone.
  bool SetBranchResult(const FrameHandle& handle, uint8_t selector);
  InterpreterFrame* FrameOf(const FrameHandle& handle) const { return Frames.FindSerial(handle.Serial); }
  virtual void EndFrame();
  // Executes the command at the top frame's Pc; false when the interpreter must wait.
  bool Step();

  // The battle interpreter answers true; commands that only make sense on the map check it.
  virtual bool IsBattle() const { return false; }

  // --- What command handlers use
  GameContext& Game() const { return game_; }
  // The field scene, or null when the game has none.
  FieldScene* Field() const;
  // 10001 party, 10002..10004 vehicles, 10005 this frame's event (the nearest frame with one),
  // anything else a map event by id. A missing event raises the fixed message; null only when
  // there is no map at all or 10005 finds no event.
  Character* ResolveCharacter(int32_t code) const;
  MapEvent* FindEvent(int32_t id) const;
  // The event id 10005 stands for: the nearest frame from the top that has one, else 0.
  int32_t CurrentEventId() const;
  // Pc moves to the next command at the same indent as `line` (the command just executed).
  void SkipToSameIndent(const EventCommand& line);
  // The selector of a construct whose branch has been entered: every later case of it skips.
  static constexpr uint8_t kBranchTaken = 255;
  // A two-way branch (`line` just executed): into its first body when `holds`, else on to the
  // next command at its indent (its else or its end).
  void EnterBranch(const EventCommand& line, bool holds);
  // Every runtime event chooses its page again.
  void RefreshPages() const;
  // How often the interpreter was reset: a command that changes it has lost its frame.
  uint64_t ResetCount() const { return resetCount_; }
  ScriptMessagePort* Messages() const;
  bool MessageVisible() const;

 protected:
  // Guards against a handler that pops the frame it runs in (a page change, F10).
  uint64_t frameSerial_ = 0;
  uint64_t resetCount_ = 0;
  // Set while a run operation is inside its loop: a nested call (a game-over check that runs
  // the field) does not run this interpreter again.
  bool inRun_ = false;
  class RunGuard {
   public:
    explicit RunGuard(Interpreter& s) : s_(s), entered_(!s.inRun_) { s_.inRun_ = true; }
    ~RunGuard() {
      if (entered_) s_.inRun_ = false;
    }
    bool Entered() const { return entered_; }

   private:
    Interpreter& s_;
    bool entered_;
  };

 private:
  // Whether the command may run now, or waits for the message window.
  bool Gate(const CommandEntry* command) const;
  bool WaitForMoves();
  bool WaitForAnyKey();
  GameContext& game_;
  const CommandTable& commands_;
};

}  // namespace veskan
