// A hero's change of class: flags, commands and curves of the new class, the level kept or
// restarted, skills and parameters carried over by the chosen modes.
#include <algorithm>

#include "base/Arith.h"
#include "data/ClassRecord.h"
#include "data/ItemRecord.h"
#include "data/SkillRecord.h"
#include "data/Vocabulary.h"
#include "game/DbAccess.h"
#include "game/Hero.h"
#include "game/Party.h"

namespace veskan {

void Hero::ChangeClass(int32_t classId, bool backToLevel1, bool showMessages, int parameterMode,
                       int skillMode) {
  // An unknown class changes nothing.
  if (classId > 0 && !ClassExists(classId)) return;
  const ClassRecord* job = classId > 0 ? FindClassRecord(E(), classId) : nullptr;
  const HeroRecord& hero = Record();

  // 1. What the modes carry over. Parameters are remembered before condition effects, which
  // apply the same way before and after, so matching these matches the effective values.
  const std::vector<uint16_t> oldSkills = Skills;
  const int32_t oldHp = Hp, oldSp = Sp, oldLevel = Level;
  const bool wasDead = HasCondition(kDeath);
  const std::array<int32_t, 6> oldValues = {
      MaxHp(),
      MaxSp(),
      Clamp(BaseAttack() + Modifiers[0], 1, kMaxParameter),
      Clamp(BaseDefense() + Modifiers[1], 1, kMaxParameter),
      Clamp(BaseSpirit() + Modifiers[2], 1, kMaxParameter),
      Clamp(BaseAgility() + Modifiers[3], 1, kMaxParameter),
  };

  // 2. The class and what comes with it.
  const int32_t before = ClassId();
  ClassOverride = classId;
  const bool changed = ClassId() != before;
  if (job) {
    TwoWeapons = job->TwoWeapons;
    LockEquipment = job->EquipLocked;
    AutoBattle = job->AutoBattle;
    MightyGuardFlag = job->MightyGuard;
    BattlerSetOverride = job->BattlerAnimation;
    for (size_t i = 0; i < Commands.size(); ++i) Commands[i] = job->BattleCommands.Ids[i];
  } else {
    TwoWeapons = hero.TwoWeapons;
    LockEquipment = hero.EquipLocked;
    AutoBattle = hero.AutoBattle;
    MightyGuardFlag = hero.MightyGuard;
    BattlerSetOverride = hero.BattlerAnimation;
    for (size_t i = 0; i < Commands.size(); ++i) Commands[i] = hero.BattleCommands.Ids[i];
  }
  CustomCommands = true;

  // 3. A new class takes off everything (cursed or not) and forgets every skill.
  if (changed) {
    for (int slot = 0; slot < kEquipSlots; ++slot) {
      const int32_t itemId = EquipmentAt(slot);
      if (itemId == 0) continue;
      const ItemRecord* item = ItemIn(slot);
      Equipment[static_cast<size_t>(slot)] = 0;
      if (E().Party) E().Party->GainItem(itemId, 1);
      if (item) TakeArmorConditions(*item);
    }
    Skills.clear();
    SyncCounts();
  }

  // 4. The level on the new curve.
  changingClass_ = true;
  LowerLevel(98);
  if (!backToLevel1) {
    RaiseLevel(oldLevel - 1, showMessages && skillMode > 0 && changed);
  } else if (skillMode > 0 && changed) {
    std::vector<int32_t> learned;
    for (const HeroLearningRecord& entry : LearningList())
      if (entry.Level == 1) {
        LearnSkill(entry.SkillId, LearningSite(entry.Level));
        if (KnowsSkill(entry.SkillId)) learned.push_back(entry.SkillId);
      }
    if (showMessages && !learned.empty() && E().Database.Ready()) {
      const Vocabulary& vocabulary = VocabularyOf(E());
      for (int32_t skillId : learned)
        E().Hook().PushMessage(LookupSkillRecord(E(), skillId).Name + vocabulary.Text(37));
      E().Hook().EndMessageGroup();
    }
  }
  changingClass_ = false;

  // 5. Skills.
  if (skillMode == 0) {
    Skills = oldSkills;
  } else if (skillMode == 2) {
    for (uint16_t id : oldSkills)
      if (!KnowsSkill(id)) Skills.insert(std::lower_bound(Skills.begin(), Skills.end(), id), id);
  }
  SyncCounts();

  // 6. Parameters. A bonus is set from the value it adds to, so that clamping of the current
  // value cannot skew it.
  auto unbonused = [this](int p) -> int64_t {
    int64_t v = TableValue(p);
    if (p >= bnAttack) v += int64_t{EquipmentSum(p)} + Modifiers[static_cast<size_t>(p - bnAttack)];
    return v;
  };
  auto setBonus = [this, &unbonused](int p, int64_t target) {
    Bonuses[static_cast<size_t>(p)] = 0;
    AddBonus(p, ClampToInt32(target - unbonused(p)));
  };
  if (parameterMode == 0 || parameterMode == 1) {
    for (int p = bnMaxHp; p <= bnAgility; ++p) {
      const int32_t remembered = oldValues[static_cast<size_t>(p)];
      setBonus(p, parameterMode == 0 ? remembered : remembered / 2);
    }
  } else if (parameterMode == 2) {
    Bonuses = {};
    for (int p = bnMaxHp; p <= bnAgility; ++p) {
      // The base value (without modifiers) becomes the level-1 value of the class.
      const int64_t levelOne = job ? job->Parameter(p, 1) : hero.Parameter(p, 1);
      const int64_t modifier = p >= bnAttack ? Modifiers[static_cast<size_t>(p - bnAttack)] : 0;
      setBonus(p, levelOne + modifier);
    }
  } else if (parameterMode == 3) {
    Bonuses = {};
  }
  ClampHpSp();

  // 7. HP and SP as they were, within the new maximums. A dead hero stays at 0: 1 HP under the
  // death condition would be a battler both dead and alive.
  Hp = wasDead && HasCondition(kDeath) ? 0 : Clamp(oldHp, 1, MaxHp());
  Sp = Clamp(oldSp, 0, MaxSp());
}

}  // namespace veskan
