/*
 * Starts the real game form on a headless platform, over a game folder written to the temp
 * directory. Harness writes the folder, passes its path through the normal command line parsing
 * and builds the form from the result; tests then install scenes and read the screen.
 */
#pragma once
#include <unistd.h>
// A headless player on a throwaway game folder, with scenes the test installs.
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "audio/LGD_System.h"
#include "data/LD_Database.h"
#include "data/LD_MapTree.h"
#include "graphics/VireonDraw.h"
#include "platform/headless/HeadlessPlatform.h"
#include "shell/CommandLine.h"
#include "shell/GameMain.h"
#include "shell/LS_Base.h"

namespace veskan::test {

// The process id keeps parallel test processes apart. Reusing a name within one process overwrites
// the same three files, and nothing here removes the folder.
inline std::string MakeGameFolder(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() / ("veskan-test-" + std::to_string(::getpid()) + "-" + name);
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "VESKAN.ldb", std::ios::binary) << TLcfDatabaseFile().Serialize();
  std::ofstream(dir / "VESKAN.lmt", std::ios::binary) << TLcfMapInfoList().WriteFile();
  std::ofstream(dir / "VESKAN.ini") << "[VESKAN]\nGameTitle=Harness\nFullPackageFlag=1\n";
  return dir.string();
}

// Fills the screen with one colour; Update calls the test's hook.
class TColourScene : public TLcfScene {
 public:
  TColourScene(GameContext& c, uint32_t rgb) : TLcfScene(c), rgb_(rgb) {}
  void Update() override {
    ++updates;
    // Calling an empty std::function throws, so a scene without a hook skips it.
    if (onUpdate) onUpdate(*this);
  }
  void Draw() override { Context().Display->ScreenBoard.FillRect({0, 0, 320, 240}, rgb_); }
  using TLcfScene::FromBoard;
  using TLcfScene::ToBoard;
  std::function<void(TColourScene&)> onUpdate;
  int updates = 0;
  uint32_t rgb_;
};

struct Harness {
  explicit Harness(const std::string& name, std::vector<std::string> args = {}) {
    args.push_back("--headless");
    args.push_back("--game");
    args.push_back(MakeGameFolder(name));
    options = ParseCommandLine(args);
    platform = platform::CreateHeadlessPlatform();
    form = std::make_unique<TFormLcfGameMain>(options, platform);
  }
  TColourScene& Install(int id, uint32_t rgb) {
    auto scene = std::make_unique<TColourScene>(form->Context(), rgb);
    // Taken before the move empties the pointer; it stays valid while the form keeps the scene.
    TColourScene& ref = *scene;
    form->SetScene(id, std::move(scene));
    return ref;
  }
  // The unchecked cast holds because the constructor creates a headless platform.
  platform::HeadlessClock& Clock() { return static_cast<platform::HeadlessClock&>(*platform.clock); }
  TVireonDraw& Display() { return form->Display(); }
  TVireonBoard& Screen() { return form->Display().ScreenBoard; }

  TPlayerOptions options;
  platform::Platform platform;
  // Declared last so that it is destroyed first, before the platform and options it was built
  // from.
  std::unique_ptr<TFormLcfGameMain> form;
};

}  // namespace veskan::test
