#pragma once
// The scene base: every screen of the game is one long-lived scene that the frame loop updates
// and draws, and that runs short nested frame loops (fades, flashes, transitions) of its own.
#include <cstdint>

#include "graphics/ScreenBoard.h"

namespace veskan {

struct GameContext;

enum class TransitionDirection { Hide, Show };

class Scene {
 public:
  explicit Scene(GameContext& context);
  virtual ~Scene() = default;
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  virtual void Reset();
  virtual void Update() = 0;
  virtual void Draw() = 0;
  // Where a zoom transition centres on this scene (the field: the party's character).
  virtual void TransitionCentre(int& x, int& y) const { x = 160; y = 120; }

  // Nested frame loops.
  void RenderFrame();
  void FadeIn(double step);
  void FadeOut(double step);
  void FlashScene();
  void HideScene(int type);
  void ShowScene(int type);
  void RunTransition(TransitionDirection direction, int type);

 public:
  GameContext& Context() const { return context_; }

 protected:
  void ClearInput();

  ScreenBoard FromBoard{320, 240};
  ScreenBoard ToBoard{320, 240};

 private:
  void PresentAndWait();
  void CrossFade();
  void TransitionStep(TransitionDirection direction, int type, int i, const int* blockOrder);
  void ComposeFull(TransitionDirection direction, int type, int i);

  GameContext& context_;
};

}  // namespace veskan
