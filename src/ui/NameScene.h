#pragma once
// Name entry: the player builds a hero's new name from an on-screen character table.
#include <cstdint>

#include "game/Scene.h"
#include "game/SceneRequests.h"
#include "graphics/Sheet.h"
#include "ui/NameInputWindow.h"
#include "ui/NameViewWindow.h"
#include "window/GoldWindow.h"
#include "window/Window.h"

namespace veskan {

class NameScene : public Scene, public NameEntryStarter {
 public:
  // Names reach this many bytes only through a final two-byte character.
  static constexpr size_t kAppendLimit = 10;
  static constexpr size_t kFullName = 12;

  explicit NameScene(GameContext& context);
  // Fills in the next visit; the caller then switches to name entry.
  void Open(const NameRequest& request) override;
  void Reset() override;
  void Update() override;
  void Draw() override;

  Window FaceFrameWindow;
  NameViewWindow NameView;
  NameInputWindow NameInput;
  Sheet FacePicture;
  int32_t HeroId = 0;
  int32_t CharPage = 0;
  bool StartWithName = false;
  bool IsSetUp = false;

 private:
  void Setup();
  void LoadFace(const std::string& faceFile, int32_t faceIndex);
  void Choose();
  void Leave();
};

}  // namespace veskan
