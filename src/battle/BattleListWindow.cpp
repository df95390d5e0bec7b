/*
 * Keeps a list of text lines with an enabled flag for each and draws them on request, greying
 * disabled ones through another colour and dropping message codes.
 */
#include "battle/BattleListWindow.h"

#include <utility>

namespace veskan {
namespace {

// Shows game text without the message codes that only the message window interprets.
std::string PlainText(const std::string& raw) {
  std::string out;
  for (size_t i = 0; i < raw.size(); ++i) {
    // Both characters of the code are skipped; a backslash before anything else stays in the text.
    if (raw[i] == '\\' && i + 1 < raw.size() && (raw[i + 1] == '|' || raw[i + 1] == '.')) {
      ++i;
      continue;
    }
    if (raw[i] == '\x01') continue;
    out += raw[i];
  }
  return out;
}

}  // namespace

void BattleListWindow::SetLines(std::vector<std::string> raws, std::vector<bool> enabled) {
  lines_ = std::move(raws);
  enabled_ = std::move(enabled);
  // Lines without a flag count as enabled, and surplus flags are cut off.
  enabled_.resize(lines_.size(), true);
  ItemCount = static_cast<int32_t>(lines_.size());
  Refresh();
}

void BattleListWindow::DrawItem(int x, int y, int index) {
  if (index < 0 || static_cast<size_t>(index) >= lines_.size()) return;
  DrawText(x, y, false, Enabled(index) ? 0 : 3, PlainText(lines_[static_cast<size_t>(index)]));
}

}  // namespace veskan
