#pragma once
// A window of text lines, some of them greyed; the battle's command and target lists.
#include <string>
#include <vector>

#include "window/Window.h"

namespace veskan {

class BattleListWindow : public Window {
 public:
  using Window::Window;
  void SetLines(std::vector<std::string> raws, std::vector<bool> enabled);
  void DrawItem(int x, int y, int index) override;
  const std::string& Line(int index) const { return lines_.at(static_cast<size_t>(index)); }
  bool Enabled(int index) const {
    return index >= 0 && static_cast<size_t>(index) < enabled_.size() && enabled_[index];
  }

 private:
  std::vector<std::string> lines_;
  std::vector<bool> enabled_;
};

}  // namespace veskan
