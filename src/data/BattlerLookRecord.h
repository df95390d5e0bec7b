#pragma once
// How one battler animation set shows a weapon, item or skill (one entry per hero id).
#include <cstdint>

#include "data/Catalog.h"

namespace veskan {

class BattlerLookRecord : public CatalogItem {
 public:
  int32_t Unused2 = 0;
  int32_t Kind = 0;             // 0 weapon animation, 1 battle animation
  int32_t WeaponAnimation = 0;  // index in the hero's set; negative: none
  int32_t Movement = 0;         // 0 none, 1 step, 2 jump, 3 move to the target
  int32_t AfterImage = 0;
  int32_t Repeat = 0;
  bool Ranged = false;
  int32_t RangedAnimation = 0;
  int32_t RangedSpeed = 0;  // 0, 1, 2: 40, 80, 120 frames
  int32_t BattleAnimation = 1;
  int32_t Pose = 3;

  void Reset() override { *this = Fresh(Id); }
  void BindChunk(uint32_t id, CatalogVarData& d, bool) override {
    switch (id) {
      case 2:
        d.Integer("unused_2", Unused2, 0);
        break;
      case 3:
        d.Integer("kind", Kind, 0);
        break;
      case 4:
        d.Integer("weapon_animation", WeaponAnimation, 0);
        break;
      case 5:
        d.Integer("movement", Movement, 0);
        break;
      case 6:
        d.Integer("after_image", AfterImage, 0);
        break;
      case 7:
        d.Integer("repeat", Repeat, 0);
        break;
      case 8:
        d.Boolean("ranged", Ranged, false);
        break;
      case 9:
        d.Integer("ranged_animation", RangedAnimation, 0);
        break;
      case 12:
        d.Integer("ranged_speed", RangedSpeed, 0);
        break;
      case 13:
        d.Integer("battle_animation", BattleAnimation, 1);
        break;
      case 14:
        d.Integer("pose", Pose, 3);
        break;
    }
  }

 private:
  static BattlerLookRecord Fresh(int32_t id) {
    BattlerLookRecord r;
    r.Id = id;
    return r;
  }
};

class BattlerLookCatalog : public Catalog<BattlerLookRecord> {
 public:
  BattlerLookCatalog() : Catalog(kMissingAnimation) {}
};

}  // namespace veskan
