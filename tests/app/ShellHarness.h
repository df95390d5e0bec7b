/*
 * Builds a minimal game on disk and starts the real player shell on it without a window, so that
 * tests can drive it with scenes of their own. A test creates a Harness, installs a ColourScene
 * under a scene id, and then steers it through the hook while reading the screen or the clock.
 */
#pragma once
#include <unistd.h>
// A headless player on a throwaway game folder, with scenes the test installs.
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/GameMain.h"
#include "data/Database.h"
#include "data/MapTree.h"
#include "game/Scene.h"
#include "game/SystemState.h"
#include "graphics/Display.h"
#include "platform/headless/HeadlessPlatform.h"

namespace veskan::test {

// The process id keeps test programs running side by side apart; within one program the name has
// to do that. Database and map tree are default-constructed and then serialized.
inline std::string MakeGameFolder(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() / ("veskan-test-" + std::to_string(::getpid()) + "-" + name);
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "VESKAN.ldb", std::ios::binary) << Database().Serialize();
  std::ofstream(dir / "VESKAN.lmt", std::ios::binary) << MapTree().WriteFile();
  std::ofstream(dir / "VESKAN.ini") << "[VESKAN]\nGameTitle=Harness\nFullPackageFlag=1\n";
  return dir.string();
}

// Fills the screen with one colour; Update calls the test's hook.
class ColourScene : public Scene {
 public:
  ColourScene(GameContext& c, uint32_t rgb) : Scene(c), rgb_(rgb) {}
  void Update() override {
    ++updates;
    if (onUpdate) onUpdate(*this);
  }
  void Draw() override { Context().Display->ScreenBoard.FillRect({0, 0, 320, 240}, rgb_); }
  using Scene::FromBoard;
  using Scene::ToBoard;
  std::function<void(ColourScene&)> onUpdate;
  int updates = 0;
  uint32_t rgb_;
};

struct Harness {
  // Options and platform must be ready before the shell is built from them. The harness adds its
  // own arguments after those of the test.
  explicit Harness(const std::string& name, std::vector<std::string> args = {}) {
    args.push_back("--headless");
    args.push_back("--game");
    args.push_back(MakeGameFolder(name));
    options = ParseCommandLine(args);
    platform = platform::CreateHeadlessPlatform();
    form = std::make_unique<GameMain>(options, platform);
  }
  // The reference is taken before ownership moves to the shell. Moving the pointer leaves the
  // scene where it is, so the reference holds as long as the shell keeps that scene.
  ColourScene& Install(int id, uint32_t rgb) {
    auto scene = std::make_unique<ColourScene>(form->Context(), rgb);
    ColourScene& ref = *scene;
    form->SetScene(id, std::move(scene));
    return ref;
  }
  // The unchecked cast holds because the constructor always makes a headless platform.
  platform::HeadlessClock& Clock() { return static_cast<platform::HeadlessClock&>(*platform.clock); }
  veskan::Display& Display() { return form->Display(); }
  ScreenBoard& Screen() { return form->Display().ScreenBoard; }

  // Members are destroyed in reverse order, so the shell goes first, while the platform and
  // options it was built from still exist.
  PlayerOptions options;
  platform::Platform platform;
  std::unique_ptr<GameMain> form;
};

}  // namespace veskan::test
