#pragma once
// The main form: creates every long-lived object in start-up order, resets to the title and runs
// the frame loop over the current scene.
#include <array>
#include <memory>
#include <vector>

#include "shell/CommandLine.h"
#include "shell/GameContext.h"
#include "shell/PlayerSettings.h"

namespace veskan {

// The runtime objects are declared with the context; these two are the form's own.
namespace platform { struct VideoOptions; }
class TRunMonitor;
class IPartyHooks;
class TSaveStore;
class TLcfgSaveData;
class TLcfMessagePool;
class TLcfMessageWindow;
class TMessagePoolHooks;

class TFormLcfGameMain {
 public:
  TFormLcfGameMain(const TPlayerOptions& options, platform::Platform& platform);
  ~TFormLcfGameMain();

  // Runs the game until it ends; returns normally on a clean end, throws otherwise.
  void Run();
  GameContext& Context() { return context_; }
  TVireonDraw& Display() { return *display_; }
  TRunMonitor* Monitor() { return monitor_.get(); }

  // Installs a scene (tests use this to run scenes of their own).
  void SetScene(int id, std::unique_ptr<TLcfScene> scene);

 private:
  void FormCreate();
  void FormShow();
  void VireonDrawMain();
  void ResetToTitle();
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

  const TPlayerOptions& options_;
  platform::Platform& platform_;
  GameContext context_;
  std::unique_ptr<TMultiInput> input_;
  std::unique_ptr<TVireonDraw> display_;
  std::unique_ptr<TAudioSonovy> audio_;
  std::unique_ptr<platform::FontRasterizer> fonts_;
  std::unique_ptr<TTextCodec> codec_;
  std::unique_ptr<TResourceLocator> resources_;
  std::unique_ptr<TLcfMapInfoList> mapTree_;
  std::unique_ptr<TLcfMap> map_;
  std::unique_ptr<TLcfDatabaseFile> database_;
  std::unique_ptr<TLcfgSystem> system_;
  std::unique_ptr<TBattleEnv> battleEnv_;
  std::unique_ptr<IPartyHooks> hooks_;
  std::unique_ptr<TLcfgPlayer> heroes_;
  std::unique_ptr<TLcfgPartyInfo> party_;
  std::unique_ptr<TLcfgScripter> interpreter_;
  std::unique_ptr<TLcfgCommonEvent> commonEvents_;
  std::unique_ptr<TLcfgScreen> screen_;
  std::unique_ptr<TLcfgPicture> pictures_;
  std::unique_ptr<TLcfgTeleport> teleports_;
  std::unique_ptr<TScriptTrace> trace_;
  std::unique_ptr<TSaveStore> saveStore_;
  std::unique_ptr<TLcfgSaveData> saveData_;
  bool loadSlotDone_ = false;        // --load-slot is taken once per run
  std::vector<TSaveRequest> pendingSaves_;  // --save-at, latest frame first
  std::unique_ptr<TLcfMessagePool> messagePool_;
  std::unique_ptr<TLcfMessageWindow> messageWindow_;
  std::unique_ptr<TMessagePoolHooks> poolHooks_;
  std::array<std::unique_ptr<TLcfScene>, scCount> scenes_;
  std::unique_ptr<TRunMonitor> monitor_;
  TPlayerSettings settings_;  // what the settings screen edits
  std::string titleUtf8_;
  double fpsSince_ = -1;
  uint64_t fpsPresented_ = 0;
};

// The window settings: the command line first, then config.ini's [video] section.
platform::VideoOptions ReadVideoOptions(const TPlayerOptions& options);

// Parses the command line, runs the game, and turns every failure into a message and an exit
// status: 0 a clean end, 1 a runtime error, 2 a usage error.
int RunPlayer(int argc, char** argv);
// The same for an already split argument list (tests).
int RunPlayer(const std::vector<std::string>& args);

}  // namespace veskan
