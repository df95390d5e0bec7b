// Text costs: a message page of four full lines typed into a window sheet, and a whole window
// with its frame, as menus redraw them.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "base/Log.h"
#include "graphics/SystemGraphic.h"
#include "platform/FontRasterizer.h"

namespace veskan {
namespace {

platform::FontRasterizer* Fonts() {
  static std::unique_ptr<platform::FontRasterizer> fonts = [] {
    Log::SetQuiet(true);
    return platform::FontRasterizer::Create();
  }();
  return fonts.get();
}

// 48 bytes a line: mixed half- and full-width text with a special glyph.
const std::string kLine = "Hero found \x82\xa0\x82\xa2\x8a\xbf\x8e\x9a $A and 120 gold\x81\x42 ok!";

void BM_DrawMessagePage(benchmark::State& state) {
  SystemGraphic skin(Fonts(), nullptr);
  Sheet sheet(320, 96);
  for (auto _ : state) {
    for (int line = 0; line < 4; ++line) skin.DrawText(sheet, 8, 8 + 16 * line, kLine, line);
    benchmark::DoNotOptimize(sheet.ScanLine(0));
  }
  state.SetItemsProcessed(state.iterations() * 4 * static_cast<int64_t>(kLine.size()));
}
BENCHMARK(BM_DrawMessagePage);

void BM_DrawWindowWithCursor(benchmark::State& state) {
  SystemGraphic skin(Fonts(), nullptr);
  Sheet sheet(320, 240);
  for (auto _ : state) {
    skin.DrawWindow(sheet, 0, 0, 320, 240);
    skin.DrawCursor(sheet, RectXYWH(4, 8, 312, 16), 0);
    benchmark::DoNotOptimize(sheet.ScanLine(0));
  }
}
BENCHMARK(BM_DrawWindowWithCursor);

}  // namespace
}  // namespace veskan
