#pragma once
// The game-over scene: the game-over picture until decision or cancel, then back to the title.
#include "graphics/VireonSheet.h"
#include "shell/LS_Base.h"

namespace veskan {

class TLcfDatabaseFile;
class TLcfgSystem;

class TLcfGameOverScene : public TLcfScene {
 public:
  TLcfGameOverScene(GameContext& context, const TLcfDatabaseFile& database, TLcfgSystem& system);

  void Reset() override;
  void Update() override;
  void Draw() override;
  bool IsSetUp() const { return isSetUp_; }

 private:
  void LoadPicture();

  const TLcfDatabaseFile& database_;
  TLcfgSystem& system_;
  TVireonSheet pictureSheet_;
  bool isSetUp_ = false;
};

}  // namespace veskan
