// The commands that change game state: switches and timers here; variables, the party and the
// heroes in their own files; the system music and sounds.
#include "data/SystemRecord.h"
#include "game/GameContext.h"
#include "game/Party.h"
#include "game/SystemState.h"
#include "map/FieldScene.h"
#include "script/CommandHandlers.h"
#include "script/Interpreter.h"
#include "script/StateOperands.h"

namespace veskan {
namespace {

enum SwitchOperation { swOn = 0, swOff = 1, swToggle = 2 };

enum TimerOperation { tmSet = 0, tmStart = 1, tmStop = 2 };

}  // namespace

namespace commands {

// TargetRange picks the ids from the first three parameters and Param(3) picks the operation; an
// unknown operation leaves the switches alone but still refreshes the pages.
bool ControlSwitches(Interpreter& s, const EventCommand& line) {
  SystemState& system = *s.Game().System;
  const IdRange range = TargetRange(system, line);
  const int32_t operation = line.Param(3);
  if (operation >= swOn && operation <= swToggle) {
    for (int64_t id = range.First; id <= range.Last; ++id) {
      const auto n = static_cast<int32_t>(id);
      // Toggle reads each switch by itself: of a range with 3 on and 4 off, 3 ends off and 4 on.
      system.SetSwitch(n, operation == swToggle ? !system.GetSwitch(n) : operation == swOn);
    }
  }
  s.RefreshPages();
  return true;
}

bool TimerCommand(Interpreter& s, const EventCommand& line) {
  const int32_t operation = line.Param(0);
  // Param(1) tells how to read Param(2): with 0 and 300 the operand is 300 seconds, with 1 and 300
  // it is the value of variable 300.
  const int32_t seconds = OperandAt(*s.Game().System, line, 1, 2);
  const bool visible = line.Param(3) != 0;
  const bool inBattle = line.Param(4) != 0;
  // Any value but 0 means the second timer, so 7 counts as 1.
  const int timer = line.Param(5) == 0 ? 0 : 1;
  Party& party = *s.Game().Party;
  switch (operation) {
    case tmSet:
      party.SetTimer(timer, seconds);
      break;
    case tmStart:
      party.StartTimer(timer, visible, inBattle);
      break;
    case tmStop:
      party.StopTimer(timer);
      break;
    default:
      break;
  }
  s.RefreshPages();
  return true;
}

bool ChangeSystemMusic(Interpreter& s, const EventCommand& line) {
  // Slot 0 is the title's, which events cannot change.
  const int32_t slot = line.Param(0) + 1;
  // Param(0) = 0 becomes slot 1, while -1 becomes slot 0 and is ignored, as is a slot from
  // kMusicSlots up.
  if (slot < 1 || slot >= SystemState::kMusicSlots) return true;
  MusicRecord music;
  music.Name = line.Text;
  music.FadeIn = line.Param(1);
  music.Volume = line.Param(2);
  music.Tempo = line.Param(3);
  music.Balance = line.Param(4);
  s.Game().System->SetMusicSlot(slot, music);
  return true;
}

bool ChangeSystemSound(Interpreter& s, const EventCommand& line) {
  const int32_t slot = line.Param(0);
  // Sound slots are used as given, without the shift by one that the music slots have.
  if (slot < 0 || slot >= SystemState::kSoundSlots) return true;
  SoundRecord sound;
  sound.Name = line.Text;
  sound.Volume = line.Param(1);
  sound.Tempo = line.Param(2);
  sound.Balance = line.Param(3);
  s.Game().System->SetSoundSlot(slot, sound);
  return true;
}

}  // namespace commands

void AfterHeroChange(Interpreter& s) {
  s.RefreshPages();
  // In any other scene the change ends with the page refresh.
  if (s.Game().System->CurrentScene != scField) return;
  if (FieldScene* field = s.Field()) field->CheckGameOver();
}

}  // namespace veskan
