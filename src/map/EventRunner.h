#pragma once
// The main interpreter as the field runs it: the events started on the map and the autorun
// common events, one at a time. The script layer implements it and puts it in the game context.
namespace veskan {

class EventRunner {
 public:
  virtual ~EventRunner() = default;
  // Every frame dropped, nothing waited for (a new game).
  virtual void Reset() = 0;
  virtual bool IsRunning() const = 0;
  // This game frame's commands, taking a ready event when none runs.
  virtual void RunMainFrame() = 0;
};

}  // namespace veskan
