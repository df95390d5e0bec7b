// Erasing and showing the screen, tint, flash, shake and weather, and the system graphic and screen transition settings.
#include "audio/LGD_System.h"
#include "data/EventCommand.h"
#include "graphics/LGD_Screen.h"
#include "graphics/VireonDraw.h"
#include "map/LS_Field.h"
#include "script/EventCode.h"
#include "script/LGD_Scripter.h"
#include "script/ScreenCommandFamilies.h"
#include "script/ScriptMessagePort.h"
#include "shell/GameContext.h"

namespace veskan {

void WaitForEffect(TLcfgBaseScripter& s, int32_t frames) { s.WaitFrames = std::max(1, frames); }

namespace {

constexpr int kTransitionSlots = 6;

// A negative type stands for the teleport transition of the runtime settings (0 erase, 1 show).
int32_t TransitionType(const TLcfgBaseScripter& s, int32_t type, int slot) {
  if (type >= 0) return type;
  const TLcfgSystem* system = s.Game().System;
  return system ? system->GetTransition(slot) : 0;
}

bool EraseScreen(TLcfgBaseScripter& s, const TLcfEventScriptLine& line) {
  if (TScriptMessagePort* m = s.Messages()) m->Hide();
  TLcfFieldScene* field = s.Field();
  TVireonDraw* display = s.Game().Display;
  if (!field || !display) return true;
  // A screen already black stays so without a second transition.
  if (display->ScreenBoard.Brightness <= 0) return true;
  field->HideScene(TransitionType(s, line.Param(0), 0));
  return true;
}

bool ShowScreen(TLcfgBaseScripter& s, const TLcfEventScriptLine& line) {
  if (TScriptMessagePort* m = s.Messages()) m->Hide();
  TLcfFieldScene* field = s.Field();
  if (!field || !s.Game().Display) return true;
  field->ShowScene(TransitionType(s, line.Param(0), 1));
  return true;
}

bool TintScreen(TLcfgBaseScripter& s, const TLcfEventScriptLine& line) {
  const int32_t frames = TenthsToFrames(line.Param(4));
  const bool wait = WaitFlag(line.Param(5));
  if (TLcfgScreen* screen = s.Game().Screen)
    screen->SetTone(line.Param(0), line.Param(1), line.Param(2), line.Param(3), frames);
  if (wait) WaitForEffect(s, frames);
  return true;
}

bool FlashScreen(TLcfgBaseScripter& s, const TLcfEventScriptLine& line) {
  const int32_t mode = line.ParamCount() >= 7 ? line.Param(6) : 0;
  const int32_t frames = TenthsToFrames(line.Param(4));
  const bool wait = WaitFlag(line.Param(5));
  TLcfgScreen* screen = s.Game().Screen;
  if (!screen) return true;
  switch (mode) {
    case 0:
      screen->Flash(line.Param(0), line.Param(1), line.Param(2), line.Param(3), frames, TLcfgScreen::kFlashOnce);
      if (wait) WaitForEffect(s, frames);
      break;
    case 1:
      // A repeating flash never waits: it would wait forever.
      screen->Flash(line.Param(0), line.Param(1), line.Param(2), line.Param(3), frames, TLcfgScreen::kFlashRepeat);
      break;
    case 2:
      screen->StopFlash();
      break;
    default:
      break;
  }
  return true;
}

bool ShakeScreen(TLcfgBaseScripter& s, const TLcfEventScriptLine& line) {
  const int32_t mode = line.ParamCount() >= 5 ? line.Param(4) : 0;
  const int32_t frames = TenthsToFrames(line.Param(2));
  const bool wait = WaitFlag(line.Param(3));
  TLcfgScreen* screen = s.Game().Screen;
  if (!screen) return true;
  switch (mode) {
    case 0:
      screen->Shake(line.Param(0), line.Param(1), frames, TLcfgScreen::kShakeOnce);
      if (wait) WaitForEffect(s, frames);
      break;
    case 1:
      screen->Shake(line.Param(0), line.Param(1), TLcfgScreen::kEndlessShakeFrames, 1);
      break;
    case 2:
      screen->StopShake();
      break;
    default:
      break;
  }
  return true;
}

bool SetWeather(TLcfgBaseScripter& s, const TLcfEventScriptLine& line) {
  if (TLcfgScreen* screen = s.Game().Screen) screen->SetWeather(line.Param(0), line.Param(1));
  return true;
}

bool ChangeSystemGraphic(TLcfgBaseScripter& s, const TLcfEventScriptLine& line) {
  if (TLcfgSystem* system = s.Game().System) system->SetSystemGraphic(line.Text, line.Param(0) != 0, line.Param(1) != 0);
  return true;
}

bool ChangeScreenTransition(TLcfgBaseScripter& s, const TLcfEventScriptLine& line) {
  const int32_t which = line.Param(0);
  const int32_t type = line.Param(1);
  // 255 is the stored "as the database says"; a byte cannot hold anything else.
  if (which < 0 || which >= kTransitionSlots || type < 0 || type > 254) return true;
  if (TLcfgSystem* system = s.Game().System) system->SetTransition(which, type);
  return true;
}

}  // namespace

void RegisterScreenCommands(TCommandTable& table) {
  table.Set(10680, ChangeSystemGraphic);
  table.Set(10690, ChangeScreenTransition);
  table.Set(11010, EraseScreen);
  table.Set(11020, ShowScreen);
  table.Set(11030, TintScreen);
  table.Set(11040, FlashScreen);
  table.Set(11050, ShakeScreen);
  table.Set(11070, SetWeather);
  RegisterPictureCommands(table);
  RegisterAudioCommands(table);
}

}  // namespace veskan
