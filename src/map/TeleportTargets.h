#pragma once
// The places the teleport skill offers, one per map, and the single escape target the escape
// skill leads to (the item with id 0). Saved with the game.
#include <cstdint>
#include <vector>

#include "data/Catalog.h"

namespace veskan {

class FieldCharacters;

class TeleportTarget : public CatalogItem {
 public:
  int32_t MapId = 0;
  int32_t X = 0;
  int32_t Y = 0;
  bool SwitchFlag = false;
  int32_t SwitchId = 0;

  void Reset() override;
  void BindChunk(uint32_t id, CatalogVarData& d, bool reading) override;
};

class TeleportTargets : public Catalog<TeleportTarget> {
 public:
  TeleportTargets() { Reset(); }

  // Empty but for the escape target.
  void Reset();
  // The escape target; its absence is an assertion failure.
  TeleportTarget& EscapeTarget() const;
  // A second target for the same map replaces the first.
  void AddTarget(int32_t mapId, int32_t x, int32_t y, bool switchFlag, int32_t switchId);
  // Nothing when the map has no target.
  void RemoveTarget(int32_t mapId);
  // The item with this id; a missing one is an assertion failure.
  TeleportTarget& Target(int32_t id) const;
  // The teleport targets after the escape target, ascending by map id (the menu's list).
  std::vector<const TeleportTarget*> Targets() const;
  // The skill usability tests.
  bool TeleportUsable(bool teleportAllowed) const { return teleportAllowed && Count() > 1; }
  bool EscapeUsable(bool escapeAllowed) const { return escapeAllowed && EscapeTarget().MapId > 0; }

  void ReadFromStream(CatalogReader& in) override;
};

// Moves the party to a target: off its vehicle, onto the target's map (an area's parent map),
// facing down; then the target's switch on and every event choosing its page again.
void TeleportToTarget(const TeleportTarget& item, FieldCharacters& field);

}  // namespace veskan
