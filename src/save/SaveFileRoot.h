#pragma once
// A save file read without its game: every block's object standing alone, for the tools' text
// form (dump and build give back the file's bytes) and the fuzz target.
#include <memory>
#include <string>
#include <string_view>

#include "data/Catalog.h"
#include "save/SaveData.h"
#include "shell/GameContext.h"

namespace veskan {

class TLcfgSystem;
class TLcfgPlayer;
class TLcfgPartyInfo;
class TLcfgScripter;
class TLcfgCommonEvent;
struct TFieldWorld;

class TSaveFileRoot : public TCatalogBaseItem {
 public:
  TSaveFileRoot();
  ~TSaveFileRoot() override;

  void BindChunk(uint32_t id, TCatalogVarData& d, bool reading) override;
  // The whole file; EReadError naming `fileName` on any fault.
  void ReadFile(std::string_view bytes, const std::string& fileName);
  std::string WriteFile() const;

  // Blocks whose objects are not part of this program yet stay as bytes (screen effects,
  // pictures, teleport targets, panorama).
  GameContext Game;
  TLcfgSaveHeader Header;
  std::unique_ptr<TLcfgSystem> System;
  std::unique_ptr<TFieldWorld> World;
  std::unique_ptr<TLcfgPlayer> Heroes;
  std::unique_ptr<TLcfgPartyInfo> Party;
  std::unique_ptr<TLcfgScripter> Interpreter;
  std::unique_ptr<TLcfgCommonEvent> CommonEvents;
};

// Makes "save" a kind of data file for dump and build.
void RegisterSaveFileKind();

}  // namespace veskan
