#pragma once
// The database tables battlers read, reached from the environment. Lookups raise the tables'
// fixed messages; Find* answer nullptr for an id that names no record.
#include <cstdint>

#include "battle/BattleEnv.h"

namespace veskan {

class TLcfPlayerItem;
class TLcfJobItem;
class TLcfSkillItem;
class TLcfItemItem;
class TLcfStatusItem;
class TLcfAttribItem;
class TLcfSystem;
class TLcfVocabulary;
class TLcfDatabaseFile;
class TLcfMonsterItem;
class TLcfMonGroupItem;

// The tables of a loaded database, for the environment.
TBattleTables BattleTablesOf(const TLcfDatabaseFile& database);

int64_t HeroCount(const TBattleEnv& env);
int64_t ConditionCount(const TBattleEnv& env);
int64_t BattleCommandCount(const TBattleEnv& env);
int32_t BattleCommandType(const TBattleEnv& env, int32_t commandId);  // -1 when missing

const TLcfPlayerItem& LookupHeroRecord(const TBattleEnv& env, int32_t id);
const TLcfJobItem& LookupClassRecord(const TBattleEnv& env, int32_t id);
const TLcfJobItem* FindClassRecord(const TBattleEnv& env, int32_t id);
const TLcfMonsterItem& LookupMonsterRecord(const TBattleEnv& env, int32_t id);
const TLcfMonGroupItem& LookupTroopRecord(const TBattleEnv& env, int32_t id);
const TLcfSkillItem& LookupSkillRecord(const TBattleEnv& env, int32_t id);
const TLcfSkillItem* FindSkillRecord(const TBattleEnv& env, int32_t id);
const TLcfItemItem& LookupItemRecord(const TBattleEnv& env, int32_t id);
const TLcfItemItem* FindItemRecord(const TBattleEnv& env, int32_t id);
const TLcfStatusItem& LookupConditionRecord(const TBattleEnv& env, int32_t id);
const TLcfStatusItem* FindConditionRecord(const TBattleEnv& env, int32_t id);
const TLcfAttribItem* FindAttributeRecord(const TBattleEnv& env, int32_t id);
const TLcfSystem& SystemRecord(const TBattleEnv& env);
const TLcfVocabulary& Vocabulary(const TBattleEnv& env);

}  // namespace veskan
