/*
 * Draws the amount and the currency word over the base window, again whenever the window becomes
 * ready or stops being so.
 */
#include "window/GoldWindow.h"

#include <cstdio>
#include <string>

#include "data/Database.h"
#include "game/GameContext.h"
#include "game/Party.h"

namespace veskan {
namespace {

constexpr int kCurrencyText = 95;

}  // namespace

void GoldWindow::Refresh() {
  Window::Refresh();
  if (!IsVisible()) return;
  const std::string currency = Context().Database ? Context().Database->Vocabulary.Text(kCurrencyText) : "";
  const int length = static_cast<int>(currency.size());
  char gold[16];
  std::snprintf(gold, sizeof gold, "%6d", Context().Party ? Context().Party->Gold : 0);
  // At 6 pixels a byte, six digits take 36, so the amount ends where the word starts, 8 pixels
  // short of the edge after it.
  DrawText(WindowWidth - 6 * length - 44, 8, true, 0, gold);
  DrawText(WindowWidth - 6 * length - 8, 8, true, 1, currency);
}

void GoldWindow::Update() {
  Window::Update();
  if (IsReady() != wasReady_) {
    wasReady_ = IsReady();
    Refresh();
  }
}

}  // namespace veskan
