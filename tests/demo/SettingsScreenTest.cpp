// The settings screen driven by scripted input over the demo: every page's values reach
// config.ini, and the game beneath stands still while it is open.
#include <gtest/gtest.h>

#include "DemoFixture.h"
#include "platform/IniFile.h"

namespace veskan {
namespace {

namespace fs = std::filesystem;
using test::Quoted;

struct SettingsRun {
  std::string state, hashes;
  platform::IniFile config;
};

SettingsRun Play(const fs::path& dir, const std::string& script, const std::string& config = "") {
  fs::create_directories(dir / "cfg" / "veskan");
  if (!config.empty()) std::ofstream(dir / "cfg" / "veskan" / "config.ini") << config;
  std::ofstream(dir / "run.input") << script;
  std::string command = "XDG_CONFIG_HOME=" + Quoted(dir / "cfg") + " " + VESKAN_PLAYER +
                        " --headless --frames 300 --game " + Quoted(test::BuiltDemo()) + " --input " +
                        Quoted(dir / "run.input") + " --dump-state " + Quoted(dir / "state.json") +
                        " --frame-hashes " + Quoted(dir / "hashes.txt") + " 2>/dev/null";
  EXPECT_EQ(test::Run(command), 0) << command;
  return {test::ReadFileBytes(dir / "state.json"), test::ReadFileBytes(dir / "hashes.txt"),
          platform::IniFile::Load((dir / "cfg" / "veskan" / "config.ini").string())};
}

// Opened on the title's logo at frame 100: one action every four frames, then closed.
std::string Script(const std::vector<std::string>& actions) {
  std::string text = "100 press settings\n";
  int frame = 104;
  for (const std::string& a : actions) {
    text += std::to_string(frame) + " press " + a + "\n";
    frame += 4;
  }
  return text;
}

TEST(SettingsScreen, EveryPageWritesConfigAndTheGameStandsStill) {
  fs::path dir = test::FreshFolder("settings-pages");
  const SettingsRun plain = Play(dir / "plain", "");
  const SettingsRun run = Play(dir / "set",
                       Script({// video: zoom 3, window, smooth, no vsync, counter on
                               "down", "right", "down", "decision", "down", "decision", "down", "decision",
                               "down", "decision",
                               // audio: music 90, sound 80, volumes for this game
                               "shift", "down", "left", "down", "left", "left", "down", "down", "decision",
                               // input: reset to defaults (the last row, above the page row)
                               "shift", "up", "decision",
                               // speed: x6
                               "shift", "down", "right", "right",
                               // text: the first code page, the gothic face
                               "shift", "down", "right", "down", "right", "cancel"}),
                       "[keys]\ndown = s\n");
  const platform::IniFile& c = run.config;
  EXPECT_EQ(c.Get("video", "zoom", ""), "3");
  EXPECT_EQ(c.Get("video", "fullscreen", ""), "false");
  EXPECT_EQ(c.Get("video", "smooth", ""), "true");
  EXPECT_EQ(c.Get("video", "vsync", ""), "false");
  EXPECT_EQ(c.Get("video", "frame_rate_counter", ""), "true");
  EXPECT_EQ(c.Get("game:demo", "music_volume", ""), "90");
  EXPECT_EQ(c.Get("game:demo", "sound_volume", ""), "80");
  EXPECT_FALSE(c.Get("keys", "down").has_value());
  EXPECT_EQ(c.Get("video", "fast_forward", ""), "6");
  EXPECT_EQ(c.Get("game:demo", "encoding", ""), "CP932");
  EXPECT_EQ(c.Get("text", "font", ""), "gothic");
  // No game frame ran while it was open: the same state and the same pictures, frame for frame.
  EXPECT_FALSE(plain.hashes.empty());
  EXPECT_EQ(run.hashes, plain.hashes);
  EXPECT_EQ(run.state, plain.state);
  fs::remove_all(dir);
}

TEST(SettingsScreen, VolumesKeptGloballyLeaveTheGameSectionAlone) {
  fs::path dir = test::FreshFolder("settings-global");
  const SettingsRun run = Play(dir, Script({"shift", "down", "left", "left", "left", "cancel"}),
                       "[game:demo]\nencoding = CP1252\n");
  EXPECT_EQ(run.config.Get("audio", "music_volume", ""), "70");
  EXPECT_EQ(run.config.Get("game:demo", "encoding", ""), "CP1252");
  EXPECT_FALSE(run.config.Get("game:demo", "music_volume").has_value());
  fs::remove_all(dir);
}

}  // namespace
}  // namespace veskan
