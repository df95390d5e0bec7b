/*
 * Turns the running game into a save file and back, block by block. Encode stamps the save counts,
 * fills the header and writes blocks 100 to 114 in order, with blocks of other ids put back where
 * they stood. Parse first checks the bytes without touching the game, then resets the game and
 * feeds the blocks to ReadBlock. Their order matters: block 104 loads the map and sets mapMatches_
 * and databaseMatches_, which decide whether the later map events, main interpreter and common
 * events are taken, and block 111 sets up the panorama whose image block 112 loads.
 */
#include "save/SaveFile.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "base/Errors.h"
#include "base/Log.h"
#include "data/Database.h"
#include "data/EventRecord.h"
#include "data/MapRecord.h"
#include "game/GameContext.h"
#include "game/Hero.h"
#include "game/Party.h"
#include "game/SystemState.h"
#include "graphics/Panorama.h"
#include "graphics/Picture.h"
#include "graphics/ScreenEffects.h"
#include "map/CommonEvents.h"
#include "map/FieldScene.h"
#include "map/FieldSetup.h"
#include "map/FieldWorld.h"
#include "map/GameMap.h"
#include "map/MapAnimation.h"
#include "map/MapEvents.h"
#include "map/PartyCharacter.h"
#include "map/TeleportTargets.h"
#include "map/Vehicle.h"
#include "save/SaveCheck.h"
#include "save/SaveFileRoot.h"
#include "save/SaveReferences.h"
#include "script/Interpreter.h"
#include "script/MainInterpreter.h"
#include "script/ParallelInterpreter.h"

namespace veskan {
namespace {

// Days from 1970-01-01 of a civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, so the leap day falls at the end and January and February belong
  // to the year before.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 146097 is the days in 400 years and 719468 the days from 0000-03-01 to 1970-01-01. For
  // 1899-12-30: era 4, year 299 of it, day 304 of that year, so 584388 + 109511 - 719468 = -25569.
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// The panorama's record has no chunks of its own; a later runtime's chunks in it are kept as
// read. A new game writes the bare end marker.
std::string DefaultKeptBlock(uint32_t) { return std::string(1, '\0'); }

constexpr uint32_t kKeptBlocks[] = {112};

bool IsKept(uint32_t id) {
  return std::find(std::begin(kKeptBlocks), std::end(kKeptBlocks), id) != std::end(kKeptBlocks);
}

}  // namespace

std::string SaveFileName(int slot) {
  char name[32];
  // The precision pads to two digits: slot 3 gives "Save03.lsd" and slot 12 gives "Save12.lsd".
  std::snprintf(name, sizeof name, "Save%.2d.lsd", slot);
  return name;
}

double LocalOleDateNow() {
  struct timespec ts {};
  clock_gettime(CLOCK_REALTIME, &ts);
  std::tm local{};
  localtime_r(&ts.tv_sec, &local);
  // tm_year counts from 1900 and tm_mon from 0. Day 0 of an OLE date is 1899-12-30, so noon on
  // 1970-01-01 gives 25569 days and then 0.5 from the seconds: 25569.5.
  const int64_t days = DaysFromCivil(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                                     static_cast<unsigned>(local.tm_mday)) -
                       DaysFromCivil(1899, 12, 30);
  const double seconds = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + ts.tv_nsec / 1e9;
  return static_cast<double>(days) + seconds / 86400.0;
}

// --- Header

void SaveHeader::Reset() {
  SaveTimeStamp = 0;
  LeaderName.clear();
  LeaderLevel = LeaderHp = 0;
  for (std::string& f : FaceNames) f.clear();
  FaceIndexes.fill(0);
}

void SaveHeader::BindChunk(uint32_t id, CatalogVarData& d, bool) {
  static const char* const kFaceNames[] = {"face1", "face2", "face3", "face4"};
  static const char* const kFaceIndexNames[] = {"face1_index", "face2_index", "face3_index", "face4_index"};
  switch (id) {
    case 1:
      d.Real("time_stamp", SaveTimeStamp);
      break;
    case 11:
      d.String("leader_name", LeaderName, true);
      break;
    case 12:
      d.Integer("leader_level", LeaderLevel);
      break;
    case 13:
      d.Integer("leader_hp", LeaderHp);
      break;
    // Names take the odd ids and indexes the even ones: 25 gives (25 - 21) / 2 = 2, so face3, and
    // 24 gives (24 - 22) / 2 = 1, so face2_index.
    case 21:
    case 23:
    case 25:
    case 27:
      d.String(kFaceNames[(id - 21) / 2], FaceNames[(id - 21) / 2], true);
      break;
    case 22:
    case 24:
    case 26:
    case 28:
      d.Integer(kFaceIndexNames[(id - 22) / 2], FaceIndexes[(id - 22) / 2]);
      break;
  }
}

// Starts from an empty header, so a smaller party leaves no faces of an earlier save. The leader's
// name, level and HP come from slot 0 alone; a slot with no hero stays blank.
void SaveHeader::Fill(const Party& party, double timeStamp) {
  Reset();
  ClearTrace();
  SaveTimeStamp = timeStamp;
  const int n = std::min(party.MemberCount(), kFaces);
  for (int slot = 0; slot < n; ++slot) {
    const Hero* hero = party.Member(slot);
    if (!hero) continue;
    if (slot == 0) {
      LeaderName = hero->Name();
      LeaderLevel = hero->Level;
      LeaderHp = hero->Hp;
    }
    FaceNames[static_cast<size_t>(slot)] = hero->FaceFile();
    FaceIndexes[static_cast<size_t>(slot)] = hero->FaceIndex();
  }
}

std::string SaveHeader::FaceName(int slot) const {
  return slot >= 0 && slot < kFaces ? FaceNames[static_cast<size_t>(slot)] : std::string();
}

int32_t SaveHeader::FaceIndex(int slot) const {
  return slot >= 0 && slot < kFaces ? FaceIndexes[static_cast<size_t>(slot)] : 0;
}

// --- The save data

SaveFile::SaveFile(GameContext& game) : game_(game) { Reset(); }
SaveFile::~SaveFile() = default;

void SaveFile::Reset() {
  ResetRecord(Header);
  kept_.clear();
  for (uint32_t id : kKeptBlocks) kept_[id] = DefaultKeptBlock(id);
  extra_.clear();
}

// Looks for the header alone, without the checks of Parse: it stops at the first block 100, so a
// save damaged further on still gives its header. A false result can leave the header partly
// filled, when the fault came while reading it.
bool SaveFile::ParseHeader(std::string_view bytes, const std::string& fileName, SaveHeader& header) {
  ResetRecord(header);
  try {
    CatalogReader in(bytes, fileName);
    if (in.ReadPackedString() != kSaveFileHeader) return false;
    while (!in.AtEnd()) {
      const uint32_t id = in.ReadPackedInt();
      const uint32_t length = in.ReadPackedInt();
      const uint64_t at = in.Pos();
      std::string_view payload = in.ReadBytes(length);
      if (id != 100) continue;
      CatalogReader block(payload, fileName, at);
      header.ReadFromStream(block);
      return true;
    }
  } catch (const GameError&) {
  }
  return false;
}

namespace {

// Every message of the save reader begins with the file's name.
std::string NamingFile(const std::string& fileName, const std::string& message) {
  // Searching back from position 0 tests for the prefix alone, so a message that already names the
  // file is not given the name twice.
  return message.rfind(fileName + ":", 0) == 0 ? message : fileName + ": " + message;
}

// Reads the file into a temporary root that is thrown away; only the exception counts. A GameError
// becomes a ReadError, which is what QuickSaveFile::Load catches.
void TrialRead(std::string_view bytes, const std::string& fileName) {
  try {
    SaveFileRoot().ReadFile(bytes, fileName);
  } catch (const GameError& e) {
    throw ReadError(NamingFile(fileName, e.what()));
  }
}

FieldScene& FieldOf(const GameContext& game) {
  FieldScene* field = FieldSceneOf(game);
  if (!field) throw GameError("Assertion failure (SaveData): no field scene");
  return *field;
}

}  // namespace

std::string SaveFile::EncodeBlock(uint32_t id) {
  FieldWorld& world = FieldOf(game_).World();
  FieldCharacters& chars = *world.Characters;
  CatalogWriter out;
  switch (id) {
    case 100:
      Header.WriteToStream(out);
      break;
    case 101:
      game_.System->WriteToStream(out);
      break;
    case 104:
      chars.Party->WriteToStream(out);
      break;
    case 105:
    case 106:
    case 107:
      chars.Vehicles[id - 105]->WriteToStream(out);
      break;
    case 108:
      game_.Heroes->WriteToStream(out);
      break;
    case 109:
      game_.Party->WriteToStream(out);
      break;
    case 102:
      game_.Screen->WriteToStream(out);
      break;
    case 103:
      game_.Pictures->WriteToStream(out);
      break;
    case 110:
      game_.Teleports->WriteToStream(out);
      break;
    case 111:
      world.Map->EventCatalog->LiveEvents = true;
      world.Map->WriteToStream(out);
      break;
    case 113:
      game_.Interpreter->WriteToStream(out);
      break;
    case 114:
      game_.CommonEvents->WriteToStream(out);
      break;
    default: {
      auto it = kept_.find(id);
      out.WriteBytes(it != kept_.end() ? it->second : DefaultKeptBlock(id));
      break;
    }
  }
  return std::move(out.Bytes());
}

std::string SaveFile::Encode(double timeStamp) {
  FieldWorld& world = FieldOf(game_).World();
  // Must come before block 104 is written: ReadBlock compares these two counts with the map's and
  // the database's when the save is loaded.
  world.Characters->Party->PrepareForSave(world.MapUnit->MapSaveCount, world.Database->System.SaveCount);
  Header.Fill(*game_.Party, timeStamp);
  CatalogWriter file;
  file.WritePackedString(kSaveFileHeader);
  auto writeBlock = [&](uint32_t id, std::string_view payload) {
    file.WritePackedInt(id);
    file.WritePackedInt(static_cast<uint32_t>(payload.size()));
    file.WriteBytes(payload);
  };
  // extra_ pairs a block with the fixed id it followed. One read between 104 and 105 has place 104
  // and is written again after 104; place 0 stands for before block 100.
  auto writeExtraAfter = [&](uint32_t after) {
    for (const auto& [place, block] : extra_)
      if (place == after) writeBlock(block.first, block.second);
  };
  writeExtraAfter(0);
  for (uint32_t id = kFirstSaveBlock; id <= kLastSaveBlock; ++id) {
    writeBlock(id, EncodeBlock(id));
    writeExtraAfter(id);
  }
  return std::move(file.Bytes());
}

void SaveFile::ResetGame() {
  FieldScene& field = FieldOf(game_);
  FieldWorld& world = field.World();
  Reset();
  game_.System->Reset();
  world.Map->Reset();
  world.Map->Events.clear();
  ResetSavedCharacters(*world.Characters);
  game_.Heroes->Reset();
  game_.Party->Reset();
  game_.Screen->Reset();
  game_.Pictures->Reset();
  game_.Teleports->Reset();
  game_.Interpreter->Reset();
  game_.CommonEvents->Reset();
  field.Reset();
  panoramaPending_ = false;
  mapMatches_ = databaseMatches_ = true;
  notes_ = {};
}

// Reads one block into the game. It relies on being called in id order, and on ResetGame having
// run, since a block that is skipped leaves its object in the reset state.
void SaveFile::ReadBlock(uint32_t id, std::string_view payload, const std::string& fileName,
                         uint64_t offset) {
  FieldWorld& world = FieldOf(game_).World();
  FieldCharacters& chars = *world.Characters;
  CatalogReader in(payload, fileName, offset);
  switch (id) {
    case 100:
      Header.ReadFromStream(in);
      break;
    case 101:
      game_.System->ReadFromStream(in);
      // A slot outside the list would put the save screen's cursor on no window.
      game_.System->LastSaveSlot = std::clamp(game_.System->LastSaveSlot, 1, kSaveSlotCount);
      // Counters only count up; a damaged negative one would index animation tables below 0.
      game_.System->FrameCount = std::max(game_.System->FrameCount, 0);
      game_.System->SaveCount = std::max(game_.System->SaveCount, 0);
      break;
    case 102:
      // Brought into range, its weather colours set up again.
      game_.Screen->ReadFromStream(in);
      break;
    case 103:
      // Each shown picture loads its image again.
      game_.Pictures->ReadFromStream(in);
      break;
    case 104: {
      PartyCharacter& party = *chars.Party;
      party.ReadFromStream(in);
      // The map load puts the view's pan home; a save made during a pan keeps its own.
      const int32_t panX = party.PanX, panY = party.PanY, targetX = party.PanTargetX,
                    targetY = party.PanTargetY;
      chars.LoadCurrentMap();
      party.PanX = panX;
      party.PanY = panY;
      party.PanTargetX = targetX;
      party.PanTargetY = targetY;
      // Needs the map just loaded. A save stamped 5 against a map now at 6 does not match, so its
      // stored map events and main interpreter are passed over; common events depend on
      // databaseMatches_ alone.
      mapMatches_ = party.MapSaveCount == world.MapUnit->MapSaveCount;
      databaseMatches_ = party.DatabaseSaveCount == world.Database->System.SaveCount;
      break;
    }
    case 105:
    case 106:
    case 107: {
      Vehicle& ship = *chars.Vehicles[id - 105];
      ship.ReadFromStream(in);
      ship.RefreshSprite();
      break;
    }
    case 108:
      game_.Heroes->ReadFromStream(in);
      game_.Heroes->Loaded();
      break;
    case 109:
      game_.Party->ReadFromStream(in);
      game_.Party->Loaded();
      DropMissingPartyReferences(game_, fileName);
      break;
    case 111: {
      GameMap& map = *world.Map;
      map.EventCatalog->LiveEvents = true;
      // The map state is read even when the map was edited, since the tileset and view used below
      // come from it; the flag speaks for the stored events.
      map.EventCatalog->AcceptStored = mapMatches_;
      map.ReadFromStream(in);
      map.EventCatalog->AcceptStored = true;
      notes_.MapEventsTaken = mapMatches_;
      // The tileset a command chose is drawn and walked on again.
      if (map.TilesetOverride != 0) map.ChangeTileset(map.TilesetOverride);
      map.ConfigurePanorama();
      map.Panorama().SetView(map.ViewX, map.ViewY);
      // The image waits until block 112, or the end of Parse if that block has not loaded it, so
      // it is loaded once.
      panoramaPending_ = true;
      break;
    }
    case 110:
      // Gains the escape target when the save has none.
      game_.Teleports->ReadFromStream(in);
      break;
    case 112:
      kept_[id] = std::string(payload);
      // The map state set the panorama up; its picture is loaded from those settings.
      if (panoramaPending_) world.Map->Panorama().LoadImage();
      panoramaPending_ = false;
      // The map animation finds its graphic and target again, or stops.
      MapAnimation::RestoreAfterLoad(game_, FieldOf(game_).World());
      break;
    case 113:
      // The reset comes before the test, so that after a map edit the main interpreter starts
      // empty rather than with commands of the save.
      game_.Interpreter->Reset();
      if (mapMatches_) {
        game_.Interpreter->ReadFromStream(in);
      } else {
        notes_.MapEventsTaken = false;
      }
      break;
    case 114:
      // When skipped, the common events stay as ResetGame left them, and Parse then gives each
      // database record its interpreter.
      if (databaseMatches_) {
        game_.CommonEvents->ReadFromStream(in);
      } else {
        notes_.CommonEventsTaken = false;
      }
      break;
    default:
      if (IsKept(id)) kept_[id] = std::string(payload);
      break;
  }
}

void SaveFile::Parse(std::string_view bytes, const std::string& fileName) {
  // Everything that can be found wrong without touching the game is found first: the framing,
  // the blocks every save holds, the interpreter states, and every block read once into
  // objects of its own.
  const std::vector<SaveBlockSpan> blocks = SplitSaveBlocks(bytes, fileName);
  CheckSaveBlockOrder(blocks, fileName);
  for (const SaveBlockSpan& b : blocks) CheckSavedInterpreters(b, fileName);
  TrialRead(bytes, fileName);

  // From here the running game is gone. A fault below leaves it partly read, so a caller that
  // wants it back must keep a copy, as QuickSaveFile::Load does.
  ResetGame();
  try {
    uint32_t lastKnown = 0;
    for (const SaveBlockSpan& b : blocks) {
      if (b.Id >= kFirstSaveBlock && b.Id <= kLastSaveBlock) {
        ReadBlock(b.Id, b.Payload, fileName, b.Offset);
        lastKnown = b.Id;
      } else {
        // Blocks of other ids are copied, since the spans point into the caller's bytes, and noted
        // with the last fixed id before them for Encode.
        extra_.push_back({lastKnown, {b.Id, std::string(b.Payload)}});
      }
    }
    // A save without the panorama's block still shows the panorama its map state chose.
    if (panoramaPending_) FieldOf(game_).World().Map->Panorama().LoadImage();
    panoramaPending_ = false;
    // Every common event of the database has its interpreter, whatever the save held.
    if (const Database* db = game_.Database)
      for (const CommonEventRecord& record : db->CommonEvents) game_.CommonEvents->FindOrCreate(record.Id);
  } catch (const GameError& e) {
    // Game objects may raise a plain GameError; as a ReadError it reaches the catch in
    // QuickSaveFile::Load that puts the old game back.
    throw ReadError(NamingFile(fileName, e.what()));
  }
  if (!notes_.MapEventsTaken)
    Log::Info(fileName + ": the map was edited since this save; its events start afresh");
  if (!notes_.CommonEventsTaken)
    Log::Info(fileName + ": the database was edited since this save; common events start afresh");
}

}  // namespace veskan
