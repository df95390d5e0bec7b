/*
 * Turns route bytes into a list of commands and back, and keeps both forms in one chunk item.
 * Loading decodes CommandData into Commands and records what those commands encode to; saving
 * encodes them again and replaces the bytes only when the result differs. Code that edits Commands
 * therefore need not touch the bytes. Decoder and encoder must agree, code by code, on which
 * fields follow and in what order.
 */
#include "data/MoveRoute.h"

#include "data/EventRecord.h"

namespace veskan {

std::vector<MoveCommand> DecodeMoveRoute(std::string_view bytes, const std::string& where) {
  std::vector<MoveCommand> out;
  CatalogReader in(bytes, where);
  while (!in.AtEnd()) {
    MoveCommand item;
    item.Code = static_cast<int32_t>(in.ReadPackedInt());
    // The code alone tells which fields follow, and nothing marks the end of a command: a code
    // whose data this switch did not read would have that data taken for further codes.
    switch (item.Code) {
      case kRouteSwitchOn:
      case kRouteSwitchOff:
        item.SwitchId = static_cast<int32_t>(in.ReadPackedInt());
        break;
      case kRouteChangeGraphic:
        item.SpriteName = in.ReadPackedString();
        item.SpriteIndex = static_cast<int32_t>(in.ReadPackedInt());
        break;
      case kRoutePlaySound:
        item.SoundName = in.ReadPackedString();
        item.Volume = static_cast<int32_t>(in.ReadPackedInt());
        item.Tempo = static_cast<int32_t>(in.ReadPackedInt());
        item.Balance = static_cast<int32_t>(in.ReadPackedInt());
        break;
      default:
        break;
    }
    out.push_back(std::move(item));
  }
  return out;
}

std::string EncodeMoveRoute(const std::vector<MoveCommand>& commands) {
  std::string out;
  auto str = [&out](const std::string& s) {
    AppendPackedInt(out, static_cast<uint32_t>(s.size()));
    out += s;
  };
  for (const MoveCommand& c : commands) {
    AppendPackedInt(out, static_cast<uint32_t>(c.Code));
    switch (c.Code) {
      case kRouteSwitchOn:
      case kRouteSwitchOff:
        AppendPackedInt(out, static_cast<uint32_t>(c.SwitchId));
        break;
      case kRouteChangeGraphic:
        str(c.SpriteName);
        AppendPackedInt(out, static_cast<uint32_t>(c.SpriteIndex));
        break;
      case kRoutePlaySound:
        str(c.SoundName);
        AppendPackedInt(out, static_cast<uint32_t>(c.Volume));
        AppendPackedInt(out, static_cast<uint32_t>(c.Tempo));
        AppendPackedInt(out, static_cast<uint32_t>(c.Balance));
        break;
      default:
        break;
    }
  }
  return out;
}

void MoveRoute::Reset() {
  CommandSize = 0;
  CommandData.clear();
  Repeat = true;
  Skip = false;
  Commands.clear();
  // Empty Commands encode to an empty string, so a route just reset counts as in step.
  synced_.clear();
}

// The flag is ignored: reading and writing bind the same fields, with the defaults that Reset
// sets.
void MoveRoute::BindChunk(uint32_t id, CatalogVarData& d, bool) {
  switch (id) {
    case 11: d.Integer("command_size", CommandSize, 0); break;
    case 12: d.Buffer("command_data", CommandData, BufferForm::MoveCommands); break;
    case 21: d.Boolean("repeat", Repeat, true); break;
    case 22: d.Boolean("skip", Skip, false); break;
  }
}

void MoveRoute::ReadFromStream(CatalogReader& in) {
  CatalogBaseItem::ReadFromStream(in);
  KeepAbsentChunksAbsent(*this);
  // The buffer's own length decides what is decoded, whatever chunk 11 claims.
  std::string_view bytes(reinterpret_cast<const char*>(CommandData.data()), CommandData.size());
  Commands = DecodeMoveRoute(bytes, in.FileName() + " (move route)");
  // Encoded afresh, not copied from the bytes: a file may encode the same commands in another way,
  // and comparing with its own bytes would then look like an edit.
  synced_ = EncodeMoveRoute(Commands);
}

void MoveRoute::SyncBytes() const {
  std::string now = EncodeMoveRoute(Commands);
  if (now == synced_) return;
  auto& self = const_cast<MoveRoute&>(*this);
  self.CommandData.assign(now.begin(), now.end());
  self.CommandSize = static_cast<int32_t>(now.size());
  synced_ = std::move(now);
}

void MoveRoute::WriteToStream(CatalogWriter& out) const {
  // Must come first, so that the base class writes bytes that match Commands.
  SyncBytes();
  CatalogBaseItem::WriteToStream(out);
}

void MoveRoute::SetCommands(std::string_view bytes) {
  Commands.clear();
  CommandData.assign(bytes.begin(), bytes.end());
  CommandSize = static_cast<int32_t>(bytes.size());
  Commands = DecodeMoveRoute(bytes);
  synced_ = EncodeMoveRoute(Commands);
}

bool MoveRoute::SameCommands(const MoveRoute& other) const {
  if (Commands.size() != other.Commands.size()) return false;
  for (size_t i = 0; i < Commands.size(); ++i)
    if (Commands[i].Code != other.Commands[i].Code) return false;
  return true;
}

}  // namespace veskan
