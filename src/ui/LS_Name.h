#pragma once
// Name entry: the player builds a hero's new name from an on-screen character table.
#include <cstdint>

#include "graphics/VireonSheet.h"
#include "shell/LS_Base.h"
#include "ui/GameWindows.h"
#include "ui/NameWindows.h"

namespace veskan {

// What the name command gives the scene.
struct TNameRequest {
  int32_t HeroId = 0;
  int32_t CharPage = 0;  // 0 letters, 1 symbols
  bool StartWithName = false;
};

class TLcfNameScene : public TLcfScene {
 public:
  // Names reach this many bytes only through a final two-byte character.
  static constexpr size_t kAppendLimit = 10;
  static constexpr size_t kFullName = 12;

  explicit TLcfNameScene(GameContext& context);
  // Fills in the next visit; the caller then switches to name entry.
  void Open(const TNameRequest& request);
  void Reset() override;
  void Update() override;
  void Draw() override;

  TLcfWindow FaceFrameWindow;
  TLcfNameViewWindow NameView;
  TLcfNameInputWindow NameInput;
  TVireonSheet FacePicture;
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
