/*
 * Gives battler code one place to reach the database tables through the nullable pointers in
 * BattleEnv. Single records come in two forms, built on two small templates: the Lookup functions
 * throw when there is no record to return, the Find functions answer null. Counts treat an absent
 * table as an empty one, while the system record and the vocabulary have no id and are simply
 * required.
 */
#include "game/DbAccess.h"

#include "base/Errors.h"
#include "data/AttributeRecord.h"
#include "data/BattleSettings.h"
#include "data/ClassRecord.h"
#include "data/ConditionRecord.h"
#include "data/Database.h"
#include "data/HeroRecord.h"
#include "data/ItemRecord.h"
#include "data/MonsterRecord.h"
#include "data/SkillRecord.h"
#include "data/SystemRecord.h"
#include "data/TroopRecord.h"
#include "data/Vocabulary.h"

namespace veskan {

namespace {
template <class Table>
auto Find(const Table* table, int32_t id) -> decltype(table->FindById(id)) {
  // A missing table and an unknown id give the same null, so a caller cannot tell them apart from
  // the result.
  return table ? table->FindById(id) : nullptr;
}
template <class Table>
auto& Lookup(const Table* table, int32_t id, const char* message) {
  // The message serves only the case of an absent table; an unknown id is left to the table's own
  // LookupById. The next line dereferences the pointer, so ThrowMissingRecord must not return.
  if (!table) ThrowMissingRecord(message);
  return table->LookupById(id);
}
}  // namespace

BattleTables BattleTablesOf(const Database& db) {
  // These values are positional and must follow the order in which BattleTables takes them; the
  // two tables set by name afterwards do not depend on it. All are addresses inside db, so db must
  // outlive every environment that holds the result.
  BattleTables t{&db.Heroes,     &db.Classes, &db.Skills,     &db.Items, &db.Conditions,
                 &db.Attributes, &db.System,  &db.Vocabulary, &db.Battle};
  t.Monsters = &db.Monsters;
  t.Troops = &db.Troops;
  return t;
}

int64_t HeroCount(const BattleEnv& env) {
  // With no table the count is 0, so a loop over ids from 1 to the count does nothing.
  return env.Database.Heroes ? static_cast<int64_t>(env.Database.Heroes->Count()) : 0;
}
int64_t ConditionCount(const BattleEnv& env) {
  return env.Database.Conditions ? static_cast<int64_t>(env.Database.Conditions->Count()) : 0;
}
int64_t BattleCommandCount(const BattleEnv& env) {
  return env.Database.Battle ? static_cast<int64_t>(env.Database.Battle->Commands.Count()) : 0;
}
int32_t BattleCommandType(const BattleEnv& env, int32_t commandId) {
  // Absent battle settings and an unknown command id both end as -1, so callers have a single
  // failure value to test.
  if (!env.Database.Battle) return -1;
  const BattleCommandRecord* command = env.Database.Battle->Commands.FindById(commandId);
  return command ? command->CommandType : -1;
}

const HeroRecord& LookupHeroRecord(const BattleEnv& env, int32_t id) {
  return Lookup(env.Database.Heroes, id, kMissingHero);
}
const ClassRecord& LookupClassRecord(const BattleEnv& env, int32_t id) {
  return Lookup(env.Database.Classes, id, kMissingClass);
}
const ClassRecord* FindClassRecord(const BattleEnv& env, int32_t id) {
  return Find(env.Database.Classes, id);
}
const MonsterRecord& LookupMonsterRecord(const BattleEnv& env, int32_t id) {
  return Lookup(env.Database.Monsters, id, kMissingMonster);
}
const MonsterRecord* FindMonsterRecord(const BattleEnv& env, int32_t id) {
  return Find(env.Database.Monsters, id);
}
const TroopRecord& LookupTroopRecord(const BattleEnv& env, int32_t id) {
  return Lookup(env.Database.Troops, id, kMissingTroop);
}
const TroopRecord* FindTroopRecord(const BattleEnv& env, int32_t id) { return Find(env.Database.Troops, id); }

const SkillRecord& LookupSkillRecord(const BattleEnv& env, int32_t id) {
  return Lookup(env.Database.Skills, id, kMissingSkill);
}
const SkillRecord* FindSkillRecord(const BattleEnv& env, int32_t id) { return Find(env.Database.Skills, id); }
const ItemRecord& LookupItemRecord(const BattleEnv& env, int32_t id) {
  return Lookup(env.Database.Items, id, kMissingItem);
}
const ItemRecord* FindItemRecord(const BattleEnv& env, int32_t id) { return Find(env.Database.Items, id); }
const ConditionRecord& LookupConditionRecord(const BattleEnv& env, int32_t id) {
  return Lookup(env.Database.Conditions, id, kMissingCondition);
}
const ConditionRecord* FindConditionRecord(const BattleEnv& env, int32_t id) {
  return Find(env.Database.Conditions, id);
}
const AttributeRecord* FindAttributeRecord(const BattleEnv& env, int32_t id) {
  return Find(env.Database.Attributes, id);
}

const SystemRecord& SystemOf(const BattleEnv& env) {
  // There is no id to report here, so the absence of the whole record is raised as a failed
  // assertion.
  if (!env.Database.System) throw GameError("Assertion failure (DbAccess): no system record");
  return *env.Database.System;
}
const Vocabulary& VocabularyOf(const BattleEnv& env) {
  if (!env.Database.Vocabulary) throw GameError("Assertion failure (DbAccess): no vocabulary");
  return *env.Database.Vocabulary;
}

}  // namespace veskan
