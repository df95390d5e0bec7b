/*
 * Holds the database's tables and moves them between memory and the file's bytes. One id-to-table
 * binding describes the chunks; loading checks the header, reads chunks up to the end of the bytes
 * and then stamps the file. Saving counts the save, trims arrays, serializes and writes, in that
 * order, so that the bytes contain both changes. Records that carry a trace from reading are left
 * out of the trimming.
 */
#include "data/Database.h"

#include "base/Errors.h"

namespace veskan {

// During construction the virtual Reset called inside ResetAll is Database's own, even when a
// derived class is being built.
Database::Database() { ResetAll(); }

// Leaves the trace and the file stamp alone; ResetAll clears those as well.
void Database::Reset() {
  Heroes.ResetToCount(1);
  Classes.ResetToCount(1);
  Skills.ResetToCount(1);
  Items.ResetToCount(1);
  Monsters.ResetToCount(1);
  Troops.ResetToCount(1);
  Terrain.ResetToCount(1);
  Attributes.ResetToCount(1);
  Conditions.ResetToCount(1);
  Animations.ResetToCount(1);
  Tilesets.ResetToCount(1);
  ResetRecord(Vocabulary);
  ResetRecord(System);
  Switches.ResetToCount(1);
  Variables.ResetToCount(1);
  CommonEvents.ResetToCount(1);
  BattlerAnimations.ResetToCount(1);
  ResetRecord(Battle);
}

void Database::ResetAll() {
  Reset();
  ClearTrace();
  DatabaseCache = {};
}

// An id without a case leaves `d` as it was passed. MakeSampleDatabase treats each binding that is
// not a Record as a List, so a binding of another kind needs a change there too.
void Database::BindChunk(uint32_t id, CatalogVarData& d, bool) {
  switch (id) {
    case 11:
      d.List("heroes", Heroes);
      break;
    case 12:
      d.List("skills", Skills);
      break;
    case 13:
      d.List("items", Items);
      break;
    case 14:
      d.List("monsters", Monsters);
      break;
    case 15:
      d.List("troops", Troops);
      break;
    case 16:
      d.List("terrain", Terrain);
      break;
    case 17:
      d.List("attributes", Attributes);
      break;
    case 18:
      d.List("conditions", Conditions);
      break;
    case 19:
      d.List("animations", Animations);
      break;
    case 20:
      d.List("tilesets", Tilesets);
      break;
    case 21:
      d.Record("vocabulary", Vocabulary);
      break;
    case 22:
      d.Record("system", System);
      break;
    case 23:
      d.List("switches", Switches);
      break;
    case 24:
      d.List("variables", Variables);
      break;
    case 25:
      d.List("common_events", CommonEvents);
      break;
    case 29:
      d.Record("battle", Battle);
      break;
    case 30:
      d.List("classes", Classes);
      break;
    case 32:
      d.List("battler_animations", BattlerAnimations);
      break;
  }
}

void Database::Load(const std::string& gameFolder) {
  const std::string path = JoinPath(gameFolder, kDatabaseFileName);
  std::string bytes = ReadDataFile(path, kDatabaseFileLimit, "database");
  Parse(bytes, path);
  // The stamp is taken last, so a read or parse that throws leaves the previous one in place.
  DatabaseCache = StampOfFile(path);
}

void Database::Parse(std::string_view bytes, const std::string& fileName) {
  CatalogReader in(bytes, fileName);
  if (in.ReadPackedString() != kDatabaseHeader) throw ReadError(kBadHeader);
  ReadChunks(in, /*untilEnd=*/true);
  // The costly second serialization runs only when odd numbers were met. If it gives the same
  // bytes, those numbers were kept and the flag stays true.
  OuterFormKept = in.OddNumbers() == 0 || Serialize() == bytes;
}

std::string Database::Serialize() const {
  CatalogWriter out;
  out.WritePackedString(kDatabaseHeader);
  // Without an end marker the chunks simply run to the end of the bytes, which is what Parse
  // expects with untilEnd.
  WriteChunks(out, /*endMarker=*/false);
  return std::move(out.Bytes());
}

void Database::Save(const std::string& path) {
  System.CountSave();
  PrepareForWrite();
  WriteWholeFile(path, Serialize());
}

// The first argument of CutForWrite is the value that may be dropped from the tail and the second
// comes from the size of the indexed table. The value differs by array: 2 for hero and class
// ranks, 0 for skill and item flags, but 1 for monsters' condition ranks.
void Database::PrepareForWrite() {
  const size_t conditions = Conditions.Count(), attributes = Attributes.Count();
  for (auto& h : Heroes) {
    if (h.Traced()) continue;
    h.ConditionRanks.CutForWrite(2, conditions);
    h.AttributeRanks.CutForWrite(2, attributes);
  }
  for (auto& c : Classes) {
    if (c.Traced()) continue;
    c.ConditionRanks.CutForWrite(2, conditions);
    c.AttributeRanks.CutForWrite(2, attributes);
  }
  for (auto& s : Skills) {
    if (s.Traced()) continue;
    s.Conditions.CutForWrite(0, conditions);
    s.Attributes.CutForWrite(0, attributes);
  }
  for (auto& i : Items) {
    if (i.Traced()) continue;
    // Usability reads as allowed beyond the array, so trailing 1s are what may go.
    i.HeroUsable.CutForWrite(1, Heroes.Count());
    // The limit is one above the class count, so 5 classes give 6, whereas HeroUsable takes the
    // plain hero count.
    i.ClassUsable.CutForWrite(1, Classes.Count() + 1);
    i.Conditions.CutForWrite(0, conditions);
    i.Attributes.CutForWrite(0, attributes);
  }
  for (auto& m : Monsters) {
    if (m.Traced()) continue;
    m.ConditionRanks.CutForWrite(1, conditions);
    m.AttributeRanks.CutForWrite(2, attributes);
  }
  // The table may have no record 1, hence the null test before its last two messages are emptied.
  if (auto* death = Conditions.FindById(1); death && !death->Traced()) {
    death->Messages[2].clear();
    death->Messages[3].clear();
  }
}

}  // namespace veskan
