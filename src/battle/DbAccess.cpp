/*
 * Reaches the database through the table pointers in the battle environment, which may be null.
 * BattleTablesOf fills those pointers from a loaded database and copies no table, so the database
 * has to outlive the environments that hold them. The accessors below it differ in what they do
 * about a gap: counts answer 0, Find functions answer null, and the Lookup functions and the two
 * single-record accessors throw, so their callers can use the reference without a check.
 */
#include "battle/DbAccess.h"

#include "data/LD_Attrib.h"
#include "data/LD_Battle.h"
#include "data/LD_Database.h"
#include "data/LD_Item.h"
#include "data/LD_Job.h"
#include "data/LD_MonGroup.h"
#include "data/LD_Monster.h"
#include "data/LD_Player.h"
#include "data/LD_Skill.h"
#include "data/LD_Status.h"
#include "data/LD_System.h"
#include "data/LD_Vocabulary.h"
#include "shell/Errors.h"

namespace veskan {

namespace {
// The return type is taken from the table's own FindById, so one template serves the different
// record types. A null table gives the same answer as an unknown id.
template <class Table>
auto Find(const Table* table, int32_t id) -> decltype(table->FindById(id)) {
  return table ? table->FindById(id) : nullptr;
}
// The message is used for a null table only; an unknown id is left to the table's LookupById. The
// return type is auto&, because plain auto would copy the record.
template <class Table>
auto& Lookup(const Table* table, int32_t id, const char* message) {
  if (!table) ThrowMissingRecord(message);
  return table->LookupById(id);
}
}  // namespace

TBattleTables BattleTablesOf(const TLcfDatabaseFile& db) {
  // This list fills the members by position, so it must follow their declaration order in
  // TBattleTables. Monsters and Troops are set by name afterwards.
  TBattleTables t{&db.Heroes,     &db.Classes, &db.Skills,     &db.Items, &db.Conditions,
                  &db.Attributes, &db.System,  &db.Vocabulary, &db.Battle};
  t.Monsters = &db.Monsters;
  t.Troops = &db.Troops;
  return t;
}

int64_t HeroCount(const TBattleEnv& env) {
  return env.Database.Heroes ? static_cast<int64_t>(env.Database.Heroes->Count()) : 0;
}
int64_t ConditionCount(const TBattleEnv& env) {
  return env.Database.Conditions ? static_cast<int64_t>(env.Database.Conditions->Count()) : 0;
}
int64_t BattleCommandCount(const TBattleEnv& env) {
  return env.Database.Battle ? static_cast<int64_t>(env.Database.Battle->Commands.Count()) : 0;
}
// The -1 covers both a database without a battle table and an id that names no command; a caller
// cannot tell the two apart.
int32_t BattleCommandType(const TBattleEnv& env, int32_t commandId) {
  if (!env.Database.Battle) return -1;
  const TLcfBattleCMDItem* command = env.Database.Battle->Commands.FindById(commandId);
  return command ? command->CommandType : -1;
}

const TLcfPlayerItem& LookupHeroRecord(const TBattleEnv& env, int32_t id) {
  return Lookup(env.Database.Heroes, id, kMissingHero);
}
const TLcfJobItem& LookupClassRecord(const TBattleEnv& env, int32_t id) {
  return Lookup(env.Database.Classes, id, kMissingClass);
}
const TLcfJobItem* FindClassRecord(const TBattleEnv& env, int32_t id) {
  return Find(env.Database.Classes, id);
}
const TLcfMonsterItem& LookupMonsterRecord(const TBattleEnv& env, int32_t id) {
  return Lookup(env.Database.Monsters, id, kMissingMonster);
}
const TLcfMonGroupItem& LookupTroopRecord(const TBattleEnv& env, int32_t id) {
  return Lookup(env.Database.Troops, id, kMissingTroop);
}

const TLcfSkillItem& LookupSkillRecord(const TBattleEnv& env, int32_t id) {
  return Lookup(env.Database.Skills, id, kMissingSkill);
}
const TLcfSkillItem* FindSkillRecord(const TBattleEnv& env, int32_t id) {
  return Find(env.Database.Skills, id);
}
const TLcfItemItem& LookupItemRecord(const TBattleEnv& env, int32_t id) {
  return Lookup(env.Database.Items, id, kMissingItem);
}
const TLcfItemItem* FindItemRecord(const TBattleEnv& env, int32_t id) { return Find(env.Database.Items, id); }
const TLcfStatusItem& LookupConditionRecord(const TBattleEnv& env, int32_t id) {
  return Lookup(env.Database.Conditions, id, kMissingCondition);
}
const TLcfStatusItem* FindConditionRecord(const TBattleEnv& env, int32_t id) {
  return Find(env.Database.Conditions, id);
}
const TLcfAttribItem* FindAttributeRecord(const TBattleEnv& env, int32_t id) {
  return Find(env.Database.Attributes, id);
}

// There is one system record and no id to look up, so a null pointer is the only failure, raised
// as an EVeskanError with its own text.
const TLcfSystem& SystemRecord(const TBattleEnv& env) {
  if (!env.Database.System) throw EVeskanError("Assertion failure (DbAccess): no system record");
  return *env.Database.System;
}
const TLcfVocabulary& Vocabulary(const TBattleEnv& env) {
  if (!env.Database.Vocabulary) throw EVeskanError("Assertion failure (DbAccess): no vocabulary");
  return *env.Database.Vocabulary;
}

}  // namespace veskan
