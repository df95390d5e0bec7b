// A folder without a game: the lines the window explains it with, the screen's keys, and what
// the terminal says (unchanged, headless or not).
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/NoGameScreen.h"
#include "demo/DemoFixture.h"
#include "graphics/ScreenBoard.h"
#include "platform/FontRasterizer.h"
#include "platform/Platform.h"
#include "platform/headless/HeadlessPlatform.h"

namespace veskan {
namespace {

namespace fs = std::filesystem;
using platform::InputEvent;
using platform::Key;

std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  return all;
}

size_t Chars(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

TEST(ShellNoGameScreen, AFolderWithoutDataFilesGetsTheScreen) {
  const fs::path dir = test::FreshFolder("nogame-lines");
  std::ofstream(dir / "readme.txt") << "not a game";
  fs::create_directories(dir / "Picture");
  const std::vector<std::string> lines = NoGameScreenLines(dir.string());
  ASSERT_FALSE(lines.empty());
  const std::string all = Joined(lines);
  for (const char* says : {"VESKAN.ldb", "VESKAN.lmt", "MapNNNN.lmu", "veskan GAME_DIR", "veskan --game DIR", "demo",
                           "Esc", "close the window"})
    EXPECT_NE(all.find(says), std::string::npos) << says << "\n" << all;
  EXPECT_NE(all.find(dir.string()), std::string::npos) << all;
  // Everything fits the 320-pixel screen in 6-pixel characters between the window's margins,
  // and in its rows.
  for (const std::string& l : lines) EXPECT_LE(Chars(l), 49u) << l;
  EXPECT_LE(lines.size(), 14u);
}

TEST(ShellNoGameScreen, NotForAGameOrForAPathThatIsNoFolder) {
  EXPECT_TRUE(NoGameScreenLines(test::BuiltDemo().string()).empty());
  const fs::path dir = test::FreshFolder("nogame-not");
  // The database in another letter case is still a game.
  fs::create_directories(dir / "game");
  std::ofstream(dir / "game" / "veskan.LDB") << "x";
  EXPECT_TRUE(NoGameScreenLines((dir / "game").string()).empty());
  EXPECT_TRUE(NoGameScreenLines((dir / "missing").string()).empty());
  std::ofstream(dir / "file") << "x";
  EXPECT_TRUE(NoGameScreenLines((dir / "file").string()).empty());
  EXPECT_TRUE(NoGameScreenLines("").empty());
  // The map tree and maps without the database are no game either.
  fs::create_directories(dir / "half");
  std::ofstream(dir / "half" / "VESKAN.lmt") << "x";
  std::ofstream(dir / "half" / "Map0001.lmu") << "x";
  EXPECT_FALSE(NoGameScreenLines((dir / "half").string()).empty());
}

TEST(ShellNoGameScreen, ALongPathKeepsItsEnd) {
  const fs::path root = test::FreshFolder("nogame-long");
  fs::path dir = root;
  for (int i = 0; i < 6; ++i) dir /= "a-rather-long-folder-name-" + std::to_string(i);
  dir /= "the-game-\xC3\xA9t\xC3\xA9";
  fs::create_directories(dir);
  const std::vector<std::string> lines = NoGameScreenLines(dir.string());
  ASSERT_GE(lines.size(), 2u);
  EXPECT_NE(lines[1].find("...") , std::string::npos) << lines[1];
  EXPECT_NE(lines[1].find("the-game-\xC3\xA9t\xC3\xA9"), std::string::npos) << lines[1];
  EXPECT_EQ(Chars(lines[1]), 49u) << lines[1];
}

TEST(ShellNoGameScreen, TheWindowAndItsTextAreDrawn) {
  auto fonts = platform::FontRasterizer::Create();
  ScreenBoard empty(320, 240), full(320, 240);
  DrawNoGameScreen(empty, {}, fonts.get());
  DrawNoGameScreen(full, {"Some text", "", "More text"}, fonts.get());
  // The window covers the screen: no pixel is left black.
  int black = 0;
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x) black += empty.ScanLine(y)[x] == 0;
  EXPECT_LT(black, 320 * 240 / 10);
  // Text changes the rows it is on and only those.
  auto rowDiffers = [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y)
      for (int x = 0; x < 320; ++x)
        if (empty.ScanLine(y)[x] != full.ScanLine(y)[x]) return true;
    return false;
  };
  EXPECT_TRUE(rowDiffers(10, 24));
  EXPECT_FALSE(rowDiffers(26, 42));
  EXPECT_TRUE(rowDiffers(42, 56));
}

// Events handed out one frame at a time: each present ends a frame.
class ScriptedVideo final : public platform::Video {
 public:
  std::deque<std::pair<long, InputEvent>> Script;  // (frame, event)
  long Frames = 0;
  void SetTitle(const std::string&) override {}
  void Present(const uint16_t*, int, int, int) override { ++Frames; }
  void SetFullscreen(bool) override {}
  bool Fullscreen() const override { return false; }
  void SetZoom(int) override {}
  int Zoom() const override { return 1; }
  bool Active() const override { return true; }
  bool PollEvent(InputEvent& event) override {
    if (Script.empty() || Script.front().first > Frames) return false;
    event = Script.front().second;
    Script.pop_front();
    return true;
  }
};

InputEvent KeyEvent(InputEvent::Type type, Key key) {
  InputEvent e;
  e.type = type;
  e.key = key;
  return e;
}

long FramesUntilClosed(std::deque<std::pair<long, InputEvent>> script) {
  platform::Platform p = platform::CreateHeadlessPlatform();
  auto video = std::make_unique<ScriptedVideo>();
  ScriptedVideo* v = video.get();
  v->Script = std::move(script);
  p.video = std::move(video);
  RunNoGameScreen(p, {"No game"});
  return v->Frames;
}

TEST(ShellNoGameScreen, ClosedByDecisionCancelOrTheWindowOnly) {
  using T = InputEvent::Type;
  // Other keys leave it open; each closing key closes it on the frame it is pressed.
  for (Key closer : {Key::Return, Key::Space, Key::Escape, Key::X}) {
    const long frames = FramesUntilClosed({{2, KeyEvent(T::KeyDown, Key::A)},
                                           {3, KeyEvent(T::KeyUp, Key::A)},
                                           {4, KeyEvent(T::KeyDown, Key::Up)},
                                           {5, KeyEvent(T::KeyUp, Key::Up)},
                                           {20, KeyEvent(T::KeyDown, closer)}});
    EXPECT_EQ(frames, 20) << static_cast<int>(closer);
  }
  InputEvent quit;
  quit.type = T::Quit;
  EXPECT_EQ(FramesUntilClosed({{2, KeyEvent(T::KeyDown, Key::A)}, {15, quit}}), 15);
}

using test::RunPlayerWith;
using test::PlayerRun;

TEST(ShellNoGameScreen, HeadlessSaysOneLineAndExitsWithStatusTwo) {
  const fs::path dir = test::FreshFolder("nogame-headless");
  std::ofstream(dir / "VESKAN.lmt") << "x";
  const std::string line = "veskan: " + dir.string() + ": not a game folder (it holds no VESKAN.ldb)\n";
  for (const std::string& args : {"--headless --game " + test::Quoted(dir), "--headless " + test::Quoted(dir)}) {
    const PlayerRun run = RunPlayerWith(args);
    EXPECT_EQ(run.status, 2) << args;
    EXPECT_EQ(run.err, line) << args;
  }
}

TEST(ShellNoGameScreen, InAWindowTheScreenStaysUntilClosed) {
  const fs::path dir = test::FreshFolder("nogame-window");
  const fs::path err = dir / "stderr.txt";
  const fs::path game = dir / "empty";
  fs::create_directories(game);
  // Only where SDL can open a window at all; asked in a child, which leaves without the leak
  // check the video driver's own allocations would fail.
  const pid_t probe = ::fork();
  ASSERT_GE(probe, 0);
  if (probe == 0) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    try {
      platform::CreateSdlPlatform(platform::VideoOptions{});
    } catch (const std::exception&) {
      ::_exit(1);
    }
    ::_exit(0);
  }
  int probed = 0;
  ASSERT_EQ(::waitpid(probe, &probed, 0), probe);
  if (!WIFEXITED(probed) || WEXITSTATUS(probed) != 0) GTEST_SKIP() << "no SDL video here";
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);  // the video driver's own allocations
    std::freopen(err.c_str(), "w", stderr);
    std::freopen("/dev/null", "w", stdout);
    ::execl(VESKAN_PLAYER, VESKAN_PLAYER, "--game", game.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // Without the screen the player would be gone at once with its status.
  int status = 0;
  pid_t done = 0;
  for (int i = 0; i < 15 && done == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    done = ::waitpid(child, &status, WNOHANG);
  }
  ASSERT_EQ(done, 0) << "the player exited at once instead of showing its screen:\n" << test::ReadFileBytes(err);
  // The window's close button (SDL turns the signal into the same quit event).
  ::kill(child, SIGTERM);
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << test::ReadFileBytes(err);
  EXPECT_EQ(WEXITSTATUS(status), 2);
  EXPECT_EQ(test::ReadFileBytes(err), "veskan: " + game.string() + ": not a game folder (it holds no VESKAN.ldb)\n");
}

}  // namespace
}  // namespace veskan
