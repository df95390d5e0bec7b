/*
 * Supplies terrain defaults, the chunk bindings for terrain fields, and a lookup that falls back
 * to plain land. The record's constructor calls Reset, so a newly made record already describes
 * that plain land: no damage, closed to boats and ships, open to airships. Changing a default in
 * Reset therefore also changes how tiles without a terrain record behave. The defaults passed in
 * BindChunk repeat those values and must be kept equal to them.
 */
#include "data/TerrainRecord.h"

namespace veskan {

void TerrainRecord::Reset() {
  Name.clear();
  Damage = 0;
  EncounterRate = 100;
  Backdrop.clear();
  BoatPasses = ShipPasses = false;
  AirshipPasses = AirshipLands = true;
  BushDepth = 0;
  ResetRecord(StepSound);
  SoundOnDamageOnly = false;
  BackgroundType = 0;
  FrameA.clear();
  FrameAScrollH = FrameAScrollV = false;
  FrameASpeedH = FrameASpeedV = 0;
  FrameBUsed = false;
  FrameB.clear();
  FrameBScrollH = FrameBScrollV = false;
  FrameBSpeedH = FrameBSpeedV = 0;
  // With no bits set, ChooseSpecialBattle returns 0 whatever the chances are, since it tests bit k
  // before it draws against SpecialChance[k]. With flags of 2 only the second kind is open: a draw
  // of 9 is below its chance of 10 and gives 2, while a draw of 10 gives 0.
  SpecialFlags = 0;
  SpecialChance = {15, 10, 10, 5};
  GridMode = 0;
  GridTop = 120;
  GridTilt = 392;
  GridSpread = 16000;
}

void TerrainRecord::BindChunk(uint32_t id, CatalogVarData& d, bool) {
  static const char* const kChances[4] = {"special_1_chance", "special_2_chance", "special_3_chance",
                                          "special_4_chance"};
  static const int32_t kChanceDefaults[4] = {15, 10, 10, 5};
  // The four chances have different defaults, so id - 41 picks the name, the field and the default
  // together: id 43 is "special_3_chance" with 10. The default table must match SpecialChance in
  // Reset.
  if (id >= 41 && id <= 44)
    return d.Integer(kChances[id - 41], SpecialChance[id - 41], kChanceDefaults[id - 41]);
  switch (id) {
    case 1:
      d.String("name", Name, true);
      break;
    case 2:
      d.Integer("damage", Damage, 0);
      break;
    case 3:
      d.Integer("encounter_rate", EncounterRate, 100);
      break;
    case 4:
      d.String("backdrop", Backdrop, true);
      break;
    case 5:
      d.Boolean("boat_passes", BoatPasses, false);
      break;
    case 6:
      d.Boolean("ship_passes", ShipPasses, false);
      break;
    case 7:
      d.Boolean("airship_passes", AirshipPasses, true);
      break;
    case 9:
      d.Boolean("airship_lands", AirshipLands, true);
      break;
    case 11:
      d.Block("bush_depth", BushDepth);
      break;
    case 15:
      d.Record("step_sound", StepSound);
      break;
    case 16:
      d.Boolean("sound_on_damage_only", SoundOnDamageOnly, false);
      break;
    case 17:
      d.Integer("background_type", BackgroundType, 0);
      break;
    case 21:
      d.String("frame_a", FrameA, true);
      break;
    case 22:
      d.Boolean("frame_a_scroll_h", FrameAScrollH, false);
      break;
    case 23:
      d.Boolean("frame_a_scroll_v", FrameAScrollV, false);
      break;
    case 24:
      d.Integer("frame_a_speed_h", FrameASpeedH, 0);
      break;
    case 25:
      d.Integer("frame_a_speed_v", FrameASpeedV, 0);
      break;
    case 30:
      d.Boolean("frame_b_used", FrameBUsed, false);
      break;
    case 31:
      d.String("frame_b", FrameB, true);
      break;
    case 32:
      d.Boolean("frame_b_scroll_h", FrameBScrollH, false);
      break;
    case 33:
      d.Boolean("frame_b_scroll_v", FrameBScrollV, false);
      break;
    case 34:
      d.Integer("frame_b_speed_h", FrameBSpeedH, 0);
      break;
    case 35:
      d.Integer("frame_b_speed_v", FrameBSpeedV, 0);
      break;
    case 40:
      d.Integer("special_flags", SpecialFlags, 0);
      break;
    case 45:
      d.Integer("grid_mode", GridMode, 0);
      break;
    case 46:
      d.Integer("grid_top", GridTop, 120);
      break;
    case 47:
      d.Integer("grid_tilt", GridTilt, 392);
      break;
    case 48:
      d.Integer("grid_spread", GridSpread, 16000);
      break;
  }
}

// A null catalog and an id that FindById does not find both end at the same shared record, so
// callers need no null check. That record is built on the first call and lives until the program
// ends. A reference to a found record belongs to the catalog and must not be kept longer than it.
const TerrainRecord& TerrainCatalog::FindOrPlainLand(const TerrainCatalog* terrain, int32_t id) {
  static const TerrainRecord kPlainLand;
  const TerrainRecord* t = terrain ? terrain->FindById(id) : nullptr;
  return t ? *t : kPlainLand;
}

}  // namespace veskan
