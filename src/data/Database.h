#pragma once
// The database file: every table of the game that does not depend on a map.
#include <string>
#include <string_view>

#include "base/DataFile.h"
#include "data/AnimationRecord.h"
#include "data/AttributeRecord.h"
#include "data/BattleSettings.h"
#include "data/BattlerAnimationRecord.h"
#include "data/Catalog.h"
#include "data/ChipSetRecord.h"
#include "data/ClassRecord.h"
#include "data/ConditionRecord.h"
#include "data/EventRecord.h"
#include "data/HeroRecord.h"
#include "data/ItemRecord.h"
#include "data/MonsterRecord.h"
#include "data/SkillRecord.h"
#include "data/SwitchRecord.h"
#include "data/SystemRecord.h"
#include "data/TerrainRecord.h"
#include "data/TroopRecord.h"
#include "data/VariableRecord.h"
#include "data/Vocabulary.h"

namespace veskan {

inline constexpr const char* kDatabaseFileName = "VESKAN.ldb";
inline constexpr const char* kDatabaseHeader = "QHXNGFMGHFU";

class Database : public CatalogBaseItem {
 public:
  HeroCatalog Heroes;
  ClassCatalog Classes;
  SkillCatalog Skills;
  ItemCatalog Items;
  MonsterCatalog Monsters;
  TroopCatalog Troops;
  TerrainCatalog Terrain;
  AttributeCatalog Attributes;
  ConditionCatalog Conditions;
  AnimationCatalog Animations;
  ChipSetCatalog Tilesets;
  veskan::Vocabulary Vocabulary;
  SystemRecord System;
  SwitchCatalog Switches;
  VariableCatalog Variables;
  CommonEventCatalog CommonEvents;
  BattlerAnimationCatalog BattlerAnimations;
  BattleSettings Battle;
  // Size and modification time of the last file read; zero after a reset.
  FileStamp DatabaseCache;
  // False when the last file read numbered its outer chunks with overlong numbers: everything
  // inside is kept, but the outer ids and lengths are written in their usual form.
  bool OuterFormKept = true;

  Database();
  // Every table to its single default entry, and the cache zeroed.
  void ResetAll();
  void Reset() override;  // the tables only
  void BindChunk(uint32_t id, CatalogVarData& d, bool reading) override;

  // Reads `folder` + "VESKAN.ldb".
  void Load(const std::string& gameFolder);
  // Header check, then table chunks to the end of the bytes.
  void Parse(std::string_view bytes, const std::string& fileName);
  // The file's bytes: header and table chunks.
  std::string Serialize() const;
  // The editor's save: counts the save, trims the arrays of records made in memory, writes.
  void Save(const std::string& path);
  // Trims rank and flag arrays of records made in memory (records read from a file keep their
  // bytes) to what the tables they index need.
  void PrepareForWrite();
};

}  // namespace veskan
