#pragma once
// The database file: every table of the game that does not depend on a map.
#include <string>
#include <string_view>

#include "data/Catalog.h"
#include "data/DataFile.h"
#include "data/LD_Animation.h"
#include "data/LD_Attrib.h"
#include "data/LD_Battle.h"
#include "data/LD_BattleMyCharacter.h"
#include "data/LD_ChipSet.h"
#include "data/LD_Event.h"
#include "data/LD_Ground.h"
#include "data/LD_Item.h"
#include "data/LD_Job.h"
#include "data/LD_MonGroup.h"
#include "data/LD_Monster.h"
#include "data/LD_Player.h"
#include "data/LD_Skill.h"
#include "data/LD_Status.h"
#include "data/LD_Switch.h"
#include "data/LD_System.h"
#include "data/LD_Variable.h"
#include "data/LD_Vocabulary.h"

namespace veskan {

inline constexpr const char* kDatabaseFileName = "VESKAN.ldb";
inline constexpr const char* kDatabaseHeader = "QHXNGFMGHFU";

class TLcfDatabaseFile : public TCatalogBaseItem {
 public:
  TLcfPlayer Heroes;
  TLcfJob Classes;
  TLcfSkill Skills;
  TLcfItem Items;
  TLcfMonster Monsters;
  TLcfMonGroup Troops;
  TLcfGround Terrain;
  TLcfAttrib Attributes;
  TLcfStatus Conditions;
  TLcfAnimation Animations;
  TLcfChipSet Tilesets;
  TLcfVocabulary Vocabulary;
  TLcfSystem System;
  TLcfSwitch Switches;
  TLcfVariable Variables;
  TLcfCommonEvent CommonEvents;
  TLcfAnimation2 BattlerAnimations;
  TLcfBattle Battle;
  // Size and modification time of the last file read; zero after a reset.
  TFileStamp DatabaseCache;
  // False when the last file read numbered its outer chunks with overlong numbers: everything
  // inside is kept, but the outer ids and lengths are written in their usual form.
  bool OuterFormKept = true;

  TLcfDatabaseFile();
  // Every table to its single default entry, and the cache zeroed.
  void ResetAll();
  void Reset() override;  // the tables only
  void BindChunk(uint32_t id, TCatalogVarData& d, bool reading) override;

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
