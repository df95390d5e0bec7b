#pragma once
// The game-over scene: the game-over picture until decision or cancel, then back to the title.
#include "game/Scene.h"
#include "graphics/Sheet.h"

namespace veskan {

class Database;
class SystemState;

class GameOverScene : public Scene {
 public:
  GameOverScene(GameContext& context, const Database& database, SystemState& system);

  void Reset() override;
  void Update() override;
  void Draw() override;
  bool IsSetUp() const { return isSetUp_; }

 private:
  void LoadPicture();

  const Database& database_;
  SystemState& system_;
  Sheet pictureSheet_;
  bool isSetUp_ = false;
};

}  // namespace veskan
