#pragma once
// The main form: creates every long-lived object in start-up order, resets to the title and runs
// the frame loop over the current scene.
#include <array>
#include <memory>
#include <vector>

#include "app/CommandLine.h"
#include "game/GameContext.h"
#include "platform/PlayerSettings.h"

namespace veskan {

// The runtime objects are declared with the context; these two are the form's own.
namespace platform { struct VideoOptions; }
class QuickPlay;
class RunMonitor;
class IPartyHooks;
class SaveStore;
class SaveFile;
class MessagePool;
class MessageWindow;
class MessagePoolHooks;
class ParallelProcesses;
class GameTranslation;

class GameMain {
 public:
  GameMain(const PlayerOptions& options, platform::Platform& platform);
  ~GameMain();

  // Runs the game until it ends; returns normally on a clean end, throws otherwise.
  void Run();
  GameContext& Context() { return context_; }
  veskan::Display& Display() { return *display_; }
  RunMonitor* Monitor() { return monitor_.get(); }

  // Installs a scene (tests use this to run scenes of their own).
  void SetScene(int id, std::unique_ptr<Scene> scene);

 private:
  void FormCreate();
  void FormShow();
  void DisplayMain();
  void ResetToTitle();
  void PlayFrames();
  void FrameLoop();
  void UpdateScene(int id);
  void DrawScene(int id);
  void SaveScreenshotNow();
  void ReadDataFiles();
  void CheckStartMapOption() const;
  void CreateScenes();
  void StartNewGame();
  void StartFromSave();
  void CarryOutSaveRequests();
  void OpenSettings();
  void ShowFrameRate();

  const PlayerOptions& options_;
  platform::Platform& platform_;
  GameContext context_;
  std::unique_ptr<MultiInput> input_;
  std::unique_ptr<veskan::Display> display_;
  std::unique_ptr<AudioManager> audio_;
  std::unique_ptr<platform::FontRasterizer> fonts_;
  std::unique_ptr<TextCodec> codec_;
  std::unique_ptr<ResourceLocator> resources_;
  std::unique_ptr<GameTranslation> translation_;
  std::unique_ptr<MapTree> mapTree_;
  std::unique_ptr<MapRecord> map_;
  std::unique_ptr<Database> database_;
  std::unique_ptr<SystemState> system_;
  std::unique_ptr<BattleEnv> battleEnv_;
  std::unique_ptr<IPartyHooks> hooks_;
  std::unique_ptr<Heroes> heroes_;
  std::unique_ptr<Party> party_;
  std::unique_ptr<ParallelProcesses> processes_;
  std::unique_ptr<MainInterpreter> interpreter_;
  std::unique_ptr<CommonEvents> commonEvents_;
  std::unique_ptr<ScreenEffects> screen_;
  std::unique_ptr<Pictures> pictures_;
  std::unique_ptr<TeleportTargets> teleports_;
  std::unique_ptr<ScriptTrace> trace_;
  std::unique_ptr<SaveStore> saveStore_;
  std::unique_ptr<SaveFile> saveData_;
  bool loadSlotDone_ = false;        // --load-slot is taken once per run
  std::vector<SaveRequest> pendingSaves_;  // --save-at, latest frame first
  std::vector<std::string> failedSaves_;   // --save-at requests not written: the run fails
  std::unique_ptr<MessagePool> messagePool_;
  std::unique_ptr<MessageWindow> messageWindow_;
  std::unique_ptr<MessagePoolHooks> poolHooks_;
  std::array<std::unique_ptr<Scene>, scCount> scenes_;
  std::unique_ptr<RunMonitor> monitor_;
  std::unique_ptr<QuickPlay> quick_;
  platform::PlayerSettings settings_;  // what the settings screen edits
  std::string titleUtf8_;
  double fpsSince_ = -1;
  uint64_t fpsPresented_ = 0;
};

// The window settings: the command line first, then config.ini's [video] section.
platform::VideoOptions ReadVideoOptions(const PlayerOptions& options);

// Parses the command line, runs the game, and turns every failure into a message and an exit
// status: 0 a clean end, 1 a runtime error, 2 a usage error.
int RunPlayer(int argc, char** argv);
// The same for an already split argument list (tests).
int RunPlayer(const std::vector<std::string>& args);

}  // namespace veskan
