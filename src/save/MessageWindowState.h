#pragma once
// The message window and its pool as a quick save keeps them: the page's text and what is
// already typed (the window's pictures), the typing position, choices, number entry, the gold
// window and which interpreter frame waits for the answer.
#include <utility>
#include <vector>

#include "save/QuickFields.h"

namespace veskan {

struct GameContext;
class MessageWindow;
class MessagePool;
class Window;
class Sheet;
class Interpreter;

class MessageWindowState {
 public:
  // Writes or reads (QuickFields decides) the window of `game`.
  static void Bind(QuickFields& f, MessageWindow& window, GameContext& game);

 private:
  static void BindWindow(QuickFields& f, Window& window);
  static void BindPictures(QuickFields& f, Window& window);
  static void BindSheet(QuickFields& f, Sheet& sheet);
  static void BindTarget(QuickFields& f, MessageWindow& window, GameContext& game);
  static void BindPool(QuickFields& f, MessagePool& pool);
  static bool Plausible(const MessageWindow& window);
  // Every interpreter a message may owe its answer to, with the key that names it in the file.
  static std::vector<std::pair<int32_t, Interpreter*>> Interpreters(GameContext& game);
};

}  // namespace veskan
