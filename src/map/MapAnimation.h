#pragma once
// The battle animation shown on the map: its saved state lives in the screen effects (id,
// target, counter, playing, over the whole screen); this plays it on the target character, one
// step a frame, and draws it over the pictures.
#include <cstdint>

#include "graphics/AnimationGraphic.h"

namespace veskan {

struct GameContext;
struct FieldWorld;
class Character;
class ScreenBoard;

class MapAnimation {
 public:
  // 10001 the party, 10002..10004 the vehicles, else a map event by id; null when missing.
  static Character* ResolveTarget(const FieldWorld& world, int32_t code);
  // After a game is loaded: an animation whose record or target is gone stops, instead of
  // failing the load. False when it was stopped.
  static bool RestoreAfterLoad(GameContext& game, const FieldWorld& world);

  // One step while the screen's animation plays.
  void Update(GameContext& game, const FieldWorld& world);
  void Draw(ScreenBoard& board, GameContext& game, const FieldWorld& world);

 private:
  // The graphic of the screen's animation id; false (and the animation stops) when it is gone.
  bool EnsureGraphic(GameContext& game);

  AnimationGraphic graphic_;
  int32_t loadedId_ = 0;
};

}  // namespace veskan
