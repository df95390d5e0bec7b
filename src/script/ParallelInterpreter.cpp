/*
 * Runs a parallel event list one frame at a time and rewinds it at its end instead of letting it
 * finish. RunParallelFrame steps commands until a wait, a stop, a scene change or the budget ends
 * the frame.
 */
#include "script/ParallelInterpreter.h"

#include "game/GameContext.h"
#include "game/SystemState.h"
#include "map/MapEvent.h"

namespace veskan {

void ParallelInterpreter::EndFrame() {
  if (Frames.Count() < 2) {
    // The last frame stays and only rewinds; leftover waits would otherwise stall the next pass.
    if (IsRunning()) TopFrame().Pc = 0;
    WaitingForMessage = WaitingForMoves = WaitingForKey = WaitingForAnyKey = Timing = false;
    TimeCount = 0;
    WaitFrames = 0;
    return;
  }
  Interpreter::EndFrame();
}

bool ParallelInterpreter::EventOfTopFrameActive() const {
  const int32_t id = TopFrame().EventId;
  if (id <= 0) return true;
  if (Owner && Owner->Id == id) return Owner->Active;
  const MapEvent* e = FindEvent(id);
  return e && e->Active;
}

void ParallelInterpreter::RunParallelFrame() {
  const RunGuard guard(*this);
  if (!guard.Entered()) return;
  for (int budget = 0; budget < kCommandsPerFrame; ++budget) {
    if (!IsRunning()) return;
    if (WaitFrames > 0) {
      --WaitFrames;
      return;
    }
    if (WaitingForMessage) {
      if (MessageVisible()) return;
      WaitingForMessage = false;
    }
    if (Timing) ++TimeCount;
    if (!Step()) return;
    if (!IsRunning() || !EventOfTopFrameActive()) return;
    if (Game().System->CurrentScene != scField) return;
    // Back at the first command: the next pass waits for the next call.
    if (Frames.Count() == 1 && TopFrame().Pc == 0) return;
  }
}

}  // namespace veskan
