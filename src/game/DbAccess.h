#pragma once
// The database tables battlers read, reached from the environment. Lookups raise the tables'
// fixed messages; Find* answer nullptr for an id that names no record.
#include <cstdint>

#include "game/BattleEnv.h"

namespace veskan {

class HeroRecord;
class ClassRecord;
class SkillRecord;
class ItemRecord;
class ConditionRecord;
class AttributeRecord;
class SystemRecord;
class Vocabulary;
class Database;
class MonsterRecord;
class TroopRecord;

// The tables of a loaded database, for the environment.
BattleTables BattleTablesOf(const Database& database);

int64_t HeroCount(const BattleEnv& env);
int64_t ConditionCount(const BattleEnv& env);
int64_t BattleCommandCount(const BattleEnv& env);
int32_t BattleCommandType(const BattleEnv& env, int32_t commandId);  // -1 when missing

const HeroRecord& LookupHeroRecord(const BattleEnv& env, int32_t id);
const ClassRecord& LookupClassRecord(const BattleEnv& env, int32_t id);
const ClassRecord* FindClassRecord(const BattleEnv& env, int32_t id);
const MonsterRecord& LookupMonsterRecord(const BattleEnv& env, int32_t id);
const MonsterRecord* FindMonsterRecord(const BattleEnv& env, int32_t id);
const TroopRecord& LookupTroopRecord(const BattleEnv& env, int32_t id);
const TroopRecord* FindTroopRecord(const BattleEnv& env, int32_t id);
const SkillRecord& LookupSkillRecord(const BattleEnv& env, int32_t id);
const SkillRecord* FindSkillRecord(const BattleEnv& env, int32_t id);
const ItemRecord& LookupItemRecord(const BattleEnv& env, int32_t id);
const ItemRecord* FindItemRecord(const BattleEnv& env, int32_t id);
const ConditionRecord& LookupConditionRecord(const BattleEnv& env, int32_t id);
const ConditionRecord* FindConditionRecord(const BattleEnv& env, int32_t id);
const AttributeRecord* FindAttributeRecord(const BattleEnv& env, int32_t id);
const SystemRecord& SystemOf(const BattleEnv& env);
const Vocabulary& VocabularyOf(const BattleEnv& env);

}  // namespace veskan
