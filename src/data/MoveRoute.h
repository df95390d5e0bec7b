#pragma once
// Move routes: the custom routes of event pages and of the move route command.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/Catalog.h"

namespace veskan {

// Route codes that carry data after the code.
enum : int32_t {
  kRouteSwitchOn = 32,
  kRouteSwitchOff = 33,
  kRouteChangeGraphic = 34,
  kRoutePlaySound = 35,
};

struct MoveCommand {
  int32_t Code = 0;
  int32_t SwitchId = 0;
  std::string SpriteName;
  int32_t SpriteIndex = 0;
  std::string SoundName;
  int32_t Volume = 0;
  int32_t Tempo = 0;
  int32_t Balance = 0;
  bool operator==(const MoveCommand&) const = default;
};

// Route bytes to commands and back. A command cut off by the end of the bytes is an ReadError.
std::vector<MoveCommand> DecodeMoveRoute(std::string_view bytes, const std::string& where = "move route");
std::string EncodeMoveRoute(const std::vector<MoveCommand>& commands);

class MoveRoute : public CatalogBaseItem {
 public:
  int32_t CommandSize = 0;
  std::vector<uint8_t> CommandData;
  bool Repeat = true;
  bool Skip = false;
  std::vector<MoveCommand> Commands;

  void Reset() override;
  void BindChunk(uint32_t id, CatalogVarData& d, bool reading) override;
  void ReadFromStream(CatalogReader& in) override;
  void WriteToStream(CatalogWriter& out) const override;

  size_t Count() const { return Commands.size(); }
  const MoveCommand* ItemAt(int64_t i) const {
    return i >= 0 && static_cast<uint64_t>(i) < Commands.size() ? &Commands[static_cast<size_t>(i)] : nullptr;
  }
  // Replaces the route from encoded bytes (as carried by the move route command).
  void SetCommands(std::string_view bytes);
  // Same number of commands with the same codes; parameters are not compared.
  bool SameCommands(const MoveRoute& other) const;

 private:
  // The encoding of Commands when CommandData last matched them: while Commands still encode to
  // it, the bytes as read are written back unchanged.
  mutable std::string synced_;
  void SyncBytes() const;
};

}  // namespace veskan
