/*
 * Starts the engine, runs its frame loop and turns exceptions into exit statuses. RunPlayer checks
 * the command line and game folder, then builds one TFormLcfGameMain, whose constructor reads
 * settings, loads the data files and creates the state objects and scenes. The form's members own
 * these objects and context_ shares them as raw pointers, so the order of creation matters. Run
 * enters VireonDrawMain, which resets to the title and loops over frames. A scene hands over to
 * another by changing system_->CurrentScene, which the loop compares after each update.
 */
#include "shell/GameMain.h"

#include "platform/HeapPages.h"

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <ctime>
#include <exception>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "audio/AudioSonovy.h"
#include "audio/AudioSystem.h"
#include "audio/LGD_System.h"
#include "battle/BattleEnv.h"
#include "battle/DbAccess.h"
#include "battle/LGD_PartyInfo.h"
#include "battle/LS_Battle.h"
#include "map/LGD_CmnEvent.h"
#include "map/LGD_Teleport.h"
#include "script/LGD_Scripter.h"
#include "shell/LS_Debug.h"
#include "script/ScriptTrace.h"
#include "battle/LGD_Player.h"
#include "data/DataFile.h"
#include "data/LD_Database.h"
#include "data/LD_Map.h"
#include "data/LD_MapTree.h"
#include "data/TextCodec.h"
#include "graphics/LGD_Picture.h"
#include "graphics/LGD_Screen.h"
#include "graphics/VireonDraw.h"
#include "input/MultiInput.h"
#include "platform/FontRasterizer.h"
#include "platform/IniFile.h"
#include "platform/Platform.h"
#include "map/FieldSetup.h"
#include "map/LS_Field.h"
#include "save/SaveData.h"
#include "save/SaveFiles.h"
#include "save/SaveGame.h"
#include "shell/CodePageDetect.h"
#include "shell/ConfigCheck.h"
#include "shell/Errors.h"
#include "shell/GameFolder.h"
#include "shell/GameHooks.h"
#include "shell/LS_Base.h"
#include "shell/LS_GameOver.h"
#include "shell/LS_Title.h"
#include "shell/Log.h"
#include "shell/NoGameScreen.h"
#include "shell/ResourceLocator.h"
#include "shell/RunMonitor.h"
#include "shell/Screenshot.h"
#include "ui/MessageWindow.h"
#include "shell/StateDump.h"
#include "ui/LS_Name.h"
#include "ui/LS_SaveFile.h"
#include "ui/LS_Menu.h"
#include "ui/LS_Shop.h"
#include "ui/SettingsScreen.h"

namespace veskan {
namespace {

// Scenes that switch back and forth without ever drawing would starve the clock: after this many
// switches in a row the loop draws and waits anyway.
constexpr int kMaxSwitchesWithoutWait = 64;

// An entry absent from the file keeps the default of TDisplayKeys; a name KeyFromName does not
// know is refused, with the file and the entry in the message.
TDisplayKeys ReadDisplayKeys(const platform::IniFile& config, const std::string& fileName) {
  TDisplayKeys keys;
  auto read = [&](const char* name, platform::Key& key) {
    if (auto value = config.Get("keys", name)) {
      key = platform::KeyFromName(*value);
      if (key == platform::Key::Unknown) throw EUsageError(fileName + ": [keys] " + name + ": unknown key \"" + *value + "\"");
    }
  };
  read("fast_forward", keys.FastForward);
  read("fast_forward_toggle", keys.FastForwardToggle);
  read("screenshot", keys.Screenshot);
  read("settings", keys.Settings);
  return keys;
}

int ReadFastForwardSpeed(const platform::IniFile& config, const std::string& fileName) {
  const std::string v = config.Get("video", "fast_forward", "4");
  int speed = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), speed);
  // from_chars stops at the first character that is not part of a number, so the end check is what
  // refuses "4x", which would otherwise pass as 4. An empty value or one too large for an int is
  // caught by the error code.
  if (ec != std::errc() || end != v.data() + v.size() || speed < 2 || speed > TVireonDraw::kMaxFastForward)
    throw EUsageError(fileName + ": [video] fast_forward: expected a number from 2 to " +
                      std::to_string(TVireonDraw::kMaxFastForward) + ", got \"" + v + "\"");
  return speed;
}

// The steady clock does not follow changes of the system time, so a span measured with it cannot
// come out negative.
double MsSince(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

TFormLcfGameMain::TFormLcfGameMain(const TPlayerOptions& options, platform::Platform& platform)
    : options_(options), platform_(platform) {
  // FormShow builds on what FormCreate leaves behind: the flags, the game folder, the settings,
  // the display and the input. Either may throw; the exception passes through the constructor to
  // RunPlayer.
  FormCreate();
  FormShow();
}

TFormLcfGameMain::~TFormLcfGameMain() = default;

void TFormLcfGameMain::FormCreate() {
  TGameFlags& f = context_.Flags;
  // A battle test counts as test play too, so both turn the logo off below. Naming a troop is
  // enough to ask for one, without the word "BattleTest".
  f.IsBattleTest = options_.Word(0) == "BattleTest" || options_.BattleTroop.has_value();
  f.IsTestPlay = f.IsBattleTest || options_.Word(0) == "TestPlay";
  f.ShowLogo = !f.IsTestPlay;
  f.ShowTitle = options_.Word(1) != "HideTitle";
  // Words 3 to 6 are kept both as text and as numbers, and atoi gives 0 for a word that does not
  // start with a number. A troop given as an option then replaces the first number, while its text
  // stays as it was.
  for (int i = 0; i < 4; ++i) f.BattleTestText[i] = options_.Word(3 + i);
  for (int i = 0; i < 4; ++i) f.BattleTestArgs[i] = std::atoi(f.BattleTestText[i].c_str());
  if (options_.BattleTroop) f.BattleTestArgs[0] = *options_.BattleTroop;

  const std::string configPath = platform::ConfigFilePath();
  const platform::IniFile config = platform::IniFile::Load(configPath);
  input_ = std::make_unique<TMultiInput>();
  input_->LoadMapping(config, configPath);
  display_ = std::make_unique<TVireonDraw>(platform_, *input_);
  display_->Keys = ReadDisplayKeys(config, configPath);
  display_->SetFastForwardSpeed(ReadFastForwardSpeed(config, configPath));
  // The warnings are worked out from the keys in force, so this has to come after both LoadMapping
  // and ReadDisplayKeys.
  for (const std::string& warning : ConfigWarnings(config, configPath, input_->Keys(), display_->Keys))
    Log::Warn(warning);
  display_->OnScreenshot = [this] { SaveScreenshotNow(); };
  display_->SetFrameRate(60);
  display_->SetMaxLag(20);
  // A headless run does not read fullscreen, zoom, smooth or vsync from the settings file, so a
  // wrong value there cannot stop it. Its screen mode comes from the window option or, failing
  // that, from the third word: with neither, it is full screen.
  platform::VideoOptions video = platform_.headless ? platform::VideoOptions{} : ReadVideoOptions(options_);
  if (platform_.headless) video.fullscreen = !options_.Window.value_or(options_.Word(2) == "Window");
  display_->SetScreenMode(video.fullscreen ? TScreenMode::smFullScreen : TScreenMode::smWindow);
  display_->SetZoomFactor(video.zoom);

  // RunPlayer passes a folder it has already resolved; it is looked for here only when GameDir is
  // empty.
  f.GameFolderPath = options_.GameDir.empty() ? ResolveGameFolder(options_) : options_.GameDir;
  f.GameFolderName = GameFolderNameOf(f.GameFolderPath);
  f.GameTitle = ReadGameTitle(f.GameFolderPath);
  // The player's settings are read with the game folder's name, so the name must be set by now.
  settings_ = TPlayerSettings::Read(config, f.GameFolderName);

  context_.Platform = &platform_;
  context_.Display = display_.get();
  context_.Input = input_.get();
}

void TFormLcfGameMain::FormShow() {
  // The resolver is asked only once the data files are read and the resource folders known.
  TAudioOptions audio;
  audio.headless = platform_.headless;
  audio.logPath = options_.AudioLogFile;
  audio.outPath = options_.AudioOutFile;
  // The lambda captures the form rather than the locator, which ReadDataFiles creates later; each
  // call looks at the member as it is then.
  audio.resolve = [this](std::string_view name, std::string_view folder) -> std::optional<std::string> {
    if (!resources_) return std::nullopt;
    return resources_->FindResourceFile(name, folder);
  };
  audio_ = std::make_unique<TAudioSonovy>(std::move(audio));
  audio_->InitMidi();
  audio_->InitWave();
  context_.Audio = audio_.get();
  if (audio_->System()) audio_->System()->SetPlayerVolumes(settings_.MusicVolume, settings_.SoundVolume, false);
  // Seeded from the time of day; headless runs start from 0 unless told, so that they repeat.
  uint32_t seed = platform_.headless ? 0u
                                     : static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
  // A seed from the options wins in headless and windowed runs alike. It has to be set before
  // screen_ is made, which copies the generator's state.
  context_.Random.Seed(options_.Seed.value_or(seed));
  // Most of what follows needs the loaded data: the start map check reads the map tree, and
  // Connect takes the database, the resource locator and the code page.
  ReadDataFiles();
  CheckStartMapOption();

  fonts_ = platform::FontRasterizer::Create();
  context_.Fonts = fonts_.get();

  // The save data: every runtime state object, then reset.
  system_ = std::make_unique<TLcfgSystem>();
  system_->Connect({database_.get(), audio_.get(), resources_.get(), fonts_.get(), display_.get(), codec_->CodePage()});
  system_->Reset();
  context_.System = system_.get();
  battleEnv_ = std::make_unique<TBattleEnv>();
  battleEnv_->Database = BattleTablesOf(*database_);
  battleEnv_->System = system_.get();
  battleEnv_->Random = &context_.Random;
  // The battle environment and these two refer to each other. The environment is made first and
  // handed to both constructors, then receives their addresses, and only after that are they
  // reset.
  heroes_ = std::make_unique<TLcfgPlayer>(battleEnv_.get());
  party_ = std::make_unique<TLcfgPartyInfo>(battleEnv_.get());
  battleEnv_->Heroes = heroes_.get();
  battleEnv_->Party = party_.get();
  heroes_->Reset();
  party_->Reset();
  context_.BattleEnv = battleEnv_.get();
  context_.Heroes = heroes_.get();
  context_.Party = party_.get();
  interpreter_ = std::make_unique<TLcfgScripter>(context_);
  commonEvents_ = std::make_unique<TLcfgCommonEvent>(context_);
  commonEvents_->Reset();
  context_.Interpreter = interpreter_.get();
  context_.CommonEvents = commonEvents_.get();
  // The weather's own generator starts where the game's stands, so headless runs repeat.
  screen_ = std::make_unique<TLcfgScreen>(context_.Random.State());
  pictures_ = std::make_unique<TLcfgPicture>();
  pictures_->SetLocator(resources_.get());
  pictures_->SetScreen(screen_.get());
  context_.Screen = screen_.get();
  context_.Pictures = pictures_.get();
  teleports_ = std::make_unique<TLcfgTeleport>();
  context_.Teleports = teleports_.get();
  // Without the option no trace object exists and context_.Trace stays null.
  if (!options_.TraceEvents.empty()) {
    trace_ = std::make_unique<TScriptTrace>(options_.TraceEvents);
    context_.Trace = trace_.get();
  }
  // One message window and pool for the whole run; level-up lines reach the pool.
  messagePool_ = std::make_unique<TLcfMessagePool>();
  messageWindow_ = std::make_unique<TLcfMessageWindow>(context_, *messagePool_);
  context_.Messages = messageWindow_.get();
  poolHooks_ = std::make_unique<TMessagePoolHooks>(*messagePool_);
  hooks_ = std::make_unique<TGameHooks>(context_, *poolHooks_);
  // Hooks that are already in place are kept.
  if (!battleEnv_->Hooks) battleEnv_->Hooks = hooks_.get();
  // Has to come after the message window is made: SetScene hands the window to the field scene
  // only if it exists by then.
  CreateScenes();
  saveStore_ = std::make_unique<TSaveStore>(context_.Flags.GameFolderPath, context_.Flags.GameFolderName);
  saveData_ = std::make_unique<TLcfgSaveData>(context_);
  context_.Saves = saveStore_.get();
  context_.SaveData = saveData_.get();
  pendingSaves_ = options_.SaveAt;
  // Sorted with the latest frame first, so that the next request due is at the back and can be
  // popped cheaply: frames 100, 300 and 200 become 300, 200, 100.
  std::stable_sort(pendingSaves_.begin(), pendingSaves_.end(),
                   [](const TSaveRequest& a, const TSaveRequest& b) { return a.Frame > b.Frame; });
  monitor_ = std::make_unique<TRunMonitor>(options_, *display_, *input_);
  // The probe reads the members at the time of each call, so the monitor sees the current scene,
  // map and lookup count and not those of the start-up.
  monitor_->Probe = [this] {
    return TRunMonitor::TFrameState{static_cast<uint64_t>(system_->FrameCount), system_->CurrentScene,
                                    map_ ? map_->Id : 0, resources_ ? resources_->Lookups : 0};
  };
  display_->OnTick = [this](uint64_t tick) {
    audio_->OnFrame(static_cast<uint32_t>(tick));
    monitor_->OnTick(tick);
    ShowFrameRate();
  };
  display_->OnSettings = [this] { OpenSettings(); };
  // On a paused tick the monitor and the frame rate go on, but audio_->OnFrame is not called from
  // here.
  display_->OnPausedTick = [this] {
    monitor_->OnPausedTick();
    ShowFrameRate();
  };
}

// Gives each of the nine scene numbers below scCount its scene. The title scene does not start or
// load games itself but calls back through the actions, which run later and so capture the form.
void TFormLcfGameMain::CreateScenes() {
  TTitleActions actions;
  actions.StartNewGame = [this] { StartNewGame(); };
  actions.PrepareNewGame = [this] { PrepareNewGameFromTitle(context_); };
  actions.SlotHasGame = [this](int slot) { return SlotHasGame(context_, slot); };
  actions.OpenLoadScreen = [this] { veskan::OpenLoadScreen(context_); };
  SetScene(scTitle, std::make_unique<TLcfTitleScene>(context_, *database_, *system_, std::move(actions)));
  SetScene(scGameOver, std::make_unique<TLcfGameOverScene>(context_, *database_, *system_));
  SetScene(scField, CreateFieldScene(context_));
  SetScene(scBattle, std::make_unique<TLcfBattleScene>(context_));
  SetScene(scDebug, std::make_unique<TLcfDebugScene>(context_));
  SetScene(scShop, std::make_unique<TLcfShopScene>(context_));
  SetScene(scName, std::make_unique<TLcfNameScene>(context_));
  SetScene(scSaveLoad, std::make_unique<TLcfSaveFileScene>(context_));
  SetScene(scMenu, std::make_unique<TLcfMenuScene>(context_));
}

void TFormLcfGameMain::StartNewGame() { StartNewGameFromTitle(context_); }

void TFormLcfGameMain::StartFromSave() {
  // Reads the option without a test: ResetToTitle calls this only when LoadSlot is set.
  const int slot = *options_.LoadSlot;
  // Set before the load, so that a later reset signal leads to the ordinary start and does not
  // load the slot again.
  loadSlotDone_ = true;
  // Run does not catch this error, so a missing save ends the program through RunPlayer's general
  // handler with status 1.
  if (!LoadGameFromSlot(context_, slot))
    throw EReadError(SaveFileName(slot) + ": --load-slot " + std::to_string(slot) + ": no save in " +
                     context_.Flags.GameFolderPath + " or " + saveStore_->UserFolder());
  ResumeLoadedGame(context_);
  // ResetToTitle left the brightness at 0, and the title scene is passed over here, so the board
  // is lit directly.
  display_->ScreenBoard.Brightness = 100;
}

void TFormLcfGameMain::CarryOutSaveRequests() {
  // A frame passed inside a fade or a wait is saved at the end of the update it ran in.
  while (!pendingSaves_.empty() && pendingSaves_.back().Frame <= display_->Tick()) {
    SaveGameToSlot(context_, pendingSaves_.back().Slot);
    pendingSaves_.pop_back();
  }
}

void TFormLcfGameMain::ReadDataFiles() {
  const std::string& folder = context_.Flags.GameFolderPath;
  // The data files are found in any letter case; the code page of resource names is known only
  // once the database has been read.
  TResourceLocator plain(folder, {});
  // Gives the path as found on disk, or stops the start-up with an error that names the folder and
  // file.
  auto required = [&](const char* name) {
    std::optional<std::string> path = plain.FindGameFile(name);
    if (!path) throw EVeskanError(folder + name + ": the game's data file is missing");
    return *path;
  };
  mapTree_ = std::make_unique<TLcfMapInfoList>();
  // Only created here; no map is read into it yet.
  map_ = std::make_unique<TLcfMap>();
  mapTree_->LoadFromFile(required("VESKAN.lmt"));
  database_ = std::make_unique<TLcfDatabaseFile>();
  {
    std::string path = required("VESKAN.ldb");
    database_->Parse(ReadDataFile(path, kDatabaseFileLimit, "database"), path);
  }

  std::filesystem::path package = ResolvePackageFolder(options_.PackageDir, folder);
  CheckPackageAtStartup(folder, package);
  // The choice draws on the database and the map tree, so both must be loaded first. Text and
  // resource names may end up with different pages, which is why the locator below takes two.
  TCodePageChoice pages = ChooseCodePages(options_.Encoding, *database_, mapTree_.get(), folder, package);
  Log::Info("text code page " + pages.Describe());
  codec_ = std::make_unique<TTextCodec>(pages.TextPage);
  resources_ = std::make_unique<TResourceLocator>(folder, package, pages.TextPage, pages.NamePage);
  // The title was read before any code page was known and could not be converted until now.
  titleUtf8_ = codec_->ToUtf8(context_.Flags.GameTitle);
  platform_.video->SetTitle(titleUtf8_);

  context_.Codec = codec_.get();
  context_.Resources = resources_.get();
  context_.MapTree = mapTree_.get();
  context_.Map = map_.get();
  context_.Database = database_.get();
}

void TFormLcfGameMain::CheckStartMapOption() const {
  // Refused before the first frame, in the map tree's terms: the file name of a map id that
  // is not there means nothing to the user.
  if (!options_.StartMap) return;
  const int id = *options_.StartMap;
  const std::string option = "--start-map " + std::to_string(id) + ": ";
  if (id < 1) throw EUsageError(option + "map ids start at 1");
  // The tree also lists areas, so finding the id is not enough: an entry of that kind is refused
  // separately.
  const TLcfMapInfoItem* entry = mapTree_->FindById(id);
  if (!entry) throw EUsageError(option + "the game's map tree has no map " + std::to_string(id));
  if (entry->IsArea()) throw EUsageError(option + "entry " + std::to_string(id) + " of the map tree is an area, not a map");
}

void TFormLcfGameMain::SaveScreenshotNow() {
  // A failed screenshot must not end the game: it is only reported.
  try {
    std::filesystem::create_directories(ScreenshotFolder());
    char name[64];
    std::time_t now = std::time(nullptr);
    std::strftime(name, sizeof name, "/veskan-%Y%m%d-%H%M%S", std::localtime(&now));
    // The time in the name goes down to the second only; the tick keeps two pictures taken within
    // one second apart.
    std::string path = ScreenshotFolder() + name + "-" + std::to_string(display_->Tick()) + ".png";
    SaveScreenshot(display_->ScreenBoard, path);
    Log::Info("screenshot saved to " + path);
  } catch (const std::exception& e) {
    Log::Warn(std::string("screenshot: ") + e.what());
  }
}

void TFormLcfGameMain::OpenSettings() {
  // Once the counter is switched off, ShowFrameRate returns early and would leave its last figure
  // in the window's title, so this callback puts the plain title back.
  TSettingsScreen screen(context_, settings_, platform::ConfigFilePath(), [this] {
    if (!settings_.FrameRateCounter) platform_.video->SetTitle(titleUtf8_);
  });
  monitor_->BeginPause();
  screen.Run();
  monitor_->EndPause();
}

void TFormLcfGameMain::ShowFrameRate() {
  // In the window's title, so that neither the picture nor its hashes carry it.
  if (!settings_.FrameRateCounter) return;
  const double now = platform_.clock->NowMs();
  // A negative fpsSince_ means that no measurement is running. A clock that has gone back also
  // starts a new one, since the span would be negative.
  if (fpsSince_ < 0 || now < fpsSince_) {
    fpsSince_ = now;
    fpsPresented_ = display_->PresentedFrames();
    return;
  }
  if (now - fpsSince_ < 1000) return;
  // Frames over the time that really passed, which may be more than a second: 90 frames in 1500 ms
  // give 60. Adding 0.5 before the cast rounds to the nearest whole number, so 59.7 shows as 60.
  const double fps = (display_->PresentedFrames() - fpsPresented_) * 1000.0 / (now - fpsSince_);
  platform_.video->SetTitle(titleUtf8_ + " - " + std::to_string(static_cast<int>(fps + 0.5)) + " fps");
  fpsSince_ = now;
  fpsPresented_ = display_->PresentedFrames();
}

void TFormLcfGameMain::SetScene(int id, std::unique_ptr<TLcfScene> scene) {
  scenes_[id] = std::move(scene);
  // The context's pointer is renewed together with the owner, because replacing a scene destroys
  // the one it pointed to.
  context_.Scenes[id] = scenes_[id].get();
  if (id == scField && messageWindow_)
    if (auto* field = dynamic_cast<TLcfFieldScene*>(scenes_[id].get())) field->SetMessageWindow(messageWindow_.get());
}

void TFormLcfGameMain::Run() {
  audio_->OnFrame(1);
  monitor_->Start();
  display_->InMain = true;
  // These two signals are normal ends, after which the monitor still finishes and the state file
  // is still written. Other exceptions leave Run at once and go to RunPlayer.
  try {
    VireonDrawMain();
  } catch (const EVireonDrawAbort&) {
  } catch (const EFrameLimitReached&) {
  }
  display_->InMain = false;
  monitor_->Finish();
  if (!options_.DumpStateFile.empty()) WriteStateFile(context_, display_->Tick() - 1, options_.DumpStateFile);
}

void TFormLcfGameMain::VireonDrawMain() {
  // The reset signal unwinds out of any scene back to here; the game starts again at the title.
  for (;;) {
    try {
      ResetToTitle();
      // Returns only when a battle test has left the battle scene; every other way out of the loop
      // is an exception.
      FrameLoop();
      return;
    } catch (const EVireonDrawReset&) {
    }
  }
}

void TFormLcfGameMain::ResetToTitle() {
  system_->StopMusic();
  audio_->StopAllSounds();
  // A cleared board at brightness 0 is presented first, so that the old picture does not stay on
  // the screen during the resets and waits below.
  TVireonBoard& screen = display_->ScreenBoard;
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
  // At the 60 frames a second set in FormCreate, these twenty waits take about a third of a
  // second.
  for (int i = 0; i < 20; ++i) display_->WaitFrame();
  // Has to follow the resets above, since the scene number is part of the system state.
  system_->CurrentScene = context_.Flags.IsBattleTest ? scBattle : scTitle;
  // A battle test goes straight to its battle; a slot to load or a start from the command line is
  // not considered.
  if (context_.Flags.IsBattleTest) return;
  if (options_.LoadSlot && !loadSlotDone_) {
    StartFromSave();
    return;
  }
  StartFromCommandLine(context_, options_);
}

void TFormLcfGameMain::UpdateScene(int id) {
  if (TLcfScene* scene = context_.Scene(id)) {
    scene->Update();
    return;
  }
  // A scene this program does not have would leave the screen black for good.
  Log::Warn("scene " + std::to_string(id) + " does not exist; back to the title");
  // FrameLoop sees this as a scene switch like any other and updates the title next.
  system_->CurrentScene = scTitle;
}

void TFormLcfGameMain::DrawScene(int id) {
  // A missing scene is passed over without a word, as UpdateScene has already warned and changed
  // the number.
  if (TLcfScene* scene = context_.Scene(id)) scene->Draw();
}

void TFormLcfGameMain::FrameLoop() {
  int switches = 0;
  for (;;) {
    // Leaving the battle is how a battle test ends; this return carries through VireonDrawMain to
    // Run.
    if (context_.Flags.IsBattleTest && system_->CurrentScene != scBattle) return;
    // Remembered because the update may change CurrentScene, and the comparison below needs the
    // scene that was updated.
    uint8_t scene = system_->CurrentScene;
    // Counts updates, not pictures: one that only switches scenes counts too, although nothing is
    // drawn or waited for after it.
    ++system_->FrameCount;
    input_->Poll();
    monitor_->BeginUpdate();
    UpdateScene(scene);
    CarryOutSaveRequests();
    monitor_->EndUpdate();
    // After a switch the new scene is updated at once, so that the old one is not drawn again. The
    // first 63 switches in a row skip the drawing; the 64th makes the count 64, fails the test and
    // falls through. Any update without a switch sets the count back to 0.
    if (system_->CurrentScene != scene && ++switches < kMaxSwitchesWithoutWait) continue;
    switches = 0;
    // When the program falls behind, it gives up pictures and not updates: with the maximum lag of
    // 20 set in FormCreate, drawing stops from a lag of 10 on and returns once the lag is below
    // that.
    if (display_->Lag() < display_->MaxLag() / 2) {
      auto t1 = std::chrono::steady_clock::now();
      DrawScene(system_->CurrentScene == scene ? scene : system_->CurrentScene);
      display_->Present();
      monitor_->AddDrawTime(MsSince(t1));
    }
    display_->WaitFrame();
  }
}

platform::VideoOptions ReadVideoOptions(const TPlayerOptions& options) {
  const std::string path = platform::ConfigFilePath();
  const platform::IniFile config = platform::IniFile::Load(path);
  // An absent key gives the fallback; a value outside these six words is an error and does not
  // count as false.
  auto flag = [&](const char* key, bool fallback) {
    std::string v = config.Get("video", key, fallback ? "true" : "false");
    if (v == "true" || v == "1" || v == "yes") return true;
    if (v == "false" || v == "0" || v == "no") return false;
    throw EUsageError(path + ": [video] " + key + ": expected true or false, got \"" + v + "\"");
  };
  platform::VideoOptions video;
  // The window option goes first, then the third word, then the file, where an absent entry means
  // full screen. The argument of value_or is worked out even when the option is set, so a wrong
  // fullscreen entry can be refused all the same.
  bool window = options.Window.value_or(options.Word(2) == "Window" || !flag("fullscreen", true));
  video.fullscreen = !window;
  const std::string zoom = config.Get("video", "zoom", "2");
  // One character from 1 to 4 is all that passes, so taking '0' from it below gives the number:
  // '3' becomes 3. The file's entry is checked even when the zoom option replaces it.
  if (zoom.size() != 1 || zoom[0] < '1' || zoom[0] > '4')
    throw EUsageError(path + ": [video] zoom: expected 1, 2, 3 or 4, got \"" + zoom + "\"");
  video.zoom = options.Zoom.value_or(zoom[0] - '0');
  video.smoothScaling = flag("smooth", false);
  video.vsync = flag("vsync", true);
  return video;
}

namespace {

void ShowNoGameScreen(const TPlayerOptions& options) {
  const std::vector<std::string> lines = NoGameScreenLines(options.GameDir);
  // No lines means there is nothing to explain, and no window is opened.
  if (lines.empty()) return;
  // Only a notice: a window that cannot open (no desktop) leaves the error line alone.
  try {
    platform::VideoOptions video;
    // A wrong setting must not hide the notice: the assignment then does not take place and the
    // default video options are used.
    try {
      video = ReadVideoOptions(options);
    } catch (const EUsageError&) {
    }
    video.fullscreen = false;
    platform::Platform platform = platform::CreateSdlPlatform(video);
    RunNoGameScreen(platform, lines);
  } catch (const std::exception&) {
  }
}

}  // namespace

int RunPlayer(int argc, char** argv) {
  // Leaves out the program's name, so argc must be at least 1.
  return RunPlayer(std::vector<std::string>(argv + 1, argv + argc));
}

// Gives 0 for a normal end, help and version, 2 for wrong use or settings, and 1 for any other
// error.
int RunPlayer(const std::vector<std::string>& args) {
  platform::PrepareHeapForLoading();
  TPlayerOptions options;
  try {
    options = ParseCommandLine(args);
  } catch (const EUsageError& e) {
    std::fprintf(stderr, "veskan: %s\n", e.what());
    return 2;
  }
  // Help and version are answered before the game folder is looked for, so they work without a
  // game.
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
    // With the error code, a path that cannot be examined does not throw here; only one known to
    // be a folder is refused at this point.
    if (!options.InputFile.empty() && std::filesystem::is_directory(options.InputFile, ec))
      throw EUsageError(options.InputFile + ": is a folder, not an input script");
  } catch (const EUsageError& e) {
    std::fprintf(stderr, "veskan: %s\n", e.what());
    // Started from a desktop on a folder without a game, the player explains in its window
    // what it wanted; the terminal keeps the one line.
    if (!options.Headless) ShowNoGameScreen(options);
    return 2;
  }

  // Declared outside the try block, because the handlers below use its window and message box
  // after the form has been destroyed.
  platform::Platform platform;
  std::string title = "veskan";
  // A failure here only leaves the title at "veskan". Without an encoding option CP932 is assumed,
  // as the data that decides the code page has not been read yet.
  try {
    // The error box is titled with the game's title even when reading the data fails.
    title = TTextCodec(options.Encoding.empty() ? "CP932" : NormalizeCodePageName(options.Encoding))
                .ToUtf8(ReadGameTitle(options.GameDir));
  } catch (const std::exception&) {
  }
  // EUsageError has to be caught before std::exception, from which it derives; the other way
  // round, wrong use would end with status 1.
  try {
    if (options.Headless) {
      platform = platform::CreateHeadlessPlatform();
    } else {
      platform = platform::CreateSdlPlatform(ReadVideoOptions(options));
    }
    TFormLcfGameMain form(options, platform);
    // Converted again, now with the code page chosen from the game's data.
    title = form.Context().Codec->ToUtf8(form.Context().Flags.GameTitle);
    form.Run();
    return 0;
  } catch (const EUsageError& e) {
    // A wrong setting found once the window is open (config.ini, an option the game's data
    // refutes) is shown there too: a player started from a desktop has no terminal.
    std::fprintf(stderr, "veskan: %s\n", e.what());
    // Creating the platform may be what failed, in which case platform is still empty; hence the
    // tests before each use.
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
