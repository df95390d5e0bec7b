#pragma once
// A save file read without its game: every block's object standing alone, for the tools' text
// form (dump and build give back the file's bytes) and the fuzz target.
#include <memory>
#include <string>
#include <string_view>

#include "data/Catalog.h"
#include "game/GameContext.h"
#include "save/SaveFile.h"

namespace veskan {

class SystemState;
class Heroes;
class Party;
class MainInterpreter;
class ParallelProcesses;
class CommonEvents;
struct FieldWorld;
class FieldCharacters;

class SaveFileRoot : public CatalogBaseItem {
 public:
  SaveFileRoot();
  ~SaveFileRoot() override;

  void BindChunk(uint32_t id, CatalogVarData& d, bool reading) override;
  // The whole file, every block first reset (a root may read many files); ReadError naming
  // `fileName` on any fault.
  void ReadFile(std::string_view bytes, const std::string& fileName);
  std::string WriteFile() const;

  // Blocks whose objects are not part of this program yet stay as bytes (screen effects,
  // pictures, teleport targets, panorama).
  GameContext Game;
  std::unique_ptr<ParallelProcesses> Processes;  // the events' processes, for their saved state
  SaveHeader Header;
  std::unique_ptr<SystemState> System;
  std::unique_ptr<FieldWorld> World;
  std::unique_ptr<veskan::Heroes> Heroes;
  std::unique_ptr<veskan::Party> Party;
  std::unique_ptr<MainInterpreter> Interpreter;
  std::unique_ptr<veskan::CommonEvents> CommonEvents;

 private:
  void ResetBlocks();
};

// The party's character and the vehicles back to a new game's, whatever a read left in them.
void ResetSavedCharacters(FieldCharacters& characters);

// Makes "save" a kind of data file for dump and build.
void RegisterSaveFileKind();

}  // namespace veskan
