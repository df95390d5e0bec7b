#pragma once
// The runtime singletons, created in one place (the game's start-up) in their start-up order and
// reached through this one object.
#include <array>
#include <memory>
#include <string>

#include "shell/Random.h"

namespace veskan {

namespace platform { struct Platform; }
class TVireonDraw;
class TMultiInput;
class TLcfScene;
class TLcfgSystem;
class TTextCodec;
class TResourceLocator;
class TLcfDatabaseFile;
class TLcfMapInfoList;
class TLcfMap;
class TLcfgPlayer;
class TLcfgPartyInfo;
struct TBattleEnv;
class TAudioSonovy;
class TScriptMessagePort;
class TScriptTrace;
class TLcfgScripter;
class TLcfgCommonEvent;
class TLcfgSaveData;
class TSaveStore;
class TLcfgScreen;
class TLcfgPicture;
class TLcfgTeleport;
namespace platform { class FontRasterizer; }

// The scene numbers of the runtime system state's current-scene byte.
enum TSceneId : uint8_t {
  scField = 0, scMenu = 1, scBattle = 2, scShop = 3, scName = 4, scSaveLoad = 5, scTitle = 6, scGameOver = 7,
  scDebug = 8, scCount = 9
};

// Process-wide values of the start-up.
struct TGameFlags {
  std::string GameFolderPath;  // always ends in '/'
  std::string GameFolderName;
  std::string GameTitle = "Untitled";
  bool IsBattleTest = false;
  bool IsTestPlay = false;
  bool ShowLogo = true;
  bool ShowTitle = true;
  bool IsProgramReadOnly = false;
  int BattleTestArgs[4] = {0, 0, 0, 0};
  std::string BattleTestText[4];
};

struct GameContext {
  platform::Platform* Platform = nullptr;
  TVireonDraw* Display = nullptr;
  TMultiInput* Input = nullptr;
  TRandom Random;
  TGameFlags Flags;
  TAudioSonovy* Audio = nullptr;          // the audio manager over the device and the players
  platform::FontRasterizer* Fonts = nullptr;
  TTextCodec* Codec = nullptr;            // the game's code page
  TResourceLocator* Resources = nullptr;  // the game and package folders
  TLcfDatabaseFile* Database = nullptr;
  TLcfMapInfoList* MapTree = nullptr;
  TLcfMap* Map = nullptr;                 // the current map unit
  TLcfgSystem* System = nullptr;
  TLcfgPlayer* Heroes = nullptr;
  TLcfgPartyInfo* Party = nullptr;
  TBattleEnv* BattleEnv = nullptr;
  TLcfgScripter* Interpreter = nullptr;  // the main interpreter
  TLcfgCommonEvent* CommonEvents = nullptr;
  TLcfgScreen* Screen = nullptr;      // tone, flash, shake, weather
  TLcfgPicture* Pictures = nullptr;   // the pictures of event scripts
  TLcfgTeleport* Teleports = nullptr;      // teleport and escape targets
  TScriptMessagePort* Messages = nullptr;  // the message window and pool, as the interpreter sees them
  TScriptTrace* Trace = nullptr;           // --trace-events
  TLcfgSaveData* SaveData = nullptr;       // reads and writes the save file
  TSaveStore* Saves = nullptr;             // where the save slots live
  // The last battle's outcome (0 victory, 1 escape, 2 defeat, 3 timer), -1 before any.
  int32_t LastBattleResult = -1;
  // Cleared by the force-escape command; the main interpreter waits while it is off.
  bool MonsterTurnsAllowed = true;
  std::array<TLcfScene*, scCount> Scenes{};

  TLcfScene* Scene(int id) const { return id >= 0 && id < scCount ? Scenes[id] : nullptr; }
};

}  // namespace veskan
