/*
 * Splits a save into its numbered blocks and tests them without touching the running game.
 * SplitSaveBlocks cuts the file into views of the caller's bytes, CheckSaveBlockOrder tests the
 * sequence of block ids, and CheckSavedInterpreters reads blocks 111, 113 and 114 into small
 * records that bind just the chunks the tests need. SummarizeSave runs the three in that order and
 * picks out a few numbers. Faults end in a ReadError that names the file, and the views are valid
 * only as long as the bytes they were cut from.
 */
#include "save/SaveCheck.h"

#include "base/Errors.h"
#include "data/Catalog.h"
#include "data/EventCommand.h"
#include "save/SaveFile.h"
#include "script/Interpreter.h"

namespace veskan {
namespace {

// The chunks of an interpreter frame the check reads, as stored (no clamping).
class FrameCheck : public CatalogItem {
 public:
  std::vector<uint8_t> CommandData;
  // Counts commands, not bytes: CheckCommands compares it with the number of commands it has
  // walked.
  int32_t Pc = 0;
  int32_t BranchSize = 0;
  void BindChunk(uint32_t id, CatalogVarData& d, bool) override {
    switch (id) {
      case 2:
        d.Buffer("command_data", CommandData);
        break;
      case 11:
        d.Integer("pc", Pc);
        break;
      case 21:
        d.Integer("branch_size", BranchSize);
        break;
    }
  }
};

class ScripterCheck : public CatalogBaseItem {
 public:
  Catalog<FrameCheck> Frames;
  void BindChunk(uint32_t id, CatalogVarData& d, bool) override {
    if (id == 1) d.List("frames", Frames);
  }
};

class EventCheck : public CatalogItem {
 public:
  ScripterCheck Interpreter;
  void BindChunk(uint32_t id, CatalogVarData& d, bool) override {
    if (id == 108) d.Record("interpreter", Interpreter);
  }
};

// The nesting follows block 111: the map holds events, an event holds one interpreter in chunk
// 108, and that holds its call frames in chunk 1.
class MapCheck : public CatalogBaseItem {
 public:
  Catalog<EventCheck> Events;
  void BindChunk(uint32_t id, CatalogVarData& d, bool) override {
    if (id == 11) d.List("events", Events);
  }
};

class CommonEventCheck : public CatalogItem {
 public:
  ScripterCheck Interpreter;
  void BindChunk(uint32_t id, CatalogVarData& d, bool) override {
    if (id == 1) d.Record("interpreter", Interpreter);
  }
};

class PartyCheck : public CatalogBaseItem {
 public:
  // The two save counts are stamps that SaveFile compares with those of the map and the database
  // to see whether either was edited since the save.
  int32_t MapId = 0, MapSaveCount = 0, DatabaseSaveCount = 0;
  void BindChunk(uint32_t id, CatalogVarData& d, bool) override {
    switch (id) {
      case 11:
        d.Integer("map", MapId);
        break;
      case 131:
        d.Integer("map_save_count", MapSaveCount);
        break;
      case 132:
        d.Integer("database_save_count", DatabaseSaveCount);
        break;
    }
  }
};

class HeaderCheck : public CatalogBaseItem {
 public:
  double TimeStamp = 0;
  void BindChunk(uint32_t id, CatalogVarData& d, bool) override {
    if (id == 1) d.Real("time_stamp", TimeStamp);
  }
};

[[noreturn]] void Refused(const std::string& fileName, const std::string& what) {
  throw ReadError(fileName + ": damaged save: " + what);
}

[[noreturn]] void Damaged(const std::string& fileName, const std::string& who, const std::string& what) {
  Refused(fileName, who + ": " + what);
}

// Walks the bytes one command at a time (code, indent, string, parameter count, parameters),
// because commands vary in length and their number is known only at the end. The position can be
// tested only then.
void CheckCommands(const std::vector<uint8_t>& bytes, const FrameCheck& frame, const std::string& fileName,
                   const std::string& who) {
  CatalogReader in(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), fileName);
  int64_t count = 0;
  try {
    while (!in.AtEnd()) {
      in.ReadPackedInt();  // code
      const uint32_t indent = in.ReadPackedInt();
      if (indent > kMaxEventIndent)
        Damaged(fileName, who,
                "command " + std::to_string(count) + " is nested " + std::to_string(indent) +
                    " deep (at most " + std::to_string(kMaxEventIndent) + ")");
      in.ReadPackedString();
      const uint32_t n = in.ReadPackedInt();
      in.CheckCount(n, 1, "parameter count");
      for (uint32_t i = 0; i < n; ++i) in.ReadPackedInt();
      ++count;
    }
  } catch (const ReadError& e) {
    // Damaged throws a ReadError too, so the nesting fault raised inside the loop lands here as
    // well. Its text tells it apart and it passes on unchanged; a plain read fault becomes the
    // cut-off message.
    if (std::string_view(e.what()).find("damaged save") != std::string_view::npos) throw;
    Damaged(fileName, who, "its command list is cut off");
  }
  // A position equal to the count is allowed: with 5 commands, 0 to 5 pass, 5 being just past the
  // last, and 6 is refused.
  if (frame.Pc < 0 || frame.Pc > count)
    Damaged(fileName, who,
            "position " + std::to_string(frame.Pc) + " outside its list of " + std::to_string(count) +
                " commands");
  // Indents run from 0 to kMaxEventIndent, so one result per level gives at most kMaxEventIndent +
  // 1.
  if (frame.BranchSize < 0 || frame.BranchSize > static_cast<int32_t>(kMaxEventIndent) + 1)
    Damaged(fileName, who, "branch results of size " + std::to_string(frame.BranchSize));
}

void CheckScripter(const ScripterCheck& s, const std::string& fileName, const std::string& who) {
  if (s.Frames.Count() > Interpreter::kMaxFrames)
    Damaged(fileName, who,
            std::to_string(s.Frames.Count()) + " nested calls (at most " +
                std::to_string(Interpreter::kMaxFrames) + ")");
  int index = 0;
  for (const FrameCheck& f : s.Frames) {
    CheckCommands(f.CommandData, f, fileName, who + ", call level " + std::to_string(index + 1));
    ++index;
  }
}

const char* BlockName(uint32_t id) {
  static const char* const kNames[] = {"the header",   "the system state",      "the screen effects",
                                       "the pictures", "the party's character", "the boat",
                                       "the ship",     "the airship",           "the heroes",
                                       "the party",    "the teleport targets",  "the map state",
                                       "the panorama", "the main interpreter",  "the common events"};
  // The names stand in id order from 100 to 114, so 104 gives entry 4, the party's character. The
  // id must lie in that range, as CheckSaveBlockOrder makes sure before it asks for a label.
  return kNames[id - kFirstSaveBlock];
}

std::string BlockLabel(uint32_t id) { return "block " + std::to_string(id) + " (" + BlockName(id) + ")"; }

[[noreturn]] void NotASave(const std::string& fileName) {
  throw ReadError(fileName + ": not a save file (it does not begin with \"" + kSaveFileHeader + "\")");
}

template <class T>
void ReadPayload(T& record, const SaveBlockSpan& block, const std::string& fileName) {
  CatalogReader in(block.Payload, fileName, block.Offset);
  record.ReadFromStream(in);
}

}  // namespace

std::vector<SaveBlockSpan> SplitSaveBlocks(std::string_view bytes, const std::string& fileName) {
  CatalogReader in(bytes, fileName);
  std::string header;
  try {
    header = in.ReadPackedString();
  } catch (const ReadError&) {
    // A header too short to read and a wrong one get the same message.
    NotASave(fileName);
  }
  if (header != kSaveFileHeader) NotASave(fileName);
  std::vector<SaveBlockSpan> blocks;
  while (!in.AtEnd()) {
    SaveBlockSpan b;
    const uint64_t at = in.Pos();
    b.Id = in.ReadPackedInt();
    const uint32_t length = in.ReadPackedInt();
    b.Offset = in.Pos();
    // Tested before ReadBytes so that the message names the block and points at its start, not at
    // the payload.
    if (length > in.Remaining())
      in.FailAt(at, "block " + std::to_string(b.Id) + " of " + std::to_string(length) +
                        " bytes passes the end of the file (the save is cut off)");
    b.Payload = in.ReadBytes(length);
    blocks.push_back(b);
  }
  return blocks;
}

void CheckSaveBlockOrder(const std::vector<SaveBlockSpan>& blocks, const std::string& fileName) {
  // The next id due. It moves up by one per match, so a lower id must have been seen already and a
  // higher one means a gap: after 100 and 101, another 101 comes again, while 103 means 102 is
  // missing.
  uint32_t expected = kFirstSaveBlock;
  for (const SaveBlockSpan& b : blocks) {
    if (b.Id < kFirstSaveBlock || b.Id > kLastSaveBlock) continue;  // a later runtime's
    if (b.Id == expected) {
      ++expected;
    } else if (b.Id < expected) {
      Refused(fileName, BlockLabel(b.Id) + " comes again after block " + std::to_string(expected - 1));
    } else {
      Refused(fileName, BlockLabel(expected) + " is missing (block " + std::to_string(b.Id) + " comes next)");
    }
  }
  if (expected > kLastSaveBlock) return;
  Refused(fileName, BlockLabel(expected) + (expected == kFirstSaveBlock
                                                ? std::string(" is missing (the file holds no blocks)")
                                                : " is missing (the file ends after block " +
                                                      std::to_string(expected - 1) + ")"));
}

void CheckSavedInterpreters(const SaveBlockSpan& block, const std::string& fileName) {
  switch (block.Id) {
    case 111: {
      MapCheck map;
      ReadPayload(map, block, fileName);
      for (const EventCheck& e : map.Events)
        CheckScripter(e.Interpreter, fileName, "map event " + std::to_string(e.Id));
      break;
    }
    case 113: {
      ScripterCheck main;
      ReadPayload(main, block, fileName);
      CheckScripter(main, fileName, "the main interpreter");
      break;
    }
    case 114: {
      Catalog<CommonEventCheck> common;
      CatalogReader in(block.Payload, fileName, block.Offset);
      common.ReadFromStream(in);
      for (const CommonEventCheck& c : common)
        CheckScripter(c.Interpreter, fileName, "common event " + std::to_string(c.Id));
      break;
    }
    default:
      break;
  }
}

SaveSummary SummarizeSave(std::string_view bytes, const std::string& fileName) {
  SaveSummary s;
  const std::vector<SaveBlockSpan> blocks = SplitSaveBlocks(bytes, fileName);
  CheckSaveBlockOrder(blocks, fileName);
  for (const SaveBlockSpan& b : blocks) {
    CheckSavedInterpreters(b, fileName);
    // The order check has made sure that blocks 100 and 104 are there once, so neither branch can
    // overwrite an earlier result, and HasParty is true in any summary returned.
    if (b.Id == 100) {
      HeaderCheck h;
      ReadPayload(h, b, fileName);
      s.TimeStamp = h.TimeStamp;
    } else if (b.Id == 104) {
      PartyCheck p;
      ReadPayload(p, b, fileName);
      s.HasParty = true;
      s.MapId = p.MapId;
      s.MapSaveCount = p.MapSaveCount;
      s.DatabaseSaveCount = p.DatabaseSaveCount;
    }
  }
  return s;
}

}  // namespace veskan
