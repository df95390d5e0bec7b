#pragma once
// The party's character, walked by the player: the direction and button input, events started
// by touch and by the decision key, steps toward random battles, the menu call, the view that
// follows it (panning), and boarding and leaving the vehicles.
#include <cstdint>
#include <string>

#include "map/Character.h"
#include "map/FieldCharacters.h"
#include "map/Vehicle.h"

namespace veskan {

class TerrainRecord;

class PartyCharacter : public Character {
 public:
  enum : int32_t { kNoVehicle = 0 };
  static constexpr int32_t kPanHomeX = 2304;
  static constexpr int32_t kPanHomeY = 1792;
  static int32_t PanSpeedTable(int32_t speed);

  explicit PartyCharacter(FieldCharacters& field);

  void Reset() override;
  void BindChunk(uint32_t id, CatalogVarData& d, bool reading) override;
  void ReadFromStream(CatalogReader& in) override;
  // The counters a save ties itself to, taken just before the party is written.
  void PrepareForSave(int32_t mapSaveCount, int32_t databaseSaveCount);

  bool IsParty() const override { return true; }
  bool CollidesWith(const Character& other, bool belowBlocks) const override;
  bool CanMove(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) override;
  void AdvanceMove(int32_t amount) override;
  void DecideMove() override;
  void SetSprite(const std::string& name, int32_t index) override;
  void MoveTo(int32_t mapId, int32_t x, int32_t y) override;
  void Update() override;
  void Draw(ScreenBoard& board) override;

  void StandStill();
  void RefreshSprite();
  bool CanLandAirship() const;
  bool StepAirship();
  void EncounterStep();
  void StartEncounterBattle();
  bool BoardOrLeave();
  void LeaveVehicle();
  bool TouchEventsHere(int trigger, bool byKey);
  bool TouchEventsAhead(int trigger, bool byKey);
  void PanScreen(int direction, int32_t tiles, int32_t speed);
  void ResetPan(int32_t speed);
  int32_t PanFramesLeft() const;
  // Frames until the pan reaches its target or the view meets the map's edge, whichever is
  // first: a wait for a pan toward the edge must not outlast the view's movement.
  int32_t PanFramesUntilStopped() const;
  void SetPanX(int32_t v) { PanX = PanTargetX = v; }
  void SetPanY(int32_t v) { PanY = PanTargetY = v; }
  // The vehicle ridden, or none.
  veskan::Vehicle* RiddenVehicle() const;

  bool Boarding = false;
  bool Aboard = false;
  int32_t Vehicle = kNoVehicle;
  bool Leaving = false;
  int32_t SavedSpeed = 4;
  bool MenuRequested = false;
  bool PanFollow = true;
  int32_t PanX = kPanHomeX;
  int32_t PanY = kPanHomeY;
  int32_t PanTargetX = kPanHomeX;
  int32_t PanTargetY = kPanHomeY;
  int32_t PanSpeed = 16;
  int32_t EncounterProgress = 0;
  bool EncounterPending = false;
  int32_t MapSaveCount = 0;
  int32_t DatabaseSaveCount = 0;

 private:
  bool InAirship() const { return Aboard && Vehicle == veskan::Vehicle::kAirship; }
  // The database's terrain under the party; plain land without one.
  const TerrainRecord& TerrainHere() const;
  bool StartEventsAt(int64_t x, int64_t y, int trigger, bool byKey, bool sameLayer);
  void FollowWithView(int32_t amount, bool afterJump);
  void UpdatePan();
  void WalkFromInput();

  FieldCharacters& field_;
};

}  // namespace veskan
