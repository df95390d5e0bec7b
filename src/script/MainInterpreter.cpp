/*
 * Runs the map's events, one call of RunMainFrame per game frame. Each pass of its loop either
 * stops for something that has to finish first, such as a wait, pooled message lines, an open
 * window or a boarding party, or executes one command. When the stack is empty it looks for new
 * work before going on.
 */
#include "script/MainInterpreter.h"

#include "data/EventRecord.h"
#include "game/GameContext.h"
#include "game/SystemState.h"
#include "input/MultiInput.h"
#include "map/CommonEvents.h"
#include "map/FieldCharacters.h"
#include "map/FieldScene.h"
#include "map/FieldWorld.h"
#include "map/GameMap.h"
#include "map/MapEvent.h"
#include "map/PartyCharacter.h"
#include "map/Vehicle.h"
#include "script/ScriptMessagePort.h"

namespace veskan {

bool MainInterpreter::ShowPoolLines() {
  ScriptMessagePort* m = Messages();
  if (!m || !m->PoolHasLines()) return false;
  // True is returned even when the page cannot be shown yet, so pooled lines hold back the
  // commands until they are gone.
  if (!(m->IsVisible() && !m->AtFirstClosingStep())) {
    if (m->ShowPoolPage(IsBattle())) WaitingForMessage = true;
  }
  return true;
}

bool MainInterpreter::TakeStartedEvent() {
  FieldScene* field = Field();
  if (!field || !field->World().Map) return false;
  for (const auto& c : field->World().Map->Events) {
    MapEvent* e = c->AsEvent();
    if (!e || !e->Started) continue;
    // The mark is cleared before the checks, so an event that is inactive or has no page loses
    // this start; events further on keep theirs for a later search.
    e->Started = false;
    if (!e->Active || !e->Page()) continue;
    InterpreterFrame& frame = Frames.Push();
    frame.Commands.CopyFrom(e->Page()->Commands);
    frame.EventId = e->Id;
    frame.StartedByKey = e->StartedByKey;
    if (ScriptMessagePort* m = Messages()) m->ClearFaceSelection();
    return true;
  }
  return false;
}

void MainInterpreter::RunMainFrame() {
  if (!Game().MonsterTurnsAllowed) return;
  const RunGuard guard(*this);
  if (!guard.Entered()) return;
  for (int budget = 0; budget < kCommandsPerFrame; ++budget) {
    // A count of 3 uses up three calls, and commands go on in the fourth.
    if (WaitFrames > 0) {
      --WaitFrames;
      return;
    }
    if (Game().Flags.IsTestPlay && Game().Input && Game().Input->IsKeyDown(platform::Key::F10)) {
      if (IsRunning()) {
        if (ScriptMessagePort* m = Messages()) m->Close();
        if (FieldScene* field = Field()) field->World().Characters->Party->EndForcedRoute();
        EndFrame();
      }
      return;
    }
    if (ShowPoolLines()) return;
    if (!IsRunning()) {
      if (Game().CommonEvents) {
        if (const EventCommandList* list = Game().CommonEvents->ReadyAutorun()) {
          PushCall(0, *list);
          if (ScriptMessagePort* m = Messages()) m->ClearFaceSelection();
        }
      }
      // This runs even after an autorun list was pushed: the started event then lies on top and
      // runs first, and the autorun list follows once that frame is gone.
      TakeStartedEvent();
      if (!IsRunning()) return;
    }
    if (const ScriptMessagePort* m = Messages(); m && m->IsVisible() && !m->IsClosing()) return;
    if (FieldScene* field = Field()) {
      const PartyCharacter& party = *field->World().Characters->Party;
      if (party.Boarding || party.Leaving) return;
      const Vehicle& airship = field->World().Characters->Vehicle(Vehicle::kAirship);
      if (airship.AscentCount > 0 || airship.DescentCount > 0) return;
    }
    // Only passes that get this far are counted, so time spent in a wait or behind an open window
    // is left out.
    if (Timing) ++TimeCount;
    if (!Step() || Game().System->CurrentScene != scField) return;
  }
}

}  // namespace veskan
