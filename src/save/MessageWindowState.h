#pragma once
// The message window and its pool as a quick save keeps them: the page's text and what is
// already typed (the window's pictures), the typing position, choices, number entry, the gold
// window and which interpreter frame waits for the answer.
#include "save/QuickFields.h"

namespace veskan {

struct GameContext;
class MessageWindow;
class MessagePool;
class Window;
class Sheet;

class MessageWindowState {
 public:
  // Writes or reads (QuickFields decides) the window of `game`.
  static void Bind(QuickFields& f, MessageWindow& window, GameContext& game);

 private:
  static void BindWindow(QuickFields& f, Window& window);
  static void BindSheet(QuickFields& f, Sheet& sheet);
  static void BindTarget(QuickFields& f, MessageWindow& window, GameContext& game);
  static void BindPool(QuickFields& f, MessagePool& pool);
};

}  // namespace veskan
