/*
 * Builds a complete game folder under the temporary directory, starts the player on it and lets a
 * test read back what happened. The TitleRun constructor writes the database, map tree, extra
 * files and input script, adds its own arguments to the caller's, and then creates the game and
 * installs four scenes. Run plays the script to its end; Hashes and State then read the files the
 * player wrote, while the counters and tick fields are filled by the title's callbacks during the
 * run. Tests may hook a PlainScene's onUpdate before calling Run to switch scenes at a chosen
 * update.
 */
#pragma once
#include <unistd.h>
// A headless player on a throwaway game folder with the real title and game-over scenes, a
// plain field scene and a plain save/load scene, driven by scripted input.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameMain.h"
#include "base/Log.h"
#include "data/Catalog.h"
#include "data/Database.h"
#include "data/MapTree.h"
#include "data/ResourceLocator.h"
#include "game/SystemState.h"
#include "graphics/Display.h"
#include "platform/FontRasterizer.h"
#include "platform/headless/HeadlessPlatform.h"
#include "ui/GameOverScene.h"
#include "ui/TitleScene.h"

namespace veskan::test {

// A scene that fills the screen with one colour and counts its updates.
class PlainScene : public Scene {
 public:
  PlainScene(GameContext& c, uint32_t rgb) : Scene(c), rgb_(rgb) {}
  void Update() override {
    ++updates;
    // Calling an empty std::function throws, so a scene without a hook skips this.
    if (onUpdate) onUpdate();
  }
  void Draw() override { Context().Display->ScreenBoard.FillRect({0, 0, 320, 240}, rgb_); }
  std::function<void()> onUpdate;
  int updates = 0;

 private:
  uint32_t rgb_;
};

// Builds the bytes of a save file that holds just a time stamp. The double is copied bit for bit,
// in the byte order of the machine.
inline std::string SaveFileBytes(double timeStamp) {
  CatalogWriter record;
  record.WriteByte(1);
  record.WriteByte(8);
  char raw[8];
  std::memcpy(raw, &timeStamp, 8);
  record.WriteBytes(std::string_view(raw, 8));
  record.WriteByte(0);
  // The record is built separately because its size has to be written in front of it.
  CatalogWriter file;
  file.WritePackedString("LcfSaveData");
  file.WritePackedInt(100);
  file.WritePackedInt(static_cast<uint32_t>(record.Size()));
  file.WriteBytes(record.Bytes());
  return file.Bytes();
}

inline platform::FontRasterizer* SharedFonts() {
  // Created on the first call and kept for the whole process, so later runs share one rasterizer.
  // Callers get a pointer they must not delete.
  static std::unique_ptr<platform::FontRasterizer> fonts = [] {
    Log::SetQuiet(true);
    auto f = platform::FontRasterizer::Create();
    Log::SetQuiet(false);
    return f;
  }();
  return fonts.get();
}

struct TitleRun {
  // `files` are written into the game folder (name relative to it, then bytes).
  // `editDatabase` changes the game's database before it is written.
  TitleRun(const std::string& name, const std::string& script, std::vector<std::string> args,
           const std::map<std::string, std::string>& files = {},
           const std::function<void(Database&)>& editDatabase = {}) {
    dir =
        std::filesystem::temp_directory_path() / ("veskan-title-" + std::to_string(::getpid()) + "-" + name);
    // Clears what an earlier process with the same id may have left. Runs alive at the same time
    // in one process need different names, or they would delete each other's folder.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
      Database database;
      database.Vocabulary.Texts[114] = "New Game";
      database.Vocabulary.Texts[115] = "Continue";
      database.Vocabulary.Texts[117] = "Quit";
      // The edit comes after the default menu texts, so it can replace them, and before the
      // database is serialized.
      if (editDatabase) editDatabase(database);
      // The stream is a temporary, so the file is flushed and closed at the end of this statement,
      // before the game opens it.
      std::ofstream(dir / "VESKAN.ldb", std::ios::binary) << database.Serialize();
      std::ofstream(dir / "VESKAN.lmt", std::ios::binary) << MapTree().WriteFile();
    }
    for (const auto& [file, bytes] : files) {
      // A name such as Title/sky.png needs its subfolder first, since opening a stream does not
      // create folders.
      std::filesystem::create_directories((dir / file).parent_path());
      std::ofstream(dir / file, std::ios::binary) << bytes;
    }
    std::ofstream(dir / "input.txt") << script;
    // The folder pushed next is the value of --game, so --game must stay last in this list.
    for (const char* a : {"--headless", "--game"}) args.push_back(a);
    args.push_back(dir.string());
    for (const std::string& a :
         {std::string("--input"), (dir / "input.txt").string(), std::string("--frame-hashes"),
          (dir / "hashes.txt").string(), std::string("--dump-state"), (dir / "state.json").string()})
      args.push_back(a);
    options = ParseCommandLine(args);
    platform = platform::CreateHeadlessPlatform();
    form = std::make_unique<GameMain>(options, platform);
    GameContext& c = form->Context();

    const Database& database = *c.Database;
    SystemServices services;
    services.Database = &database;
    services.Locator = c.Resources;
    services.Fonts = SharedFonts();
    services.Display = &form->Display();
    c.System->Connect(services);

    TitleActions actions;
    // The callbacks hold this. A TitleRun can be neither copied nor moved, because of its
    // unique_ptr member and declared destructor, so the pointer stays valid.
    actions.StartNewGame = [this] {
      ++newGames;
      newGameFrame = form->Display().Tick();
    };
    actions.PrepareNewGame = [this] { prepareFrame = form->Display().Tick(); };
    actions.OpenLoadScreen = [this] { ++loadScreens; };
    auto t = std::make_unique<TitleScene>(c, database, *c.System, actions);
    // The plain pointer is taken before the move hands the scene to the game. It is for tests to
    // look through and is good only while form lives.
    title = t.get();
    form->SetScene(scTitle, std::move(t));
    auto g = std::make_unique<GameOverScene>(c, database, *c.System);
    gameOver = g.get();
    form->SetScene(scGameOver, std::move(g));
    auto f = std::make_unique<PlainScene>(c, 0x208040);
    field = f.get();
    form->SetScene(scField, std::move(f));
    auto s = std::make_unique<PlainScene>(c, 0x402080);
    saveLoad = s.get();
    form->SetScene(scSaveLoad, std::move(s));
  }
  ~TitleRun() {
    // The game goes first, so that nothing of it still uses the folder being removed.
    form.reset();
    std::filesystem::remove_all(dir);
  }

  void Run() {
    Log::SetQuiet(true);
    form->Run();
    Log::SetQuiet(false);
  }
  int Scene() { return form->Context().System->CurrentScene; }
  // The tick runs one ahead of the finished frames: tick 251 means 250 frames.
  uint64_t FramesRun() { return form->Display().Tick() - 1; }
  // Maps frame numbers to hashes. Reading stops at the first pair that does not parse, and a
  // missing file gives an empty map.
  std::map<uint64_t, std::string> Hashes() const {
    std::map<uint64_t, std::string> out;
    std::ifstream in(dir / "hashes.txt");
    uint64_t frame;
    std::string hash;
    while (in >> frame >> hash) out[frame] = hash;
    return out;
  }
  std::string State() const {
    std::ifstream in(dir / "state.json");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::filesystem::path dir;
  PlayerOptions options;
  platform::Platform platform;
  std::unique_ptr<GameMain> form;
  TitleScene* title = nullptr;
  GameOverScene* gameOver = nullptr;
  PlainScene* field = nullptr;
  PlainScene* saveLoad = nullptr;
  int newGames = 0;
  // Display ticks at which the new game was prepared and started; 0 when it was not.
  uint64_t prepareFrame = 0, newGameFrame = 0;
  int loadScreens = 0;
};

}  // namespace veskan::test
