// The quick keys as a player presses them, through a window that hands out key events and keeps
// what is shown: F2 keeps the moment, F3 goes back to it, Backspace held steps back; the corner
// note is on the shown picture only, never on the game's own (hashes, screenshots).
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>

#include "app/CommandLine.h"
#include "app/GameMain.h"
#include "base/Log.h"
#include "game/GameContext.h"
#include "map/FieldCharacters.h"
#include "map/FieldScene.h"
#include "map/FieldSetup.h"
#include "map/FieldWorld.h"
#include "map/PartyCharacter.h"
#include "platform/IniFile.h"
#include "platform/Platform.h"

namespace veskan {
namespace {

namespace fs = std::filesystem;
using platform::InputEvent;
using platform::Key;

// Key events handed out by frame; each presented picture is kept.
class KeyboardVideo final : public platform::Video {
 public:
  std::deque<std::pair<long, InputEvent>> Script;  // (presented frame, event)
  std::vector<std::vector<uint16_t>> Shown;
  void SetTitle(const std::string&) override {}
  void Present(const uint16_t* pixels, int width, int height, int stride) override {
    std::vector<uint16_t> picture;
    for (int y = 0; y < height; ++y)
      picture.insert(picture.end(), pixels + y * stride, pixels + y * stride + width);
    Shown.push_back(std::move(picture));
  }
  void SetFullscreen(bool) override {}
  bool Fullscreen() const override { return false; }
  void SetZoom(int) override {}
  int Zoom() const override { return 1; }
  bool Active() const override { return true; }
  bool PollEvent(InputEvent& event) override {
    if (Script.empty() || Script.front().first > static_cast<long>(Shown.size())) return false;
    event = Script.front().second;
    Script.pop_front();
    return true;
  }
  // A key down at `frame`, up `frames` later.
  void Hold(long frame, Key key, long frames = 1) {
    InputEvent e;
    e.type = InputEvent::Type::KeyDown;
    e.key = key;
    Script.push_back({frame, e});
    e.type = InputEvent::Type::KeyUp;
    Script.push_back({frame + frames, e});
    std::stable_sort(Script.begin(), Script.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
  }
};

struct Played {
  std::vector<std::vector<uint16_t>> shown;
  std::string hashes;
  int x = 0, y = 0;
};

struct QuickKeysTest : ::testing::Test {
  fs::path dir =
      fs::temp_directory_path() / ("veskan-quick-keys-" + std::to_string(getpid()) + "-" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  QuickKeysTest() {
    fs::remove_all(dir);
    fs::create_directories(dir);
    setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    Log::SetQuiet(true);
  }
  ~QuickKeysTest() override {
    Log::SetQuiet(false);
    fs::remove_all(dir);
  }

  // The demo's town from its start position, for `frames` frames of `keys`.
  Played Play(int frames, const std::function<void(KeyboardVideo&)>& keys, const std::string& name) {
    platform::Platform platform = platform::CreateHeadlessPlatform();
    auto video = std::make_unique<KeyboardVideo>();
    KeyboardVideo& v = *video;
    keys(v);
    platform.video = std::move(video);
    const fs::path hashes = dir / (name + ".hashes");
    PlayerOptions options =
        ParseCommandLine({"--headless", "--seed", "7", "--game", VESKAN_TEST_BIN_DIR "/demo", "--start-map",
                          "1", "--frames", std::to_string(frames), "--frame-hashes", hashes.string()});
    Played p;
    {
      GameMain form(options, platform);
      form.Run();
      const PartyCharacter& party = *FieldSceneOf(form.Context())->World().Characters->Party;
      p.x = party.X;
      p.y = party.Y;
    }
    p.shown = std::move(v.Shown);
    std::ifstream in(hashes);
    p.hashes.assign(std::istreambuf_iterator<char>(in), {});
    return p;
  }
};

// The lower left corner, where the note goes, of one shown picture.
std::vector<uint16_t> Corner(const std::vector<uint16_t>& picture) {
  std::vector<uint16_t> corner;
  for (int y = 200; y < 240; ++y)
    corner.insert(corner.end(), picture.begin() + y * 320, picture.begin() + y * 320 + 120);
  return corner;
}

TEST_F(QuickKeysTest, SaveKeyShowsItsNoteOnTheShownPictureOnly) {
  const Played plain = Play(
      120, [](KeyboardVideo&) {}, "plain");
  const Played saved = Play(
      120, [](KeyboardVideo& v) { v.Hold(60, Key::F2); }, "saved");
  EXPECT_TRUE(fs::is_regular_file(dir / "data" / "veskan" / "demo" / "Quick.lsd"));
  ASSERT_EQ(saved.shown.size(), plain.shown.size());
  EXPECT_NE(Corner(saved.shown[80]), Corner(plain.shown[80]));
  EXPECT_EQ(saved.shown[40], plain.shown[40]);
  EXPECT_EQ(saved.hashes, plain.hashes);
}

TEST_F(QuickKeysTest, LoadKeyAndHeldRewindKeyPutThePartyBack) {
  const Played walked = Play(
      200, [](KeyboardVideo& v) { v.Hold(70, Key::Down, 40); }, "walked");
  const Played start = Play(
      60, [](KeyboardVideo&) {}, "start");
  ASSERT_NE(std::make_pair(walked.x, walked.y), std::make_pair(start.x, start.y));
  const Played loaded = Play(
      200,
      [](KeyboardVideo& v) {
        v.Hold(60, Key::F2);
        v.Hold(70, Key::Down, 40);
        v.Hold(150, Key::F3);
      },
      "loaded");
  EXPECT_EQ(std::make_pair(loaded.x, loaded.y), std::make_pair(start.x, start.y));
  // Held for a second at 4x: well past the walk, back where the party stood.
  const Played rewound = Play(
      260,
      [](KeyboardVideo& v) {
        v.Hold(70, Key::Down, 40);
        v.Hold(150, Key::Backspace, 60);
      },
      "rewound");
  EXPECT_EQ(std::make_pair(rewound.x, rewound.y), std::make_pair(start.x, start.y));
}

TEST_F(QuickKeysTest, SettingsScreenBindsTheQuickSaveKeyForGood) {
  // F1, two pages on to the input page, up past "Reset to defaults" and "Rewind" and "Quick load"
  // to "Quick save", decision, F7; F1 closes. F7 then saves, in this run and in the next.
  Play(
      160,
      [](KeyboardVideo& v) {
        v.Hold(40, Key::F1);
        long f = 46;
        for (Key k : {Key::LShift, Key::LShift, Key::Up, Key::Up, Key::Up, Key::Up, Key::Return, Key::F7}) {
          v.Hold(f, k, 2);
          f += 6;
        }
        v.Hold(f, Key::F1);
      },
      "bound");
  const platform::IniFile config =
      platform::IniFile::Load((dir / "config" / "veskan" / "config.ini").string());
  EXPECT_EQ(config.Get("keys", "quick_save", ""), "f7");
  const fs::path slot = dir / "data" / "veskan" / "demo" / "Quick.lsd";
  EXPECT_FALSE(fs::exists(slot));
  Play(
      120, [](KeyboardVideo& v) { v.Hold(60, Key::F2); }, "f2");
  EXPECT_FALSE(fs::exists(slot));
  Play(
      120, [](KeyboardVideo& v) { v.Hold(60, Key::F7); }, "f7");
  EXPECT_TRUE(fs::exists(slot));
}

}  // namespace
}  // namespace veskan
