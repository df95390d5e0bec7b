// Drawing costs of a frame: every frame redraws the 320x240 board from sheets.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "graphics/ScreenBoard.h"
#include "graphics/Sheet.h"

namespace veskan {
namespace {

// Times the board's drawing calls one by one: plain, layered, stretched, rotated and wavering,
// plus the rebuilding of a sheet's colour table. They all draw from generated screen-sized sheets,
// which are made and configured before the timed loop. The same seed gives the same pixels, so
// runs can be compared.
constexpr int kScreenW = 320, kScreenH = 240;

// Random indices; with `holes`, index 0 comes in runs of 1..16 pixels between runs of colour,
// as in tiles and characters, so that the transparency test is not predictable.
std::unique_ptr<Sheet> MakeScreenSheet(uint32_t seed, bool holes = false) {
  auto sheet = std::make_unique<Sheet>(kScreenW, kScreenH);
  int run = 0;
  bool hole = false;
  for (int y = 0; y < kScreenH; ++y)
    for (int x = 0; x < kScreenW; ++x) {
      seed = seed * 1103515245u + 12345u;
      // The pixel that starts a run is not counted in run: a value of 3 covers this pixel and
      // three more. Runs carry on across the ends of rows.
      if (run-- <= 0) {
        run = static_cast<int>((seed >> 12) & 15);
        // With holes the first run is a hole and the kinds then alternate; without them this stays
        // false.
        hole = holes && !hole;
      }
      // Setting the lowest bit keeps coloured pixels off index 0, which is kept for holes.
      sheet->ScanLine(y)[x] = hole ? 0 : static_cast<uint8_t>((seed >> 24) | 1);
    }
  for (int i = 0; i < 256; ++i)
    sheet->SetPaletteEntry(i, static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i),
                           static_cast<uint8_t>(i * 7));
  // Comes after the palette is complete, so that the table is made from all 256 entries.
  sheet->UpdateColorTable();
  return sheet;
}

// The tone is the same in all four variants, so they differ only in the transparency test and in
// blending.
void BM_FullScreenBlit(benchmark::State& state, bool transparent, int opacity) {
  auto sheet = MakeScreenSheet(1, transparent);
  sheet->ObjectColor.SetTone(120, 80, 100, 60, true);
  sheet->Transparent = transparent;
  sheet->Opacity = opacity;
  ScreenBoard board(kScreenW, kScreenH);
  for (auto _ : state) {
    board.Draw(0, 0, sheet->GetBounds(), *sheet);
    benchmark::DoNotOptimize(board.ScanLine(0));
    // Makes the compiler treat the board's pixels as read, so the drawing cannot be dropped as
    // unused.
    benchmark::ClobberMemory();
  }
  // Counts pixels, 76,800 a pass, so the reported rate is pixels per second.
  state.SetItemsProcessed(state.iterations() * kScreenW * kScreenH);
}
BENCHMARK_CAPTURE(BM_FullScreenBlit, ToneOpaque, false, 255)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FullScreenBlit, ToneOpaqueTransparent, true, 255)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FullScreenBlit, ToneBlended, false, 160)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FullScreenBlit, ToneBlendedTransparent, true, 160)->Unit(benchmark::kMicrosecond);

// A frame of eight full-screen layers: a panorama, tile layers, characters and pictures, some
// transparent and some blended.
void BM_EightLayerFrame(benchmark::State& state) {
  std::vector<std::unique_ptr<Sheet>> layers;
  for (int i = 0; i < 8; ++i) {
    // The bottom layer is solid and the seven above it have holes; each has its own seed, so their
    // holes do not line up.
    auto sheet = MakeScreenSheet(static_cast<uint32_t>(i + 1), i > 0);
    sheet->Transparent = i > 0;
    // Layers 2 and 5 are blended, the other six are opaque.
    sheet->Opacity = i % 3 == 2 ? 128 : 255;
    sheet->ScreenColor.SetTone(90, 100, 110, 100, true);
    layers.push_back(std::move(sheet));
  }
  ScreenBoard board(kScreenW, kScreenH);
  for (auto _ : state) {
    board.Clear();
    // Drawn from the first to the last, so later layers cover earlier ones.
    for (auto& layer : layers) board.Draw(0, 0, layer->GetBounds(), *layer);
    benchmark::DoNotOptimize(board.ScanLine(0));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_EightLayerFrame)->Unit(benchmark::kMicrosecond);

void BM_StretchDouble(benchmark::State& state) {
  auto sheet = MakeScreenSheet(3);
  sheet->Opacity = 200;
  ScreenBoard board(kScreenW, kScreenH);
  for (auto _ : state) {
    // The top left quarter, 160 x 120, fills the whole board, so each source pixel covers four.
    board.StretchDraw({0, 0, kScreenW, kScreenH}, *sheet, {0, 0, kScreenW / 2, kScreenH / 2});
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_StretchDouble)->Unit(benchmark::kMicrosecond);

void BM_RotatedPicture(benchmark::State& state) {
  auto sheet = MakeScreenSheet(4, true);
  sheet->Transparent = true;
  ScreenBoard board(kScreenW, kScreenH);
  uint8_t angle = 0;
  for (auto _ : state) {
    // The angle wraps from 255 to 0, so a long run averages over all 256 angles rather than timing
    // one.
    board.DrawRotated(160, 120, 1.0, angle++, 120, 160, sheet->GetBounds(), *sheet);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RotatedPicture)->Unit(benchmark::kMicrosecond);

void BM_WaverPicture(benchmark::State& state) {
  auto sheet = MakeScreenSheet(5);
  sheet->Opacity = 180;
  ScreenBoard board(kScreenW, kScreenH);
  int phase = 0;
  for (auto _ : state) {
    // The phase moves on with each pass, so the result does not rest on a single wave position.
    board.DrawWaver(160, 120, 1.0, phase++, 32, 8, 120, 160, sheet->GetBounds(), *sheet);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_WaverPicture)->Unit(benchmark::kMicrosecond);

void BM_ColorTableRebuild(benchmark::State& state) {
  auto sheet = MakeScreenSheet(6);
  int level = 0;
  for (auto _ : state) {
    // The level goes 1, 2, ... 32, 0 and so differs from the one before on every pass; a repeated
    // level might leave nothing to rebuild.
    sheet->ScreenColor.SetFlash(31, 31, 31, level = (level + 1) % 33, true);
    benchmark::DoNotOptimize(sheet->ColorTable.data());
  }
}
BENCHMARK(BM_ColorTableRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace veskan
