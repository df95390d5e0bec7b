#pragma once
// A one-line note in the screen's lower left corner (quick save, quick load, the rewind limit),
// shown for a while over the presented picture only: screenshots and frame hashes never carry it.
#include <cstdint>
#include <string>

#include "graphics/Sheet.h"

namespace veskan {

class ScreenBoard;
class SystemGraphic;

class ScreenNote {
 public:
  static constexpr uint64_t kShownTicks = 120;

  // Shows `text` (plain ASCII) from `tick` for kShownTicks ticks.
  void Show(SystemGraphic& skin, const std::string& text, uint64_t tick);
  void Hide() { until_ = 0; }
  bool Shown(uint64_t tick) const { return tick < until_; }
  const std::string& Text() const { return text_; }
  void Draw(ScreenBoard& board);

 private:
  std::string text_;
  Sheet sheet_;
  int width_ = 0;
  uint64_t until_ = 0;
};

}  // namespace veskan
