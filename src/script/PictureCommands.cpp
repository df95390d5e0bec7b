// Show, move and erase picture.
#include "data/EventCommand.h"
#include "game/GameContext.h"
#include "game/SystemState.h"
#include "graphics/Picture.h"
#include "script/CommandHandlers.h"
#include "script/Interpreter.h"
#include "script/ScreenCommandFamilies.h"

namespace veskan {
namespace {

// Parameter 1 chooses between a position given in the command and one held in two variables.
void ReadPosition(Interpreter& s, const EventCommand& line, PictureValues& v) {
  if (line.Param(1) == 0) {
    v.X = line.Param(2);
    v.Y = line.Param(3);
    return;
  }
  const SystemState* system = s.Game().System;
  v.X = system ? system->GetVariable(line.Param(2)) : 0;
  v.Y = system ? system->GetVariable(line.Param(3)) : 0;
}

// Older lists end before the bottom half's own value (at `bottomIndex` in lists longer than
// `countWithBottom`): the top's value then serves for both halves.
void ReadLook(const EventCommand& line, int32_t bottomIndex, int32_t countWithBottom, PictureValues& v) {
  v.Magnification = line.Param(5);
  v.TopTransparency = line.Param(6);
  v.BottomTransparency = line.ParamCount() > countWithBottom ? line.Param(bottomIndex) : line.Param(6);
  v.Red = line.Param(8);
  v.Green = line.Param(9);
  v.Blue = line.Param(10);
  v.Saturation = line.Param(11);
  v.Effect = line.Param(12);
  v.Strength = line.Param(13);
}

}  // namespace

namespace commands {

bool ShowPicture(Interpreter& s, const EventCommand& line) {
  const int32_t id = line.Param(0);
  PictureValues v;
  ReadPosition(s, line, v);
  ReadLook(line, 14, 15, v);
  if (Pictures* pictures = s.Game().Pictures)
    pictures->Show(id, line.Text, v, line.Param(4) != 0, line.Param(7) != 0);
  return true;
}

bool MovePicture(Interpreter& s, const EventCommand& line) {
  const int32_t id = line.Param(0);
  PictureValues v;
  ReadPosition(s, line, v);
  ReadLook(line, 16, 16, v);
  const int32_t frames = TenthsToFrames(line.Param(14));
  const bool wait = WaitFlag(line.Param(15));
  if (Pictures* pictures = s.Game().Pictures) pictures->Move(id, v, frames);
  if (wait) WaitForEffect(s, frames);
  return true;
}

bool ErasePicture(Interpreter& s, const EventCommand& line) {
  if (Pictures* pictures = s.Game().Pictures) pictures->Erase(line.Param(0));
  return true;
}

}  // namespace commands

}  // namespace veskan
