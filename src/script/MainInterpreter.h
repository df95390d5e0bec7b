#pragma once
#include "map/EventRunner.h"
#include "script/Interpreter.h"
#include "script/ParallelInterpreter.h"

namespace veskan {

// The main interpreter: events started on the map and autorun common events, one at a time.
class MainInterpreter final : public Interpreter, public EventRunner {
 public:
  using Interpreter::Interpreter;
  void Reset() override { Interpreter::Reset(); }
  bool IsRunning() const override { return Interpreter::IsRunning(); }
  void RunMainFrame() override;

 private:
  bool ShowPoolLines();
  bool TakeStartedEvent();
};

}  // namespace veskan
