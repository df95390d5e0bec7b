#include "app/GameMain.h"

#include "platform/HeapPages.h"

#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <ctime>
#include <exception>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/ConfigCheck.h"
#include "app/GameFolder.h"
#include "app/GameTranslation.h"
#include "app/GameHooks.h"
#include "app/NoGameScreen.h"
#include "app/QuickPlay.h"
#include "app/RunMonitor.h"
#include "app/Screenshot.h"
#include "app/StateDump.h"
#include "audio/AudioManager.h"
#include "audio/AudioSystem.h"
#include "base/DataFile.h"
#include "base/Errors.h"
#include "base/FileNamedRead.h"
#include "base/Log.h"
#include "base/TextCodec.h"
#include "battle/BattleScene.h"
#include "data/CodePageDetect.h"
#include "data/Database.h"
#include "data/MapRecord.h"
#include "data/MapTree.h"
#include "data/ResourceLocator.h"
#include "game/BattleEnv.h"
#include "game/DbAccess.h"
#include "game/Hero.h"
#include "game/Party.h"
#include "game/Scene.h"
#include "game/SystemState.h"
#include "graphics/Display.h"
#include "graphics/PreparedFonts.h"
#include "graphics/Picture.h"
#include "graphics/ScreenEffects.h"
#include "input/MultiInput.h"
#include "map/CommonEvents.h"
#include "map/FieldScene.h"
#include "map/FieldSetup.h"
#include "map/NewGame.h"
#include "map/TeleportTargets.h"
#include "platform/FontRasterizer.h"
#include "platform/IniFile.h"
#include "platform/Platform.h"
#include "platform/SettingTable.h"
#include "save/PendingSave.h"
#include "save/SaveFile.h"
#include "save/SaveGame.h"
#include "save/SaveScene.h"
#include "save/SaveStore.h"
#include "script/Interpreter.h"
#include "script/MainInterpreter.h"
#include "script/ParallelInterpreter.h"
#include "script/ParallelProcesses.h"
#include "script/ScriptTrace.h"
#include "ui/DebugScene.h"
#include "ui/GameOverScene.h"
#include "ui/MenuScene.h"
#include "ui/MessageWindow.h"
#include "ui/NameScene.h"
#include "ui/SettingsScreen.h"
#include "ui/ShopScene.h"
#include "ui/TitleScene.h"

namespace veskan {
namespace {

// Scenes that switch back and forth without ever drawing would starve the clock: after this many
// switches in a row the loop draws and waits anyway.
constexpr int kMaxSwitchesWithoutWait = 64;

DisplayKeys ReadDisplayKeys(const platform::IniFile& config, const std::string& fileName) {
  DisplayKeys keys;
  auto read = [&](const char* name, platform::Key& key) {
    const std::string value = config.Get("keys", name, platform::SettingTable::Get("keys", name).Default);
    key = platform::KeyFromName(value);
    if (key == platform::Key::Unknown) throw UsageError(fileName + ": [keys] " + name + ": unknown key \"" + value + "\"");
  };
  read("fast_forward", keys.FastForward);
  read("fast_forward_toggle", keys.FastForwardToggle);
  read("screenshot", keys.Screenshot);
  read("settings", keys.Settings);
  read("quick_save", keys.QuickSave);
  read("quick_load", keys.QuickLoad);
  read("rewind", keys.Rewind);
  return keys;
}

double MsSince(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

GameMain::GameMain(const PlayerOptions& options, platform::Platform& platform)
    : options_(options), platform_(platform) {
  FormCreate();
  FormShow();
}

GameMain::~GameMain() = default;

void GameMain::FormCreate() {
  GameFlags& f = context_.Flags;
  f.IsBattleTest = options_.Word(0) == "BattleTest" || options_.BattleTroop.has_value();
  f.IsTestPlay = f.IsBattleTest || options_.Word(0) == "TestPlay";
  f.ShowLogo = !f.IsTestPlay;
  f.ShowTitle = options_.Word(1) != "HideTitle";
  f.MenuQuitRefused = options_.RandomInputSeed && !options_.RandomInputMayQuit;
  for (int i = 0; i < 4; ++i) f.BattleTestText[i] = options_.Word(3 + i);
  for (int i = 0; i < 4; ++i) f.BattleTestArgs[i] = std::atoi(f.BattleTestText[i].c_str());
  if (options_.BattleTroop) f.BattleTestArgs[0] = *options_.BattleTroop;

  const std::string configPath = platform::ConfigFilePath();
  platform::IniFile config = platform::IniFile::Load(configPath);
  DropRefusedBindings(config);  // each is a warning below, and the input keeps its own keys
  input_ = std::make_unique<MultiInput>();
  input_->LoadMapping(config, configPath);
  display_ = std::make_unique<veskan::Display>(platform_, *input_);
  display_->Keys = ReadDisplayKeys(config, configPath);
  display_->SetFastForwardSpeed(platform::SettingTable::Number(config, "video", "fast_forward"));
  for (const std::string& warning : ConfigWarnings(config, configPath, input_->Keys(), display_->Keys))
    Log::Warn(warning);
  display_->OnScreenshot = [this] { SaveScreenshotNow(); };
  display_->SetFrameRate(60);
  display_->SetMaxLag(20);
  platform::VideoOptions video = platform_.headless ? platform::VideoOptions{} : ReadVideoOptions(options_);
  if (platform_.headless) video.fullscreen = !options_.Window.value_or(options_.Word(2) == "Window");
  display_->SetScreenMode(video.fullscreen ? ScreenMode::smFullScreen : ScreenMode::smWindow);
  display_->SetZoomFactor(video.zoom);

  f.GameFolderPath = options_.GameDir.empty() ? ResolveGameFolder(options_) : options_.GameDir;
  f.GameFolderName = GameFolderNameOf(f.GameFolderPath);
  f.GameTitle = ReadGameTitle(f.GameFolderPath);
  settings_ = platform::PlayerSettings::Read(config, f.GameFolderName);

  context_.Platform = &platform_;
  context_.Display = display_.get();
  context_.Input = input_.get();
}

void GameMain::FormShow() {
  // The faces open on a worker once the first frame is shown, not on the first text's frame.
  fonts_ = std::make_unique<PreparedFonts>([] { return platform::FontRasterizer::Create(); });
  context_.Fonts = fonts_.get();
  // The resolver is asked only once the data files are read and the resource folders known.
  AudioOptions audio;
  audio.headless = platform_.headless;
  audio.logPath = options_.AudioLogFile;
  audio.outPath = options_.AudioOutFile;
  audio.resolve = [this](std::string_view name, std::string_view folder) -> std::optional<std::string> {
    if (!resources_) return std::nullopt;
    return resources_->FindResourceFile(name, folder);
  };
  audio_ = std::make_unique<AudioManager>(std::move(audio));
  audio_->InitMidi();
  audio_->InitWave();
  context_.Audio = audio_.get();
  if (audio_->System()) audio_->System()->SetPlayerVolumes(settings_.MusicVolume, settings_.SoundVolume, false);
  // Seeded from the time of day; headless runs start from 0 unless told, so that they repeat.
  uint32_t seed = platform_.headless ? 0u
                                     : static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
  context_.Random.Seed(options_.Seed.value_or(seed));
  ReadDataFiles();
  CheckStartMapOption();


  // The save data: every runtime state object, then reset.
  system_ = std::make_unique<SystemState>();
  system_->Connect({database_.get(), audio_.get(), resources_.get(), fonts_.get(), display_.get(), codec_->CodePage()});
  system_->Reset();
  context_.System = system_.get();
  battleEnv_ = std::make_unique<BattleEnv>();
  battleEnv_->Database = BattleTablesOf(*database_);
  battleEnv_->System = system_.get();
  battleEnv_->Random = &context_.Random;
  heroes_ = std::make_unique<Heroes>(battleEnv_.get());
  party_ = std::make_unique<Party>(battleEnv_.get());
  battleEnv_->Heroes = heroes_.get();
  battleEnv_->Party = party_.get();
  heroes_->Reset();
  party_->Reset();
  context_.BattleEnv = battleEnv_.get();
  context_.Heroes = heroes_.get();
  context_.Party = party_.get();
  processes_ = std::make_unique<ParallelProcesses>();
  context_.Processes = processes_.get();
  interpreter_ = std::make_unique<MainInterpreter>(context_);
  commonEvents_ = std::make_unique<CommonEvents>(context_);
  commonEvents_->Reset();
  context_.Interpreter = interpreter_.get();
  context_.MainEvents = interpreter_.get();
  context_.CommonEvents = commonEvents_.get();
  // The weather's own generator starts where the game's stands, so headless runs repeat.
  screen_ = std::make_unique<ScreenEffects>(context_.Random.State());
  pictures_ = std::make_unique<Pictures>();
  pictures_->SetLocator(resources_.get());
  pictures_->SetScreen(screen_.get());
  context_.Screen = screen_.get();
  context_.Pictures = pictures_.get();
  teleports_ = std::make_unique<TeleportTargets>();
  context_.Teleports = teleports_.get();
  if (!options_.TraceEvents.empty()) {
    trace_ = std::make_unique<ScriptTrace>(options_.TraceEvents);
    trace_->ProgramFrame = [this] { return display_->Tick(); };
    context_.Trace = trace_.get();
  }
  // One message window and pool for the whole run; level-up lines reach the pool.
  messagePool_ = std::make_unique<MessagePool>();
  messageWindow_ = std::make_unique<MessageWindow>(context_, *messagePool_);
  context_.Messages = messageWindow_.get();
  poolHooks_ = std::make_unique<MessagePoolHooks>(*messagePool_);
  hooks_ = std::make_unique<GameHooks>(context_, *poolHooks_);
  if (!battleEnv_->Hooks) battleEnv_->Hooks = hooks_.get();
  CreateScenes();
  saveStore_ = std::make_unique<SaveStore>(context_.Flags.GameFolderPath, context_.Flags.GameFolderName);
  saveStore_->SetResultsWaitedFor(platform_.headless);
  saveData_ = std::make_unique<SaveFile>(context_);
  context_.Saves = saveStore_.get();
  context_.SaveData = saveData_.get();
  pendingSaves_ = options_.SaveAt;
  std::stable_sort(pendingSaves_.begin(), pendingSaves_.end(),
                   [](const SaveRequest& a, const SaveRequest& b) { return a.Frame > b.Frame; });
  quick_ = std::make_unique<QuickPlay>(context_, options_, saveStore_->UserFolder());
  display_->Note = &quick_->Note();
  monitor_ = std::make_unique<RunMonitor>(options_, *display_, *input_);
  monitor_->Probe = [this] {
    // The program's frame, as every other frame number the player prints.
    return RunMonitor::FrameState{display_->Tick(), system_->CurrentScene, map_ ? map_->Id : 0,
                                  resources_ ? resources_->Lookups : 0, RunMonitor::CountWork(context_)};
  };
  display_->OnTick = [this](uint64_t tick) {
    audio_->OnFrame(static_cast<uint32_t>(tick));
    monitor_->OnTick(tick);
    static_cast<PreparedFonts&>(*fonts_).StartPreparing();
    ShowFrameRate();
    quick_->OnTick(tick);
  };
  display_->OnSettings = [this] { OpenSettings(); };
  display_->OnPausedTick = [this] {
    monitor_->OnPausedTick();
    ShowFrameRate();
  };
}

void GameMain::CreateScenes() {
  TitleActions actions;
  actions.StartNewGame = [this] { StartNewGame(); };
  actions.PrepareNewGame = [this] { PrepareNewGameFromTitle(context_); };
  actions.SlotHasGame = [this](int slot) { return SlotHasGame(context_, slot); };
  actions.OpenLoadScreen = [this] { veskan::OpenLoadScreen(context_); };
  SetScene(scTitle, std::make_unique<TitleScene>(context_, *database_, *system_, std::move(actions)));
  SetScene(scGameOver, std::make_unique<GameOverScene>(context_, *database_, *system_));
  SetScene(scField, CreateFieldScene(context_));
  SetScene(scBattle, std::make_unique<BattleScene>(context_));
  SetScene(scDebug, std::make_unique<DebugScene>(context_));
  SetScene(scShop, std::make_unique<ShopScene>(context_));
  SetScene(scName, std::make_unique<NameScene>(context_));
  SetScene(scSaveLoad, std::make_unique<SaveScene>(context_));
  SetScene(scMenu, std::make_unique<MenuScene>(context_));
}

void GameMain::StartNewGame() { StartNewGameFromTitle(context_); }

void GameMain::StartFromSave() {
  const int slot = *options_.LoadSlot;
  loadSlotDone_ = true;
  if (!LoadGameFromSlot(context_, slot))
    throw ReadError(SaveFileName(slot) + ": --load-slot " + std::to_string(slot) + ": no save in " +
                     context_.Flags.GameFolderPath + " or " + saveStore_->UserFolder());
  ResumeLoadedGame(context_);
  display_->ScreenBoard.Brightness = 100;
}

void GameMain::CarryOutSaveRequests() {
  // A frame passed inside a fade or a wait is saved at the end of the update it ran in.
  // A write the save screen started is its own to finish: the request waits a frame for it.
  while (!pendingSaves_.empty() && pendingSaves_.back().Frame <= display_->Tick() && !saveStore_->Writing()) {
    const SaveRequest request = pendingSaves_.back();
    pendingSaves_.pop_back();
    std::string error = SaveFileName(request.Slot) + ": no such save slot";
    std::optional<PendingSave> save = PendingSave::Begin(context_, request.Slot);
    if (!save || !save->Wait(context_, &error))
      failedSaves_.push_back("--save-at " + std::to_string(request.Frame) + ":" + std::to_string(request.Slot) +
                             ": the game was not saved: " + error);
  }
}

void GameMain::ReadDataFiles() {
  const std::string& folder = context_.Flags.GameFolderPath;
  // The data files are found in any letter case; the code page of resource names is known only
  // once the database has been read.
  ResourceLocator plain(folder, {});
  auto required = [&](const char* name) {
    std::optional<std::string> path = plain.FindGameFile(name);
    if (!path) throw GameError(folder + name + ": the game's data file is missing");
    return *path;
  };
  mapTree_ = std::make_unique<MapTree>();
  map_ = std::make_unique<MapRecord>();
  const std::string treePath = required("VESKAN.lmt");
  ReadNamingFile(treePath, [&] { mapTree_->LoadFromFile(treePath); });
  database_ = std::make_unique<Database>();
  const std::string databasePath = required("VESKAN.ldb");
  ReadNamingFile(databasePath, [&] {
    database_->Parse(ReadDataFile(databasePath, kDatabaseFileLimit, "database"), databasePath);
  });

  std::filesystem::path package = ResolvePackageFolder(options_.PackageDir, folder);
  CheckPackageAtStartup(folder, package);
  CodePageChoice pages = ChooseCodePages(options_.Encoding, *database_, mapTree_.get(), folder, package);
  // Said at every start only when asked; a page chosen by a hair is worth a word always.
  if (pages.ThinMargin)
    Log::Warn("text code page " + pages.Describe() + ": a close call; --encoding NAME sets another");
  else if (options_.Verbose)
    Log::Info("text code page " + pages.Describe());
  translation_ = GameTranslation::Choose(options_, settings_.Language, folder);
  if (translation_) pages.TextPage = translation_->Apply(*database_, *mapTree_, *map_, pages.TextPage);
  codec_ = std::make_unique<TextCodec>(pages.TextPage);
  resources_ = std::make_unique<ResourceLocator>(folder, package, pages.TextPage, pages.NamePage);
  if (translation_) resources_->SetOverlayFolder(translation_->Get().Folder());
  titleUtf8_ = codec_->ToUtf8(context_.Flags.GameTitle);
  platform_.video->SetTitle(titleUtf8_);

  context_.Codec = codec_.get();
  context_.Resources = resources_.get();
  context_.MapTree = mapTree_.get();
  context_.Map = map_.get();
  context_.Database = database_.get();
}

void GameMain::CheckStartMapOption() const {
  // Refused before the first frame, in the map tree's terms: the file name of a map id that
  // is not there means nothing to the user.
  if (!options_.StartMap) return;
  const int id = *options_.StartMap;
  const std::string option = "--start-map " + std::to_string(id) + ": ";
  if (id < 1) throw UsageError(option + "map ids start at 1");
  const MapInfo* entry = mapTree_->FindById(id);
  if (!entry) throw UsageError(option + "the game's map tree has no map " + std::to_string(id));
  if (entry->IsArea()) throw UsageError(option + "entry " + std::to_string(id) + " of the map tree is an area, not a map");
}

void GameMain::SaveScreenshotNow() {
  // A failed screenshot must not end the game: it is only reported.
  try {
    std::filesystem::create_directories(ScreenshotFolder());
    char name[64];
    std::time_t now = std::time(nullptr);
    std::strftime(name, sizeof name, "/veskan-%Y%m%d-%H%M%S", std::localtime(&now));
    std::string path = ScreenshotFolder() + name + "-" + std::to_string(display_->Tick()) + ".png";
    SaveScreenshot(display_->ScreenBoard, path);
    Log::Info("screenshot saved to " + path);
  } catch (const std::exception& e) {
    Log::Warn(std::string("screenshot: ") + e.what());
  }
}

void GameMain::OpenSettings() {
  SettingsScreen screen(context_, settings_, platform::ConfigFilePath(), [this] {
    if (!settings_.FrameRateCounter) platform_.video->SetTitle(titleUtf8_);
  });
  monitor_->BeginPause();
  screen.Run();
  monitor_->EndPause();
}

void GameMain::ShowFrameRate() {
  // In the window's title, so that neither the picture nor its hashes carry it.
  if (!settings_.FrameRateCounter) return;
  const double now = platform_.clock->NowMs();
  if (fpsSince_ < 0 || now < fpsSince_) {
    fpsSince_ = now;
    fpsPresented_ = display_->PresentedFrames();
    return;
  }
  if (now - fpsSince_ < 1000) return;
  const double fps = (display_->PresentedFrames() - fpsPresented_) * 1000.0 / (now - fpsSince_);
  platform_.video->SetTitle(titleUtf8_ + " - " + std::to_string(static_cast<int>(fps + 0.5)) + " fps");
  fpsSince_ = now;
  fpsPresented_ = display_->PresentedFrames();
}

void GameMain::SetScene(int id, std::unique_ptr<Scene> scene) {
  scenes_[id] = std::move(scene);
  context_.Scenes[id] = scenes_[id].get();
  if (id == scField && messageWindow_)
    if (auto* field = dynamic_cast<FieldScene*>(scenes_[id].get())) field->SetMessageWindow(messageWindow_.get());
}

void GameMain::Run() {
  audio_->OnFrame(1);
  monitor_->Start();
  display_->InMain = true;
  try {
    DisplayMain();
  } catch (const DisplayAbort&) {
  } catch (const FrameLimitReached&) {
  } catch (const std::exception& e) {
    WriteStateFileAtError(context_, display_->Tick() - 1, options_.DumpStateFile, e.what());
    throw;
  }
  display_->InMain = false;
  // A save still being written is finished before the program ends.
  if (std::optional<SaveWriteResult> last = saveStore_->WaitForWrite(); last && !last->Ok())
    Log::Warn("the game was not saved: " + last->Error);
  monitor_->Finish();
  if (!options_.DumpStateFile.empty()) WriteStateFile(context_, display_->Tick() - 1, options_.DumpStateFile);
  // A frame the run reached inside a fade or a wait, then ended before another update: not saved.
  for (auto it = pendingSaves_.rbegin(); it != pendingSaves_.rend(); ++it)
    if (it->Frame < display_->Tick())
      failedSaves_.push_back("--save-at " + std::to_string(it->Frame) + ":" + std::to_string(it->Slot) +
                             ": the run ended before an update at which the game could be saved");
  if (!failedSaves_.empty()) throw GameError(failedSaves_.front());
  // A request the run never came to would otherwise pass for done.
  if (std::string unreached = UnreachedFrameRequests(options_, monitor_->LastFrame()); !unreached.empty())
    throw UsageError(unreached);
}

void GameMain::DisplayMain() {
  // The reset signal unwinds out of any scene back to here; the game starts again at the title.
  for (;;) {
    try {
      ResetToTitle();
      quick_->Reset();
      PlayFrames();
      return;
    } catch (const DisplayReset&) {
    }
  }
}

void GameMain::ResetToTitle() {
  system_->StopMusic();
  audio_->StopAllSounds();
  ScreenBoard& screen = display_->ScreenBoard;
  screen.Clear();
  screen.Brightness = 0;
  display_->Present();
  system_->Reset();
  saveData_->Reset();
  heroes_->Reset();
  party_->Reset();
  interpreter_->Reset();
  commonEvents_->Reset();
  screen_->Reset();
  pictures_->Reset();
  messageWindow_->Hide();
  messagePool_->PoolClear();
  teleports_->Reset();
  context_.LastBattleResult = -1;
  context_.MonsterTurnsAllowed = true;
  for (int id : {scField, scMenu, scBattle, scShop, scName, scSaveLoad, scTitle, scGameOver})
    if (scenes_[id]) scenes_[id]->Reset();
  while (input_->IsKeyDown(platform::Key::F12)) display_->WaitFrame();
  for (int i = 0; i < 20; ++i) display_->WaitFrame();
  system_->CurrentScene = context_.Flags.IsBattleTest ? scBattle : scTitle;
  if (context_.Flags.IsBattleTest) return;
  if (options_.LoadSlot && !loadSlotDone_) {
    StartFromSave();
    return;
  }
  StartFromCommandLine(context_, {options_.StartMap, options_.StartPos});
}

void GameMain::UpdateScene(int id) {
  if (Scene* scene = context_.Scene(id)) {
    scene->Update();
    return;
  }
  // A scene this program does not have would leave the screen black for good.
  Log::Warn("scene " + std::to_string(id) + " does not exist; back to the title");
  system_->CurrentScene = scTitle;
}

void GameMain::DrawScene(int id) {
  if (Scene* scene = context_.Scene(id)) scene->Draw();
}

void GameMain::PlayFrames() {
  // A quick load or a rewind asked for in a battle's own loops leaves them for this loop.
  for (;;) {
    try {
      FrameLoop();
      return;
    } catch (const QuickPlayUnwind&) {
      quick_->AtFrameBoundary();
    }
  }
}

void GameMain::FrameLoop() {
  int switches = 0;
  for (;;) {
    if (context_.Flags.IsBattleTest && system_->CurrentScene != scBattle) return;
    uint8_t scene = system_->CurrentScene;
    system_->CountFrame();
    input_->Poll();
    monitor_->BeginUpdate();
    UpdateScene(scene);
    CarryOutSaveRequests();
    monitor_->EndUpdate();
    // The player's own work between frames (snapshots, a rewind's frames) is not the game's update.
    quick_->AtFrameBoundary();
    if (system_->CurrentScene != scene && ++switches < kMaxSwitchesWithoutWait) continue;
    switches = 0;
    if (display_->Lag() < display_->MaxLag() / 2) {
      auto t1 = std::chrono::steady_clock::now();
      DrawScene(system_->CurrentScene == scene ? scene : system_->CurrentScene);
      display_->Present();
      monitor_->AddDrawTime(MsSince(t1));
    }
    display_->WaitFrame();
  }
}

platform::VideoOptions ReadVideoOptions(const PlayerOptions& options) {
  using T = platform::SettingTable;
  const platform::IniFile config = platform::IniFile::Load(platform::ConfigFilePath());
  platform::VideoOptions video;
  bool window = options.Window.value_or(options.Word(2) == "Window" || !T::Flag(config, "video", "fullscreen"));
  video.fullscreen = !window;
  video.zoom = options.Zoom.value_or(T::Number(config, "video", "zoom"));
  video.smoothScaling = T::Flag(config, "video", "smooth");
  video.vsync = T::Flag(config, "video", "vsync");
  return video;
}

namespace {

void ShowNoGameScreen(const PlayerOptions& options) {
  const std::vector<std::string> lines = NoGameScreenLines(options.GameDir);
  if (lines.empty()) return;
  // Only a notice: a window that cannot open (no desktop) leaves the error line alone.
  try {
    platform::VideoOptions video;
    try {
      video = ReadVideoOptions(options);
    } catch (const UsageError&) {
    }
    video.fullscreen = false;
    platform::Platform platform = platform::CreateSdlPlatform(video);
    RunNoGameScreen(platform, lines);
  } catch (const std::exception&) {
  }
}

}  // namespace

int RunPlayer(int argc, char** argv) {
  return RunPlayer(std::vector<std::string>(argv + 1, argv + argc));
}

int RunPlayer(const std::vector<std::string>& args) {
  platform::PrepareHeapForLoading();
  PlayerOptions options;
  try {
    options = ParseCommandLine(args);
  } catch (const UsageError& e) {
    std::fprintf(stderr, "veskan: %s\n", e.what());
    return 2;
  }
  if (options.ShowHelp) {
    std::fputs(UsageText().c_str(), stdout);
    return 0;
  }
  if (options.ShowVersion) {
    std::printf("veskan %s\n", VESKAN_VERSION);
    return 0;
  }
  Log::SetStrict(options.Strict);
  try {
    // Checked before any window opens, so that a wrong folder is one line on the terminal.
    options.GameDir = ResolveGameFolder(options);
    // The input script is read once the game is loaded; a wrong path is said before anything.
    std::error_code ec;
    if (!options.InputFile.empty() && std::filesystem::is_directory(options.InputFile, ec))
      throw UsageError(options.InputFile + ": is a folder, not an input script");
  } catch (const UsageError& e) {
    std::fprintf(stderr, "veskan: %s\n", e.what());
    // Started from a desktop on a folder without a game, the player explains in its window
    // what it wanted; the terminal keeps the one line.
    if (!options.Headless) ShowNoGameScreen(options);
    return 2;
  }

  platform::Platform platform;
  std::string title = "veskan";
  try {
    // The error box is titled with the game's title even when reading the data fails.
    title = TextCodec(options.Encoding.empty() ? "CP932" : NormalizeCodePageName(options.Encoding))
                .ToUtf8(ReadGameTitle(options.GameDir));
  } catch (const std::exception&) {
  }
  try {
    if (options.Headless) {
      platform = platform::CreateHeadlessPlatform();
    } else {
      platform = platform::CreateSdlPlatform(ReadVideoOptions(options));
    }
    GameMain form(options, platform);
    title = form.Context().Codec->ToUtf8(form.Context().Flags.GameTitle);
    form.Run();
    return 0;
  } catch (const UsageError& e) {
    // A wrong setting found once the window is open (config.ini, an option the game's data
    // refutes) is shown there too: a player started from a desktop has no terminal.
    std::fprintf(stderr, "veskan: %s\n", e.what());
    if (platform.video) platform.video->SetFullscreen(false);
    if (platform.messageBox) platform.messageBox->ShowError(title, e.what());
    return 2;
  } catch (const std::exception& e) {
    // The application-wide handler: back to a window, the message in a box and on stderr.
    std::fprintf(stderr, "veskan: %s\n", e.what());
    if (platform.video) platform.video->SetFullscreen(false);
    if (platform.messageBox) platform.messageBox->ShowError(title, e.what());
    return 1;
  }
}

}  // namespace veskan
