// The commands that change game state: switches and timers here; variables, the party and the
// heroes in their own files; the system music and sounds and the vehicles' graphics.
#include "audio/LGD_System.h"
#include "battle/LGD_PartyInfo.h"
#include "data/LD_System.h"
#include "map/FieldWorld.h"
#include "map/LGD_Party.h"
#include "map/LGD_Ship.h"
#include "map/LS_Field.h"
#include "script/EventCode.h"
#include "script/LGD_Scripter.h"
#include "script/StateOperands.h"
#include "shell/GameContext.h"

namespace veskan {
namespace {

enum TSwitchOperation { swOn = 0, swOff = 1, swToggle = 2 };

bool ControlSwitches(TLcfgBaseScripter& s, const TLcfEventScriptLine& line) {
  TLcfgSystem& system = *s.Game().System;
  const TIdRange range = TargetRange(system, line);
  const int32_t operation = line.Param(3);
  if (operation >= swOn && operation <= swToggle) {
    for (int64_t id = range.First; id <= range.Last; ++id) {
      const auto n = static_cast<int32_t>(id);
      system.SetSwitch(n, operation == swToggle ? !system.GetSwitch(n) : operation == swOn);
    }
  }
  s.RefreshPages();
  return true;
}

enum TTimerOperation { tmSet = 0, tmStart = 1, tmStop = 2 };

bool TimerOperation(TLcfgBaseScripter& s, const TLcfEventScriptLine& line) {
  const int32_t operation = line.Param(0);
  const int32_t seconds = OperandAt(*s.Game().System, line, 1, 2);
  const bool visible = line.Param(3) != 0;
  const bool inBattle = line.Param(4) != 0;
  const int timer = line.Param(5) == 0 ? 0 : 1;
  TLcfgPartyInfo& party = *s.Game().Party;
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

bool ChangeVehicleGraphic(TLcfgBaseScripter& s, const TLcfEventScriptLine& line) {
  const int32_t vehicle = line.Param(0);
  const int32_t index = line.Param(1);
  if (vehicle < 0 || vehicle > 2) return true;
  TLcfFieldScene* field = s.Field();
  if (!field || !field->World().Characters) return true;
  // Sets the graphic and takes the sprite from it, loading the set into the map's cache.
  field->World().Characters->Vehicle(TLcfgShip::kBoat + vehicle).ChangeGraphic(line.Text, index);
  return true;
}

bool ChangeSystemMusic(TLcfgBaseScripter& s, const TLcfEventScriptLine& line) {
  // Slot 0 is the title's, which events cannot change.
  const int32_t slot = line.Param(0) + 1;
  if (slot < 1 || slot >= TLcfgSystem::kMusicSlots) return true;
  TLcfMusic music;
  music.Name = line.Text;
  music.FadeIn = line.Param(1);
  music.Volume = line.Param(2);
  music.Tempo = line.Param(3);
  music.Balance = line.Param(4);
  s.Game().System->SetMusicSlot(slot, music);
  return true;
}

bool ChangeSystemSound(TLcfgBaseScripter& s, const TLcfEventScriptLine& line) {
  const int32_t slot = line.Param(0);
  if (slot < 0 || slot >= TLcfgSystem::kSoundSlots) return true;
  TLcfSound sound;
  sound.Name = line.Text;
  sound.Volume = line.Param(1);
  sound.Tempo = line.Param(2);
  sound.Balance = line.Param(3);
  s.Game().System->SetSoundSlot(slot, sound);
  return true;
}

}  // namespace

void AfterHeroChange(TLcfgBaseScripter& s) {
  s.RefreshPages();
  if (s.Game().System->CurrentScene != scField) return;
  if (TLcfFieldScene* field = s.Field()) field->CheckGameOver();
}

void RegisterStateCommands(TCommandTable& table) {
  table.Set(10210, ControlSwitches);
  table.Set(10230, TimerOperation);
  table.Set(10650, ChangeVehicleGraphic);
  table.Set(10660, ChangeSystemMusic);
  table.Set(10670, ChangeSystemSound);
  RegisterVariableCommands(table);
  RegisterPartyCommands(table);
  RegisterHeroCommands(table);
}

}  // namespace veskan
