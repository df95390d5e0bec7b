/*
 * Gives the synth a soundfont file it cannot use and checks that it falls back to the one
 * installed on the system, then sends a note and renders it; with none installed the test is
 * skipped.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/Log.h"
#include "platform/Synth.h"

namespace veskan::platform {
namespace {

TEST(Synth, ABrokenSoundFontFallsBackToTheSystemsDefault) {
  std::optional<std::string> system = Synth::FindSoundFont();
  if (!system) GTEST_SKIP() << "no soundfont installed";
  const auto broken = std::filesystem::temp_directory_path() / "veskan-broken.sf2";
  std::ofstream(broken, std::ios::binary) << "RIFF\x04\x00\x00\x00sfbk";
  Log::SetQuiet(true);
  Log::ResetOnce();
  auto synth = Synth::Create(44100, broken.string());
  Log::SetQuiet(false);
  EXPECT_TRUE(synth->HasSoundFont()) << "music plays with the system's soundfont instead of silence";
  // The notes sound: a rendered chord is not all zero.
  synth->ShortMessage(0x90 | (60 << 8) | (100 << 16));
  // Two floats for each of the 4096 frames, left and right, so 8192 in all.
  std::vector<float> out(2 * 4096);
  synth->Render(out.data(), 4096);
  float peak = 0;
  for (float v : out) peak = std::max(peak, std::abs(v));
  EXPECT_GT(peak, 0.001f);
  std::filesystem::remove(broken);
}

}  // namespace
}  // namespace veskan::platform
