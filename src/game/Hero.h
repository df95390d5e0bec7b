#pragma once
// Heroes at run time: one per database hero, kept for the whole game and saved with it. A hero
// is a battler with a name and title events can change, graphics, level and experience,
// parameter bonuses, learned skills, equipment, a class and its own battle commands.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/Catalog.h"
#include "data/HeroRecord.h"
#include "game/BattleProjectile.h"
#include "game/Battler.h"

namespace veskan {

class BattlerLookRecord;
class ClassRecord;
class ItemRecord;

class Hero : public Battler {
 public:
  static constexpr int kEquipSlots = 5;
  static constexpr int kCommandSlots = 7;
  // A stored name or title of this one byte means: the database hero's.
  static inline const std::string kDatabaseMarker = std::string(1, '\x01');

  enum Bonus { bnMaxHp = 0, bnMaxSp, bnAttack, bnDefense, bnSpirit, bnAgility };
  enum Slot { slWeapon = 0, slShield, slArmor, slHelmet, slAccessory };

  // ---- Names and graphics (raw game text) ----
  std::string Name() const override;
  void SetName(const std::string& raw);
  std::string Title() const;
  void SetTitle(const std::string& raw);
  std::string CharacterFile() const;
  int32_t CharacterIndex() const;
  bool CharacterTransparent() const;
  void SetCharacter(const std::string& raw, int32_t index, bool transparent);
  std::string FaceFile() const;
  int32_t FaceIndex() const;
  void SetFace(const std::string& raw, int32_t index);
  int32_t BattlerSet() const;
  void SetBattlerSet(int32_t id) { BattlerSetOverride = id; }

  // ---- Class ----
  // The effective class id: the override, or the database hero's class.
  int32_t ClassId() const;

  // ---- Level and experience ----
  int32_t ExpForLevel(int32_t level) const;
  int32_t MaxLevel() const;
  int32_t NextLevelExp() const { return ExpForLevel(Level + 1); }
  void GainExp(int32_t n, bool showMessages);
  void LoseExp(int32_t n);
  void RaiseLevel(int32_t levels, bool showMessages);
  void LowerLevel(int32_t levels);

  // ---- Parameters ----
  int32_t MaxHp() const override;
  int32_t MaxSp() const override;
  int32_t BaseAttack() const override;
  int32_t BaseDefense() const override;
  int32_t BaseSpirit() const override;
  int32_t BaseAgility() const override;
  int32_t HandAgility() const override;
  // The attack of the hero's own strike: armour and the attacking hand's weapon only.
  int32_t HandAttack() const;
  // The weapon in the attacking hand, or null.
  const ItemRecord* AttackingWeapon() const;
  void AddBonus(int parameter, int32_t n);
  int32_t TableValue(int parameter) const;  // the curve's value at the current level

  int32_t AttributeRank(int32_t attributeId) const override;
  int32_t ConditionRank(int32_t conditionId) const override;
  bool WeaponHasAttribute(int32_t attributeId) const override;
  int32_t WeaponConditionChance(int32_t conditionId) const override;
  int32_t ConditionGuard(int32_t conditionId) const override;
  double CriticalChance() const override;
  int32_t HitRate() const override;
  bool MightyGuard() const override { return MightyGuardFlag; }
  bool Preemptive() const override;
  bool DoubleAttack() const override;
  bool AttackAll() const override;
  bool IgnoreEvasion() const override;
  bool PreventCritical() const override;
  bool RaiseEvasion() const override;
  bool HalfSpCost() const override;
  bool NoTerrainDamage() const override;
  int32_t WeaponSpCost() const override;
  bool SameSide(const Battler& other) const override { return other.IsHero(); }
  bool IsHero() const override { return true; }
  bool IsMonster() const override { return false; }
  bool MayUseItem(int32_t itemId) const override;
  // Per class when the database says so, else per hero.
  bool ItemUsable(const ItemRecord& item) const;

  // ---- Skills ----
  // A skill the database lacks is not learned: one warning naming `where` ("hero N" if empty).
  void LearnSkill(int32_t skillId, std::string_view where = {});
  void ForgetSkill(int32_t skillId);
  bool KnowsSkill(int32_t skillId) const;
  int32_t SkillAt(int position) const;
  int SkillCount() const { return static_cast<int>(Skills.size()); }

  // ---- Equipment ----
  int32_t EquipmentAt(int slot) const {
    return slot >= 0 && slot < kEquipSlots ? Equipment[static_cast<size_t>(slot)] : 0;
  }
  bool CanEquip(int slot, int32_t itemId) const;
  void Equip(int slot, int32_t itemId);
  void Unequip(int slot) { Equip(slot, 0); }
  void SetEquipmentDirect(int slot, int32_t itemId);
  int EquippableCount(int slot) const;
  int32_t EquippableAt(int slot, int n) const;
  // Inventory items with their counts, plus one of each equipped item that invokes a skill.
  std::vector<std::pair<int32_t, int32_t>> BattleItemList() const;

  // ---- Battle commands ----
  int32_t CommandAt(int index) const;
  void EditCommands(int32_t commandId, bool add);

  // ---- Class change ----
  void ChangeClass(int32_t classId, bool backToLevel1, bool showMessages, int parameterMode, int skillMode);

  // ---- Conditions on the map and recovery ----
  void StepConditionEffects();
  void FullRecovery() override;

  // ---- Battle presentation ----
  // The pose index of the battler animation set for the current pose state.
  int32_t PoseIndex() const;
  // The frame (0..2) of the current pose's strip after `ticks` of the pose; `speed` is the
  // battler set's speed, used by strikes.
  int32_t PoseFrame(int32_t ticks, int32_t speed) const;
  // One frame of the pose clock: ticks advance by 2.
  void AdvancePoseTicks() { AnimationFrame += 2; }
  // A requested row change takes effect: 24 pixels toward the monsters for the front row,
  // away for the back row; `flipped` for mirrored heroes and formations 2 and 4.
  void ApplyRowChange(bool flipped);
  void RefreshPose() override;
  // A pose state from its first frame.
  void SetPose(uint8_t state) {
    PoseState = state;
    AnimationFrame = 0;
  }
  // The damage pose; the pose before it comes back when it ends.
  void ShowDamagePose();
  // One frame of a hero's battle presentation after its ticks advanced: row changes, the ends
  // of timed poses and the steps forward and back of a strike.
  void UpdateBattlePose(bool flipped);
  // The battler animation data of the weapon in the attacking hand for this hero; null without.
  const BattlerLookRecord* StrikeAnimationData() const;
  // The height of a jumping step after `ticks` of its 25.
  int32_t JumpLift(int32_t ticks) const;
  void ChooseAction() override;

  void Reset() override;
  void BindChunk(uint32_t id, CatalogVarData& d, bool reading) override;
  void ReadFromStream(CatalogReader& in) override;
  void WriteToStream(CatalogWriter& out) const override;

  const HeroRecord& Record() const;

  // ---- Saved fields ----
  std::string NameRaw = kDatabaseMarker, TitleRaw = kDatabaseMarker;
  std::string CharacterFileRaw;
  int32_t CharacterIndexField = 0, CharacterFlags = 0;
  std::string FaceFileRaw;
  int32_t FaceIndexField = 0;
  int32_t Level = 1;
  int32_t Experience = 0;
  std::array<int32_t, 6> Bonuses{};     // max HP, max SP, attack, defense, spirit, agility
  mutable int32_t SkillCountField = 0;  // kept equal to the list when written
  std::vector<uint16_t> Skills;         // ascending
  std::array<uint16_t, kEquipSlots> Equipment{};
  std::array<int32_t, kCommandSlots> Commands{-1, -1, -1, -1, -1, -1, -1};
  mutable int32_t ConditionCountField = 0;
  bool CustomCommands = false;
  bool TwoWeapons = false, LockEquipment = false, AutoBattle = false, MightyGuardFlag = false;
  int32_t BattlerSetOverride = 0;

  // ---- Battle state (not saved) ----
  int32_t ComboCommand = 0;
  int32_t StrikeMultiplier = 1;
  int32_t LastCommand = 0;
  int32_t AttackingHand = 0;      // 0 right (slot 0), 1 left (slot 1)
  int32_t StrikeMovement = 0;     // how the current action moves: 0 not, 1 step, 2 jump, 3 to the target
  bool StrikeAfterImage = false;  // the moving hero leaves after-images
  ProjectileFlight Flight;        // a ranged strike's projectile
  bool AutoThisBattle = false;

 protected:
  bool ConditionHeldByEquipment(int32_t conditionId) const override;

 private:
  // While a stored hero is read: which of the flag chunks 92..95 the save held.
  bool readingStored_ = false;
  uint8_t flagChunksRead_ = 0;
  const ClassRecord* RuntimeClass() const;  // the class assigned at run time, if any
  const HeroLearningCatalog& LearningList() const;
  std::string LearningSite(int32_t level) const;  // where a learned skill comes from, for warnings
  // False after the warning that the hero keeps their class.
  bool ClassExists(int32_t classId) const;
  const ItemRecord* ItemIn(int slot) const;  // nullptr for an empty slot or an unknown item
  int32_t EquipmentSum(int parameter) const;
  int32_t HandValue(int parameter, int32_t modifier) const;
  bool AnyArmor(size_t special) const;
  bool AnyWeapon(size_t special) const;
  void GiveArmorConditions(const ItemRecord& item);
  void TakeArmorConditions(const ItemRecord& item);
  void EmptyOtherHandIfTwoHanded(int slot, bool throughInventory);
  bool ConditionPersists(int32_t conditionId) const;
  int32_t ExpConstants(int which) const;
  void SyncCounts() const;

  bool changingClass_ = false;
};

// The catalog of heroes: one per database hero, ids 1..N, each wired to the environment.
class Heroes : public Catalog<Hero> {
 public:
  explicit Heroes(const BattleEnv* env = nullptr) : Catalog(kMissingHero), env_(env) {}
  void AttachEnv(const BattleEnv* env);
  std::unique_ptr<CatalogItem> CreateWithId(int32_t id) const override;

  // New game: one freshly reset hero per database hero.
  void Reset();
  // After a save was read: heroes the save lacks are created fresh.
  void Loaded();

  // The battle animation player for animations shown on heroes.
  struct AnimationPlayer {
    int32_t AnimationId = 0;
    int32_t Target = 0;  // party slot, -1 all heroes, -2 the screen
    int32_t Frame = 0;
    bool Playing = false;
  } Animation;

 private:
  const BattleEnv* env_;
};

}  // namespace veskan
