#include "save/SaveCheck.h"

#include "data/Catalog.h"
#include "data/EventCommand.h"
#include "save/SaveData.h"
#include "script/LGD_Scripter.h"
#include "shell/Errors.h"

namespace veskan {
namespace {

// The chunks of an interpreter frame the check reads, as stored (no clamping).
class TFrameCheck : public TCatalogItem {
 public:
  std::vector<uint8_t> CommandData;
  int32_t Pc = 0;
  int32_t BranchSize = 0;
  void BindChunk(uint32_t id, TCatalogVarData& d, bool) override {
    switch (id) {
      case 2: d.Buffer("command_data", CommandData); break;
      case 11: d.Integer("pc", Pc); break;
      case 21: d.Integer("branch_size", BranchSize); break;
    }
  }
};

class TScripterCheck : public TCatalogBaseItem {
 public:
  TCatalog<TFrameCheck> Frames;
  void BindChunk(uint32_t id, TCatalogVarData& d, bool) override {
    if (id == 1) d.List("frames", Frames);
  }
};

class TEventCheck : public TCatalogItem {
 public:
  TScripterCheck Interpreter;
  void BindChunk(uint32_t id, TCatalogVarData& d, bool) override {
    if (id == 108) d.Record("interpreter", Interpreter);
  }
};

class TMapCheck : public TCatalogBaseItem {
 public:
  TCatalog<TEventCheck> Events;
  void BindChunk(uint32_t id, TCatalogVarData& d, bool) override {
    if (id == 11) d.List("events", Events);
  }
};

class TCommonEventCheck : public TCatalogItem {
 public:
  TScripterCheck Interpreter;
  void BindChunk(uint32_t id, TCatalogVarData& d, bool) override {
    if (id == 1) d.Record("interpreter", Interpreter);
  }
};

class TPartyCheck : public TCatalogBaseItem {
 public:
  int32_t MapId = 0, MapSaveCount = 0, DatabaseSaveCount = 0;
  void BindChunk(uint32_t id, TCatalogVarData& d, bool) override {
    switch (id) {
      case 11: d.Integer("map", MapId); break;
      case 131: d.Integer("map_save_count", MapSaveCount); break;
      case 132: d.Integer("database_save_count", DatabaseSaveCount); break;
    }
  }
};

class THeaderCheck : public TCatalogBaseItem {
 public:
  double TimeStamp = 0;
  void BindChunk(uint32_t id, TCatalogVarData& d, bool) override {
    if (id == 1) d.Real("time_stamp", TimeStamp);
  }
};

[[noreturn]] void Damaged(const std::string& fileName, const std::string& who, const std::string& what) {
  throw EReadError(fileName + ": damaged save: " + who + ": " + what);
}

void CheckCommands(const std::vector<uint8_t>& bytes, const TFrameCheck& frame, const std::string& fileName,
                   const std::string& who) {
  TCatalogReader in(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), fileName);
  int64_t count = 0;
  try {
    while (!in.AtEnd()) {
      in.ReadPackedInt();  // code
      const uint32_t indent = in.ReadPackedInt();
      if (indent > kMaxEventIndent)
        Damaged(fileName, who, "command " + std::to_string(count) + " is nested " + std::to_string(indent) +
                                   " deep (at most " + std::to_string(kMaxEventIndent) + ")");
      in.ReadPackedString();
      const uint32_t n = in.ReadPackedInt();
      in.CheckCount(n, 1, "parameter count");
      for (uint32_t i = 0; i < n; ++i) in.ReadPackedInt();
      ++count;
    }
  } catch (const EReadError& e) {
    if (std::string_view(e.what()).find("damaged save") != std::string_view::npos) throw;
    Damaged(fileName, who, "its command list is cut off");
  }
  if (frame.Pc < 0 || frame.Pc > count)
    Damaged(fileName, who,
            "position " + std::to_string(frame.Pc) + " outside its list of " + std::to_string(count) + " commands");
  if (frame.BranchSize < 0 || frame.BranchSize > static_cast<int32_t>(kMaxEventIndent) + 1)
    Damaged(fileName, who, "branch results of size " + std::to_string(frame.BranchSize));
}

void CheckScripter(const TScripterCheck& s, const std::string& fileName, const std::string& who) {
  if (s.Frames.Count() > TLcfgBaseScripter::kMaxFrames)
    Damaged(fileName, who,
            std::to_string(s.Frames.Count()) + " nested calls (at most " +
                std::to_string(TLcfgBaseScripter::kMaxFrames) + ")");
  int index = 0;
  for (const TFrameCheck& f : s.Frames) {
    CheckCommands(f.CommandData, f, fileName, who + ", call level " + std::to_string(index + 1));
    ++index;
  }
}

template <class T>
void ReadPayload(T& record, const TSaveBlockSpan& block, const std::string& fileName) {
  TCatalogReader in(block.Payload, fileName, block.Offset);
  record.ReadFromStream(in);
}

}  // namespace

std::vector<TSaveBlockSpan> SplitSaveBlocks(std::string_view bytes, const std::string& fileName) {
  TCatalogReader in(bytes, fileName);
  std::string header;
  try {
    header = in.ReadPackedString();
  } catch (const EReadError&) {
    throw EReadError(fileName + ": not a save file (" + kBadHeader + ")");
  }
  if (header != kSaveFileHeader) throw EReadError(fileName + ": not a save file (" + kBadHeader + ")");
  std::vector<TSaveBlockSpan> blocks;
  while (!in.AtEnd()) {
    TSaveBlockSpan b;
    const uint64_t at = in.Pos();
    b.Id = in.ReadPackedInt();
    const uint32_t length = in.ReadPackedInt();
    b.Offset = in.Pos();
    if (length > in.Remaining())
      in.FailAt(at, "block " + std::to_string(b.Id) + " of " + std::to_string(length) +
                        " bytes passes the end of the file (the save is cut off)");
    b.Payload = in.ReadBytes(length);
    blocks.push_back(b);
  }
  return blocks;
}

void CheckSavedInterpreters(const TSaveBlockSpan& block, const std::string& fileName) {
  switch (block.Id) {
    case 111: {
      TMapCheck map;
      ReadPayload(map, block, fileName);
      for (const TEventCheck& e : map.Events)
        CheckScripter(e.Interpreter, fileName, "map event " + std::to_string(e.Id));
      break;
    }
    case 113: {
      TScripterCheck main;
      ReadPayload(main, block, fileName);
      CheckScripter(main, fileName, "the main interpreter");
      break;
    }
    case 114: {
      TCatalog<TCommonEventCheck> common;
      TCatalogReader in(block.Payload, fileName, block.Offset);
      common.ReadFromStream(in);
      for (const TCommonEventCheck& c : common)
        CheckScripter(c.Interpreter, fileName, "common event " + std::to_string(c.Id));
      break;
    }
    default:
      break;
  }
}

TSaveSummary SummarizeSave(std::string_view bytes, const std::string& fileName) {
  TSaveSummary s;
  for (const TSaveBlockSpan& b : SplitSaveBlocks(bytes, fileName)) {
    CheckSavedInterpreters(b, fileName);
    if (b.Id == 100) {
      THeaderCheck h;
      ReadPayload(h, b, fileName);
      s.TimeStamp = h.TimeStamp;
    } else if (b.Id == 104) {
      TPartyCheck p;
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
