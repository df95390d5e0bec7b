/*
 * Defines the reset values, chunk bindings and read and write steps of map events, their pages and
 * conditions, and common events. Pages and common events share a base that holds each command list
 * twice, as raw chunk bytes and as decoded commands. Reading fills the bytes and then decodes
 * them; writing encodes the commands and replaces the bytes only if the commands changed. Code
 * that alters a list should therefore change Commands, or set CommandData and then call
 * DecodeCommands.
 */
#include "data/EventRecord.h"

#include <algorithm>

namespace veskan {

// Adds an Absent trace entry, with the field's present encoding, for each bound field that the
// file lacked but a write would emit. For example, HeroId resets to 1 with a chunk default of 0;
// if chunk 7 was missing, the 1 is noted as absent, and setting HeroId to 4 later gets it written.
void KeepAbsentChunksAbsent(CatalogBaseItem& record) {
  std::vector<ChunkTrace> trace = record.Trace();
  CatalogVarData d;
  bool added = false;
  for (uint32_t id : record.BoundIds()) {
    if (std::any_of(trace.begin(), trace.end(), [id](const ChunkTrace& t) { return t.Id == id; })) continue;
    // A field that equals its chunk default is left out by the writer anyway and needs no entry.
    if (!record.Describe(id, d) || d.IsOmittedByDefault()) continue;
    ChunkTrace t;
    t.Id = id;
    t.How = ChunkTrace::Absent;
    t.Canonical = d.EncodedPayload();
    trace.push_back(std::move(t));
    added = true;
  }
  if (added) record.SetTrace(std::move(trace));
}

// ---- Page condition ------------------------------------------------------------------------
void EventPageCondition::Reset() {
  Flags = 0;
  SwitchA = SwitchB = VariableId = ItemId = HeroId = 1;
  VariableValue = Timer1Seconds = Timer2Seconds = 0;
  CompareOp = 1;
}

void EventPageCondition::BindChunk(uint32_t id, CatalogVarData& d, bool) {
  switch (id) {
    case 1: d.Block("flags", Flags); break;
    case 2: d.Integer("switch_a", SwitchA, 1); break;
    case 3: d.Integer("switch_b", SwitchB, 1); break;
    case 4: d.Integer("variable_id", VariableId, 1); break;
    case 5: d.Integer("variable_value", VariableValue, 0); break;
    case 6: d.Integer("item_id", ItemId, 1); break;
    // Resets to 1 but its chunk default is 0: a stored 1 is always written.
    case 7: d.Integer("hero_id", HeroId, 0); break;
    case 8: d.Integer("timer1_seconds", Timer1Seconds, 0); break;
    case 9: d.Integer("timer2_seconds", Timer2Seconds, 0); break;
    case 10: d.Integer("compare_op", CompareOp, 1); break;
  }
}

void EventPageCondition::ReadFromStream(CatalogReader& in) {
  CatalogBaseItem::ReadFromStream(in);
  KeepAbsentChunksAbsent(*this);
}

// ---- Command-list records ------------------------------------------------------------------
void CommandPageRecord::Reset() {
  CommandSize = 4;
  CommandData.assign(4, 0);
  Commands.Clear();
  Commands.Append(EventCommand{});  // what the four zero bytes decode to
  // The default command encodes to four zero bytes, equal to CommandData, so a fresh record starts
  // in step.
  synced_ = Commands.Encode();
  syncedKnown_ = true;
}

// Binds the raw bytes and not Commands, which is why they must be brought up to date before a
// write. The two ids are parameters because pages use 51 and 52 while common events use 21 and 22.
void CommandPageRecord::BindCommands(uint32_t sizeId, uint32_t dataId, uint32_t id, CatalogVarData& d) {
  if (id == sizeId) d.Integer("command_size", CommandSize, 0);
  if (id == dataId) d.Buffer("command_data", CommandData, BufferForm::EventCommands);
}

void CommandPageRecord::ReadFromStream(CatalogReader& in) {
  CatalogItem::ReadFromStream(in);
  // BindChunk is virtual, so this also covers the fields of the derived page or common event.
  KeepAbsentChunksAbsent(*this);
  DecodeCommands(in.FileName() + " (command list of record " + std::to_string(Id) + ")");
}

void CommandPageRecord::DecodeCommands(const std::string& where) {
  // The buffer's own length decides what is decoded, whatever the size chunk claims.
  std::string_view bytes(reinterpret_cast<const char*>(CommandData.data()), CommandData.size());
  Commands.Decode(bytes, where);
  synced_.clear();
  // Marks the encoding as unknown, so SyncBytes must derive it from CommandData on the first
  // write.
  syncedKnown_ = false;
}

void CommandPageRecord::SyncBytes() const {
  if (!syncedKnown_) {
    // CommandData is still the list as read: what it decodes to, encoded.
    EventCommandList asRead;
    // Decoding can normalize, so the raw bytes cannot be compared directly. If a stored indent of
    // 5000 was clamped to 1000, both encodings hold 1000, the lists compare equal and the original
    // bytes with 5000 stay.
    asRead.Decode(std::string_view(reinterpret_cast<const char*>(CommandData.data()), CommandData.size()),
                  "command list");
    synced_ = asRead.Encode();
    syncedKnown_ = true;
  }
  std::string now = Commands.Encode();
  if (now == synced_) return;
  // Writing is logically const: the chunks are a view of Commands.
  auto& self = const_cast<CommandPageRecord&>(*this);
  self.CommandData.assign(now.begin(), now.end());
  // The size chunk has to follow the new bytes, as both are written separately.
  self.CommandSize = static_cast<int32_t>(now.size());
  synced_ = std::move(now);
}

void CommandPageRecord::WriteToStream(CatalogWriter& out) const {
  // Must come before the base call, which writes the chunks from CommandData and CommandSize.
  SyncBytes();
  CatalogItem::WriteToStream(out);
}

// ---- Map event page ------------------------------------------------------------------------
void EventPageRecord::Reset() {
  CommandPageRecord::Reset();
  Condition.Reset();
  // Reset restores only the fields, so a trace left by an earlier read is dropped separately; the
  // move route below needs the same.
  Condition.ClearTrace();
  SpriteName.clear();
  SpriteIndex = 0;
  SpriteDirection = 2;
  SpritePattern = 1;
  SpriteTransparent = 0;
  MoveType = 0;
  MoveFrequency = 3;
  Trigger = 0;
  Layer = 0;
  OverlapForbidden = 0;
  AnimationType = 0;
  MoveSpeed = 3;
  MoveRoute.Reset();
  MoveRoute.ClearTrace();
}

void EventPageRecord::BindChunk(uint32_t id, CatalogVarData& d, bool) {
  switch (id) {
    case 2: d.Record("condition", Condition); break;
    case 21: d.String("sprite_name", SpriteName, true); break;
    case 22: d.Integer("sprite_index", SpriteIndex, 0); break;
    case 23: d.Block("sprite_direction", SpriteDirection); break;
    case 24: d.Integer("sprite_pattern", SpritePattern, 1); break;
    case 25: d.Block("sprite_transparent", SpriteTransparent); break;
    case 31: d.Block("move_type", MoveType); break;
    case 32: d.Integer("move_frequency", MoveFrequency, 3); break;
    case 33: d.Block("trigger", Trigger); break;
    case 34: d.Block("layer", Layer); break;
    case 35: d.Block("overlap_forbidden", OverlapForbidden); break;
    case 36: d.Block("animation_type", AnimationType); break;
    case 37: d.Integer("move_speed", MoveSpeed, 3); break;
    case 41: d.Record("move_route", MoveRoute); break;
    // Other ids pass through here too, and BindCommands ignores all but its two.
    default: BindCommands(51, 52, id, d);
  }
}

// ---- Map event -----------------------------------------------------------------------------
void EventRecord::Reset() {
  Name.clear();
  X = Y = 0;
  // A reset event has one default page, not an empty list.
  Pages.ResetToCount(1);
}

void EventRecord::BindChunk(uint32_t id, CatalogVarData& d, bool) {
  switch (id) {
    case 1: d.String("name", Name, true); break;
    case 2: d.Integer("x", X, 0); break;
    case 3: d.Integer("y", Y, 0); break;
    case 5: d.List("pages", Pages); break;
  }
}

// ---- Common event --------------------------------------------------------------------------
void CommonEventRecord::Reset() {
  // Runs first to reset the command list held by the base, which the lines below do not touch.
  CommandPageRecord::Reset();
  Name.clear();
  Trigger = kTriggerCall;
  SwitchFlag = false;
  SwitchId = 1;
}

void CommonEventRecord::BindChunk(uint32_t id, CatalogVarData& d, bool) {
  switch (id) {
    case 1: d.String("name", Name, true); break;
    case 11: d.Block("trigger", Trigger); break;
    case 12: d.Boolean("switch_flag", SwitchFlag, false); break;
    case 13: d.Integer("switch_id", SwitchId, 1); break;
    default: BindCommands(21, 22, id, d);
  }
}

}  // namespace veskan
