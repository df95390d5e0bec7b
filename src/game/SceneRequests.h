#pragma once
// What one scene or event command asks of a scene above it in the layers. The asking side sees
// only these requests and the small interfaces that take them; the scene that serves a request
// implements its interface, and the asker reaches it through the scene table of the game context.
#include <cstdint>
#include <functional>
#include <string>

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

}  // namespace veskan
