// The message window's frame: a full four-line page with a face, typed a character a frame and
// drawn every frame, must cost under 60 us.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "../tests/script/ScriptFixture.h"
#include "base/Log.h"
#include "game/SystemState.h"
#include "graphics/PngWriter.h"
#include "ui/MessageWindow.h"

namespace veskan {
namespace {

// Half- and full-width letters, a colour change and a variable, as real pages mix them.
const std::string kLines[] = {
    "Hero found \x82\xa0\x82\xa2\x8a\xbf\x8e\x9a and 120 gold\x81\x42",
    "\\C[2]The merchant\\C[0] asks for \\V[1] coins.",
    "\x82\xb1\x82\xf1\x82\xc9\x82\xbf\x82\xcd\x81\x41\x90\xa2\x8a\x45\x81\x49 Ok!",
    "Take the road north to the old bridge, then.",
};

void WriteFaceSet(const std::string& gameDir) {
  DecodedImage set;
  set.Width = set.Height = 192;
  set.Pixels.resize(192 * 192);
  for (int i = 0; i < 192 * 192; ++i) set.Pixels[static_cast<size_t>(i)] = static_cast<uint8_t>(1 + i % 7);
  std::filesystem::create_directories(std::filesystem::path(gameDir) / "FaceSet");
  WritePngFile((std::filesystem::path(gameDir) / "FaceSet" / "heroes.png").string(), set);
}

void BM_MessagePageFrameWithFace(benchmark::State& state) {
  Log::SetQuiet(true);
  test::ScriptFixture f("bench-message");
  f.Game().Trace = nullptr;
  WriteFaceSet(f.harness.options.GameDir);
  SystemState& system = *f.Game().System;
  system.FaceName = "heroes";
  system.FaceIndex = 2;
  system.FaceShown = true;
  system.LoadFace();
  system.SetVariable(1, 4500);
  auto& window = *dynamic_cast<MessageWindow*>(f.Game().Messages);
  ScreenBoard& board = f.harness.Screen();
  auto page = [&] {
    window.StartPage();
    for (const std::string& line : kLines) window.AddLine(line);
  };
  page();
  int64_t pages = 0;
  for (auto _ : state) {
    if (window.TypingDone()) {
      page();
      ++pages;
    }
    window.Update();
    window.Draw(board);
    benchmark::DoNotOptimize(board.ScanLine(0));
  }
  state.counters["pages"] = static_cast<double>(pages);
  std::filesystem::remove_all(f.harness.options.GameDir);
}
BENCHMARK(BM_MessagePageFrameWithFace)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace veskan
