// Erasing and showing the screen, tint, flash, shake and weather, and the system graphic and screen transition settings.
#include "data/EventCommand.h"
#include "game/GameContext.h"
#include "game/SystemState.h"
#include "graphics/Display.h"
#include "graphics/ScreenEffects.h"
#include "map/FieldScene.h"
#include "script/CommandHandlers.h"
#include "script/Interpreter.h"
#include "script/ScreenCommandFamilies.h"
#include "script/ScriptMessagePort.h"

namespace veskan {

// With 0 frames the wait is 1, so a command that asks to wait still gives up the current frame.
void WaitForEffect(Interpreter& s, int32_t frames) { s.WaitFrames = std::max(1, frames); }

namespace {

constexpr int kTransitionSlots = 6;

// A negative type stands for the teleport transition of the runtime settings (0 erase, 1 show).
int32_t TransitionType(const Interpreter& s, int32_t type, int slot) {
  // Types from 0 up are used as given; -1 in EraseScreen, for example, reads slot 0.
  if (type >= 0) return type;
  const SystemState* system = s.Game().System;
  return system ? system->GetTransition(slot) : 0;
}

}  // namespace

namespace commands {

// The message window is hidden first, even when the screen turns out to be black already and no
// transition follows.
bool EraseScreen(Interpreter& s, const EventCommand& line) {
  if (ScriptMessagePort* m = s.Messages()) m->Hide();
  FieldScene* field = s.Field();
  Display* display = s.Game().Display;
  if (!field || !display) return true;
  // A screen already black stays so without a second transition.
  if (display->ScreenBoard.Brightness <= 0) return true;
  field->HideScene(TransitionType(s, line.Param(0), 0));
  return true;
}

// Unlike EraseScreen there is no brightness check: the transition is requested even if the screen
// is already visible.
bool ShowScreen(Interpreter& s, const EventCommand& line) {
  if (ScriptMessagePort* m = s.Messages()) m->Hide();
  FieldScene* field = s.Field();
  if (!field || !s.Game().Display) return true;
  field->ShowScene(TransitionType(s, line.Param(0), 1));
  return true;
}

// A time of 15 tenths gives 90 frames. The wait depends on the flag alone, so the event keeps its
// timing even without screen effects.
bool TintScreen(Interpreter& s, const EventCommand& line) {
  const int32_t frames = TenthsToFrames(line.Param(4));
  const bool wait = WaitFlag(line.Param(5));
  if (ScreenEffects* screen = s.Game().Screen)
    screen->SetTone(line.Param(0), line.Param(1), line.Param(2), line.Param(3), frames);
  if (wait) WaitForEffect(s, frames);
  return true;
}

bool FlashScreen(Interpreter& s, const EventCommand& line) {
  // Lists of fewer than seven parameters have no mode and flash once.
  const int32_t mode = line.ParamCount() >= 7 ? line.Param(6) : 0;
  const int32_t frames = TenthsToFrames(line.Param(4));
  const bool wait = WaitFlag(line.Param(5));
  ScreenEffects* screen = s.Game().Screen;
  if (!screen) return true;
  switch (mode) {
    case 0:
      screen->Flash(line.Param(0), line.Param(1), line.Param(2), line.Param(3), frames, ScreenEffects::kFlashOnce);
      if (wait) WaitForEffect(s, frames);
      break;
    case 1:
      // A repeating flash never waits: it would wait forever.
      screen->Flash(line.Param(0), line.Param(1), line.Param(2), line.Param(3), frames, ScreenEffects::kFlashRepeat);
      break;
    // Stopping ignores the colour, time and wait parameters.
    case 2:
      screen->StopFlash();
      break;
    default:
      break;
  }
  return true;
}

// The mode is the fifth parameter, and shorter lists shake once. Only that single shake uses the
// given time and can wait.
bool ShakeScreen(Interpreter& s, const EventCommand& line) {
  const int32_t mode = line.ParamCount() >= 5 ? line.Param(4) : 0;
  const int32_t frames = TenthsToFrames(line.Param(2));
  const bool wait = WaitFlag(line.Param(3));
  ScreenEffects* screen = s.Game().Screen;
  if (!screen) return true;
  switch (mode) {
    case 0:
      screen->Shake(line.Param(0), line.Param(1), frames, ScreenEffects::kShakeOnce);
      if (wait) WaitForEffect(s, frames);
      break;
    case 1:
      // The endless shake takes a fixed length in place of the command's time, and its wait flag
      // is ignored because the event would be held for all of it.
      screen->Shake(line.Param(0), line.Param(1), ScreenEffects::kEndlessShakeFrames, 1);
      break;
    case 2:
      screen->StopShake();
      break;
    default:
      break;
  }
  return true;
}

bool SetWeather(Interpreter& s, const EventCommand& line) {
  if (ScreenEffects* screen = s.Game().Screen) screen->SetWeather(line.Param(0), line.Param(1));
  return true;
}

// The graphic's name comes from the command's text; the two parameters count as flags, set by any
// nonzero value.
bool ChangeSystemGraphic(Interpreter& s, const EventCommand& line) {
  if (SystemState* system = s.Game().System) system->SetSystemGraphic(line.Text, line.Param(0) != 0, line.Param(1) != 0);
  return true;
}

// Stores the type for one of the slots 0 to 5. Slots 0 and 1 are the ones EraseScreen and
// ShowScreen read when their own type is negative.
bool ChangeScreenTransition(Interpreter& s, const EventCommand& line) {
  const int32_t which = line.Param(0);
  const int32_t type = line.Param(1);
  // 255 is the stored "as the database says"; a byte cannot hold anything else.
  if (which < 0 || which >= kTransitionSlots || type < 0 || type > 254) return true;
  if (SystemState* system = s.Game().System) system->SetTransition(which, type);
  return true;
}

}  // namespace commands

}  // namespace veskan
