#pragma once
// The party's place on the map and its walk: one tile at a time in the held direction, where
// the map lets it pass, with the view following.
#include <cstdint>

#include "map/MapCharacter.h"

namespace veskan {

class TLcfgMap;
class TMultiInput;

class TFieldParty : public TMapCharacter {
 public:
  enum : int { kUp = 0, kRight = 1, kDown = 2, kLeft = 3 };
  // Map units per frame: a tile in 16 frames.
  static constexpr int32_t kStepUnits = 16;

  TFieldParty(TLcfgMap& map, const TMultiInput* input) : map_(map), input_(input) {}

  void Reset();
  // Places the party; another map id loads that map.
  void MoveTo(int32_t mapId, int32_t x, int32_t y);
  void Update() override;
  void Draw(TVireonBoard&) override {}
  void SetDirection(int direction) { Direction = direction & 3; }
  void StandStill() { progress_ = 0; }
  bool IsMoving() const { return progress_ > 0; }

  int32_t MapX() const override { return X; }
  int32_t MapY() const override { return Y; }
  int ScreenX() const override;
  int ScreenY() const override;
  bool IsParty() const override { return true; }

  int32_t MapId = 0;
  int32_t X = 0;
  int32_t Y = 0;
  int Direction = kDown;
  int32_t PanX = 2304;
  int32_t PanY = 1792;
  // Walking off the map edge into nothing is refused; tests and the debug scene may walk freely.
  bool Through = false;

 private:
  void BeginStep(int direction);
  void ContinueStep();
  void FollowWithView(int direction, int32_t n);
  int64_t RealX() const;
  int64_t RealY() const;

  TLcfgMap& map_;
  const TMultiInput* input_;
  int32_t progress_ = 0;  // map units still to go in the current step
};

}  // namespace veskan
