/*
 * Fills battler animation sets with their default slots and binds their chunks. Reading a list
 * chunk replaces the default slots rather than merging into them.
 */
#include "data/BattlerAnimationRecord.h"

namespace veskan {

// Must restore every field: the pose catalog reuses its items when reading a list, so a field
// missed here would carry over from an earlier pose.
void BattlerPoseRecord::Reset() {
  Name.clear();
  FileName.clear();
  Row = 0;
  Kind = 0;
  BattleAnimation = 1;
}

void BattlerPoseRecord::BindChunk(uint32_t id, CatalogVarData& d, bool) {
  switch (id) {
    case 1:
      d.String("name", Name, true);
      break;
    case 2:
      d.String("file", FileName, true);
      break;
    case 3:
      d.Integer("row", Row, 0);
      break;
    case 4:
      d.Integer("kind", Kind, 0);
      break;
    case 5:
      d.Integer("battle_animation", BattleAnimation, 1);
      break;
  }
}

void BattlerAnimationRecord::Reset() {
  static const char* const kPoseNames[12] = {"Idle Stance",  "Right Hand",    "Left Hand",  "Skill",
                                             "Dead",         "Damage",        "Bad Status", "Defend",
                                             "Walking Left", "Walking Right", "Victory",    "Item"};
  Name.clear();
  Speed = 20;
  // Cleared first because FindOrCreate returns an existing item as it stands, with its old values.
  Poses.Clear();
  Weapons.Clear();
  Poses.Reserve(kSlots);
  Weapons.Reserve(kSlots);
  // Ids ascend from 0, so each item is simply appended. Pose 3 is named "Skill"; poses 12 to 31
  // keep an empty name.
  for (int i = 0; i < kSlots; ++i) {
    auto& pose = Poses.FindOrCreate(i);
    if (i < 12) pose.Name = kPoseNames[i];
    Weapons.FindOrCreate(i);
  }
}

void BattlerAnimationRecord::BindChunk(uint32_t id, CatalogVarData& d, bool) {
  switch (id) {
    case 1:
      d.String("name", Name, true);
      break;
    case 2:
      d.Integer("speed", Speed, 20);
      break;
    case 10:
      d.List("poses", Poses);
      break;
    case 11:
      d.List("weapons", Weapons);
      break;
  }
}

}  // namespace veskan
