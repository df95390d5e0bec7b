#pragma once
// The title scene, where every run and every return to the title begins: our logo once per run,
// the game's title picture and music, and the commands new game, continue and quit.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "game/Scene.h"
#include "graphics/Sheet.h"
#include "window/CommandWindow.h"

namespace veskan {

class Database;
class SystemState;
class SystemGraphic;

// What the title hands on to the rest of the game; the main form fills these in.
struct TitleActions {
  // Resets the runtime state for a new game and moves the party to the start position.
  std::function<void()> StartNewGame;
  // Called as soon as New Game is chosen, before the title fades: work that can start early.
  std::function<void()> PrepareNewGame;
  // Puts the save/load scene in load mode (the title has already set the scene to 5).
  std::function<void()> OpenLoadScreen;
  // Whether save slot 1..15 holds a game; the default reads the save file's header.
  std::function<bool(int slot)> SlotHasGame;
  // Ends the program; the default raises the display's abort signal.
  std::function<void()> Quit;
};

class TitleScene : public Scene {
 public:
  TitleScene(GameContext& context, const Database& database, SystemState& system, TitleActions actions = {});

  void Reset() override;
  void Update() override;
  void Draw() override;

  bool IsSetUp() const { return isSetUp_; }
  bool FirstEntry() const { return firstEntry_; }
  bool AnySaveExists() const { return anySaveExists_; }
  const veskan::CommandWindow& CommandWindow() const { return commandWindow_; }

 private:
  void SetUp();
  void ShowLogo();
  bool FindAnySave();
  void LoadTitlePicture();
  void LeaveTitle();
  void Decide(int row);
  void WaitFrames(int frames);

  const Database& database_;
  SystemState& system_;
  TitleActions actions_;
  Sheet titlePictureSheet_;
  veskan::CommandWindow commandWindow_;
  bool isSetUp_ = false;
  bool firstEntry_ = true;
  bool anySaveExists_ = false;
  bool hasPicture_ = false;
};

// The save file at `path` holds a game: its header's time stamp is above 0. Any problem reading
// it means no game.
bool SaveSlotHasGame(const std::string& path);
bool SaveBytesHaveGame(std::string_view bytes, const std::string& name);

}  // namespace veskan
