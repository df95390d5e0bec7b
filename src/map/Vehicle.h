#pragma once
// The vehicles: the boat, the ship and the airship, each standing on its own map until the party
// boards it, then carrying the party.
#include <cstdint>
#include <string>

#include "map/Character.h"

namespace veskan {

class PartyCharacter;

class Vehicle : public Character {
 public:
  enum : int32_t { kBoat = 1, kShip = 2, kAirship = 3 };
  // Take-off and landing count down from this in steps of kAscentStep (32 frames).
  static constexpr int32_t kAscentStart = 256;
  static constexpr int32_t kAscentStep = 8;

  Vehicle(CharacterHost& host, int32_t vehicleType);

  void Reset() override;
  void BindChunk(uint32_t id, CatalogVarData& d, bool reading) override;
  void ReadFromStream(CatalogReader& in) override;

  int VehicleKind() const override { return VehicleType; }
  bool IsVisibleOnScreen() const override;
  bool CollidesWith(const Character& other, bool belowBlocks) const override;
  bool CanMove(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) override;
  void Animate() override;
  void DecideMove() override;
  void Draw(ScreenBoard& board) override;

  void FaceLeft();
  void FollowParty(const Character& party);
  std::string EffectiveGraphicName() const;
  int32_t EffectiveGraphicIndex() const;
  void ChangeGraphic(const std::string& name, int32_t index);
  // Takes the effective graphic as the sprite.
  void RefreshSprite();

  int32_t VehicleType;
  int32_t AscentCount = 0;
  int32_t DescentCount = 0;
  std::string GraphicName;
  int32_t GraphicIndex = 0;
};

}  // namespace veskan
