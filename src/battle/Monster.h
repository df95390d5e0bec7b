#pragma once
// The monsters of the running battle: battlers whose values are their database record's, the
// troop they are set up from, their choice of action, transformation and rewards.
#include <cstdint>
#include <functional>
#include <vector>

#include "game/Battler.h"

namespace veskan {

class MonsterRecord;
class MonsterActionRecord;

class Monster : public Battler {
 public:
  // Frames of the effects a monster shows.
  static constexpr int32_t kBlinkFrames = 20;
  static constexpr int32_t kCollapseFrames = 36;
  static constexpr int32_t kBurstFrames = 20;

  const MonsterRecord& Record() const;

  std::string Name() const override;
  int32_t MaxHp() const override;
  int32_t MaxSp() const override;
  int32_t BaseAttack() const override;
  int32_t BaseDefense() const override;
  int32_t BaseSpirit() const override;
  int32_t BaseAgility() const override;
  int32_t HandAgility() const override { return BaseAgility(); }
  int32_t AttributeRank(int32_t attributeId) const override;
  int32_t ConditionRank(int32_t conditionId) const override;
  double CriticalChance() const override;
  int32_t HitRate() const override;
  bool SameSide(const Battler& other) const override { return other.IsMonster(); }
  bool IsHero() const override { return false; }
  bool IsMonster() const override { return true; }
  void ChooseAction() override;

  void Reset() override;
  // A fresh battler of this monster with full HP and SP.
  void SetupMonster(int32_t monsterId);
  // Becomes another monster; HP is cut to the new maximum, SP raised to it. A monster the
  // database lacks leaves it as it is (warned).
  void Transform(int32_t monsterId);
  int32_t Experience() const;
  int32_t Gold() const;
  int32_t DropItem() const;
  int32_t DropChance() const;
  bool Flying() const;
  bool SemiTransparent() const;
  // The weight of each of the record's actions for a choice now, in list order.
  std::vector<int32_t> ActionWeights() const;
  // One frame of the timers and the flying bob.
  void UpdateFrame();

  int32_t MonsterId = 0;
  // Where the monster comes from, for the warnings about what its data refers to.
  int32_t TroopId = 0, TroopMember = 0;
  int32_t BlinkTimer = 0;
  int32_t CollapseTimer = 0;
  int32_t BurstTimer = 0;
  int32_t BobPhase = 0;
  // The graphic's size, set when the battle scene loads it; placement centres on it.
  int32_t PictureWidth = 0;
  int32_t PictureHeight = 0;

 private:
  bool ConditionHolds(const MonsterActionRecord& action) const;
  void FillAction(const MonsterActionRecord& action);
  // Whether the action uses a skill the database lacks, which the monster then uses as a
  // normal attack (warned once).
  bool SkillIsMissing(const MonsterActionRecord& action) const;
  int32_t RandomLivingHero() const;
};

// Where an automatically placed monster stands: slot k of `count`, with its picture's half sizes.
using MonsterPlacement =
    std::function<void(int32_t k, int32_t count, const Monster& m, int32_t& x, int32_t& y)>;

class Troop : public Catalog<Monster> {
 public:
  explicit Troop(const BattleEnv* env = nullptr) : Catalog(kMissingMonster), env_(env) {}
  void AttachEnv(const BattleEnv* env) { env_ = env; }
  std::unique_ptr<CatalogItem> CreateWithId(int32_t id) const override;

  // Builds the troop. `kind` is the special battle kind, corrected as the troop allows; the
  // loader, when given, loads each monster's graphic (and sets its picture size) before it is
  // placed; automatic placement asks `place`.
  void SetupTroop(int32_t troopId, int32_t& kind, bool firstStrike, bool autoHeroPlacement,
                  const std::function<void(Monster&)>& loadGraphic, const MonsterPlacement& place);
  // Mirrors each monster toward the heroes (after the opening message).
  void UpdateFacing(int32_t kind, const std::vector<int32_t>& presentHeroXs);
  int32_t AverageAgility() const;
  int32_t AliveCount() const;
  void ResetTurns();
  // The monsters by slot, for the battle environment's troop list.
  std::vector<Battler*> Members() const;

  int32_t TroopId = 0;

 private:
  const BattleEnv* env_;
};

}  // namespace veskan
