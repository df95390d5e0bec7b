#pragma once
// What the party and the heroes ask of the running game: the map's event pages are answered
// here; every other question goes on to the hooks of the subsystem that answers it.
#include <string>

#include "game/BattleEnv.h"

namespace veskan {

struct GameContext;

class GameHooks : public IPartyHooks {
 public:
  GameHooks(GameContext& context, IPartyHooks& next) : context_(context), next_(next) {}
  void RefreshMapEventPages() override;

  void PushMessage(const std::string& raw) override { next_.PushMessage(raw); }
  void EndMessageGroup() override { next_.EndMessageGroup(); }
  void FlashScreen(int r, int g, int b, int strength, int frames) override { next_.FlashScreen(r, g, b, strength, frames); }
  void RefreshPartySprite() override { next_.RefreshPartySprite(); }
  // Answered from the teleport targets, the system's permissions and the party's vehicle.
  bool TeleportPossible() override;
  bool EscapePossible() override;
  // From the game's or the package's "FaceSet" folder; a missing or unreadable file is one warning.
  bool LoadFaceSet(const std::string& rawFile, DecodedImage& image) override;
  int32_t SkillValue(const Battler& a, const Battler& b, int32_t skillId) override {
    return next_.SkillValue(a, b, skillId);
  }
  int32_t PhysicalDamage(const Battler& a, const Battler& b) override { return next_.PhysicalDamage(a, b); }

 private:
  GameContext& context_;
  IPartyHooks& next_;
};

}  // namespace veskan
