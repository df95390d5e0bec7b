#pragma once
// The runtime singletons, created in one place (the game's start-up) in their start-up order and
// reached through this one object.
#include <array>
#include <memory>
#include <string>

#include "base/Random.h"

namespace veskan {

namespace platform { struct Platform; }
class Display;
class MultiInput;
class Scene;
class SystemState;
class TextCodec;
class ResourceLocator;
class Database;
class MapTree;
class MapRecord;
class Heroes;
class Party;
struct BattleEnv;
class AudioManager;
class ScriptMessagePort;
class ScriptTrace;
class MainInterpreter;
class EventRunner;
class EventProcessFactory;
class CommonEvents;
class SaveFile;
class SaveStore;
class ScreenEffects;
class Pictures;
class TeleportTargets;
namespace platform { class FontRasterizer; }

// The scene numbers of the runtime system state's current-scene byte.
enum SceneId : uint8_t {
  scField = 0, scMenu = 1, scBattle = 2, scShop = 3, scName = 4, scSaveLoad = 5, scTitle = 6, scGameOver = 7,
  scDebug = 8, scCount = 9
};

// Process-wide values of the start-up.
struct GameFlags {
  std::string GameFolderPath;  // always ends in '/'
  std::string GameFolderName;
  std::string GameTitle = "Untitled";
  bool IsBattleTest = false;
  bool IsTestPlay = false;
  bool ShowLogo = true;
  bool ShowTitle = true;
  bool IsProgramReadOnly = false;
  // A soak's random input must not end its run by a menu choice: the title's shutdown and the
  // end game's return to the title answer with the buzzer.
  bool MenuQuitRefused = false;
  int BattleTestArgs[4] = {0, 0, 0, 0};
  std::string BattleTestText[4];
};

struct GameContext {
  platform::Platform* Platform = nullptr;
  veskan::Display* Display = nullptr;
  MultiInput* Input = nullptr;
  veskan::Random Random;
  GameFlags Flags;
  AudioManager* Audio = nullptr;          // the audio manager over the device and the players
  platform::FontRasterizer* Fonts = nullptr;
  TextCodec* Codec = nullptr;            // the game's code page
  ResourceLocator* Resources = nullptr;  // the game and package folders
  veskan::Database* Database = nullptr;
  veskan::MapTree* MapTree = nullptr;
  MapRecord* Map = nullptr;                 // the current map unit
  SystemState* System = nullptr;
  veskan::Heroes* Heroes = nullptr;
  veskan::Party* Party = nullptr;
  veskan::BattleEnv* BattleEnv = nullptr;
  MainInterpreter* Interpreter = nullptr;  // the main interpreter
  EventRunner* MainEvents = nullptr;       // the main interpreter, as the field runs it
  EventProcessFactory* Processes = nullptr;  // makes the parallel processes of map and common events
  veskan::CommonEvents* CommonEvents = nullptr;
  ScreenEffects* Screen = nullptr;      // tone, flash, shake, weather
  veskan::Pictures* Pictures = nullptr;   // the pictures of event scripts
  TeleportTargets* Teleports = nullptr;      // teleport and escape targets
  ScriptMessagePort* Messages = nullptr;  // the message window and pool, as the interpreter sees them
  ScriptTrace* Trace = nullptr;           // --trace-events
  SaveFile* SaveData = nullptr;       // reads and writes the save file
  SaveStore* Saves = nullptr;             // where the save slots live
  // The last battle's outcome (0 victory, 1 escape, 2 defeat, 3 timer), -1 before any.
  int32_t LastBattleResult = -1;
  // Cleared by the force-escape command; the main interpreter waits while it is off.
  bool MonsterTurnsAllowed = true;
  std::array<veskan::Scene*, scCount> Scenes{};

  veskan::Scene* Scene(int id) const { return id >= 0 && id < scCount ? Scenes[id] : nullptr; }
};

}  // namespace veskan
