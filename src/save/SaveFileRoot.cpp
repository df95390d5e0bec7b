#include "save/SaveFileRoot.h"

#include "audio/LGD_System.h"
#include "battle/LGD_PartyInfo.h"
#include "battle/LGD_Player.h"
#include "data/TextForm.h"
#include "map/FieldWorld.h"
#include "map/LGD_CmnEvent.h"
#include "map/LGD_Map.h"
#include "map/LGD_Party.h"
#include "map/LGD_Ship.h"
#include "script/LGD_Scripter.h"
#include "shell/Errors.h"

namespace veskan {
namespace {

// Characters that give their events an interpreter record to read into.
class TStandaloneCharacters : public TFieldCharacters {
 public:
  TStandaloneCharacters(TLcfgMap& map, TRandom& random, GameContext& game) : TFieldCharacters(map, random), game_(game) {}
  GameContext* Game() const override { return &game_; }

 private:
  GameContext& game_;
};

// A vehicle as stored: without the database there is no graphic to refresh its sprite from.
class TStoredShip : public TLcfgShip {
 public:
  using TLcfgShip::TLcfgShip;
  void ReadFromStream(TCatalogReader& in) override { TLcfgCharacter::ReadFromStream(in); }
};

}  // namespace

TSaveFileRoot::TSaveFileRoot()
    : System(std::make_unique<TLcfgSystem>()),
      World(std::make_unique<TFieldWorld>("", TFieldData{}, nullptr)),
      Heroes(std::make_unique<TLcfgPlayer>()),
      Party(std::make_unique<TLcfgPartyInfo>()),
      Interpreter(std::make_unique<TLcfgScripter>(Game)),
      CommonEvents(std::make_unique<TLcfgCommonEvent>(Game)) {
  World->UseCharacters(std::make_unique<TStandaloneCharacters>(*World->Map, World->Random(), Game));
  TFieldCharacters& c = *World->Characters;
  for (int32_t type = TLcfgShip::kBoat; type <= TLcfgShip::kAirship; ++type)
    c.Vehicles[static_cast<size_t>(type - 1)] = std::make_unique<TStoredShip>(c, type);
}

TSaveFileRoot::~TSaveFileRoot() = default;

void TSaveFileRoot::BindChunk(uint32_t id, TCatalogVarData& d, bool) {
  TFieldCharacters& c = *World->Characters;
  switch (id) {
    case 100: d.Record("header", Header); break;
    case 101: d.Record("system", *System); break;
    case 104: d.Record("party_character", *c.Party); break;
    case 105: d.Record("boat", *c.Vehicles[0]); break;
    case 106: d.Record("ship", *c.Vehicles[1]); break;
    case 107: d.Record("airship", *c.Vehicles[2]); break;
    case 108: d.List("heroes", *Heroes); break;
    case 109: d.Record("party", *Party); break;
    case 111: d.Record("map", *World->Map); break;
    case 113: d.Record("interpreter", *Interpreter); break;
    case 114: d.List("common_events", *CommonEvents); break;
  }
}

void TSaveFileRoot::ReadFile(std::string_view bytes, const std::string& fileName) {
  TCatalogReader in(bytes, fileName);
  std::string header;
  try {
    header = in.ReadPackedString();
  } catch (const EReadError&) {
  }
  if (header != kSaveFileHeader) throw EReadError(fileName + ": not a save file (" + kBadHeader + ")");
  ReadChunks(in, true);
}

std::string TSaveFileRoot::WriteFile() const {
  TCatalogWriter out;
  out.WritePackedString(kSaveFileHeader);
  WriteChunks(out, false);
  return std::move(out.Bytes());
}

void RegisterSaveFileKind() {
  RegisterDataFileKind({
      "save",
      kSaveFileHeader,
      ".lsd",
      [] { return std::make_unique<TSaveFileRoot>(); },
      [](TCatalogBaseItem& root, std::string_view bytes, const std::string& fileName) {
        static_cast<TSaveFileRoot&>(root).ReadFile(bytes, fileName);
      },
      [](const TCatalogBaseItem& root) { return static_cast<const TSaveFileRoot&>(root).WriteFile(); },
      {},
  });
}

}  // namespace veskan
