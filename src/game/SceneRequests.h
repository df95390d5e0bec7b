#pragma once
// What one scene or event command asks of a scene above it in the layers. The asking side sees
// only these requests and the small interfaces that take them; the scene that serves a request
// implements its interface, and the asker reaches it through the scene table of the game context.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace veskan {

// What the caller of a battle asks for.
struct BattleRequest {
  int32_t TroopId = 0;
  std::string Backdrop;        // picture of the "Backdrop" folder (raw game text)
  int32_t TerrainId = 0;       // 0: none
  int32_t PlacementStyle = 0;  // 0 terrain or map background, 1 and 2 a chosen backdrop
  int32_t SpecialKind = 0;     // 0 normal, 1 first strike, 2 back attack, 3 and 4 surround
  bool EscapeAllowed = true;
  bool DefeatContinues = false;  // the calling event has a branch for defeat
  bool FirstStrike = false;
  bool StartedByEvent = false;
  // Receives the outcome code for the calling event; empty when nobody asks.
  std::function<void(int32_t)> ResultCell;
};

enum BattleOutcome : int32_t { boVictory = 0, boEscape = 1, boDefeat = 2, boAborted = 3 };

// Implemented by the battle scene: the field and the event commands start battles through it.
class BattleStarter {
 public:
  virtual ~BattleStarter() = default;
  virtual void Request(const BattleRequest& request) = 0;
};

enum ShopKind : int32_t { skBuyAndSell = 0, skBuyOnly = 1, skSellOnly = 2 };

// What the shop command gives the shop.
struct ShopRequest {
  int32_t ShopKind = skBuyAndSell;
  int32_t MessageSet = 0;  // a set the vocabulary lacks speaks with set 0
  std::vector<int32_t> Goods;
  // The event's branch result: 1 when nothing was bought or sold, 0 otherwise; may be none.
  uint8_t* ResultCell = nullptr;
  // Receives the same result, for a caller whose cell may be gone by then (checked by it).
  std::function<void(uint8_t)> ResultSink;
};

// Implemented by the shop scene. Open fills in the next visit; the caller then switches to it.
class ShopStarter {
 public:
  virtual ~ShopStarter() = default;
  virtual void Open(const ShopRequest& request) = 0;
};

// What the name command gives name entry.
struct NameRequest {
  int32_t HeroId = 0;
  int32_t CharPage = 0;  // 0 letters, 1 symbols
  bool StartWithName = false;
};

// Implemented by the name entry scene. Open fills in the next visit; the caller then switches.
class NameEntryStarter {
 public:
  virtual ~NameEntryStarter() = default;
  virtual void Open(const NameRequest& request) = 0;
};

// How the save screen opens: to save or to load, and where saving or cancelling goes back to.
struct SaveScreenRequest {
  bool SaveMode = true;
  bool ReturnToMenu = false;  // the main menu's save command; otherwise the map goes on
};

// Implemented by the save screen. Open sets its mode; the caller then switches to it.
class SaveScreenStarter {
 public:
  virtual ~SaveScreenStarter() = default;
  virtual void Open(const SaveScreenRequest& request) = 0;
};

}  // namespace veskan
