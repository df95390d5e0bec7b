#pragma once
// Event command lines and their byte encoding, shared by map event pages, common events and the
// interpreter frames of save files.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace veskan {

// Deeper nesting than this is never made by hand; a larger indent from a file is clamped so the
// interpreter's per-indent arrays stay small.
inline constexpr uint32_t kMaxEventIndent = 1000;

class EventCommand {
 public:
  int32_t Code = 0;
  int32_t Indent = 0;
  std::string Text;  // raw bytes in the game's code page
  std::vector<int32_t> Params;

  int32_t ParamCount() const { return static_cast<int32_t>(Params.size()); }
  // Older editors wrote fewer parameters; the missing ones read as 0.
  int32_t Param(int64_t i) const {
    return i >= 0 && static_cast<uint64_t>(i) < Params.size() ? Params[static_cast<size_t>(i)] : 0;
  }
  void SetParam(int64_t i, int32_t v) {
    if (i >= 0 && static_cast<uint64_t>(i) < Params.size()) Params[static_cast<size_t>(i)] = v;
  }
  bool operator==(const EventCommand&) const = default;
};

class EventCommandList {
 public:
  size_t Count() const { return lines_.size(); }
  EventCommand& operator[](size_t i) { return lines_[i]; }
  const EventCommand& operator[](size_t i) const { return lines_[i]; }
  auto begin() const { return lines_.begin(); }
  auto end() const { return lines_.end(); }
  auto begin() { return lines_.begin(); }
  auto end() { return lines_.end(); }
  void Append(EventCommand line) { lines_.push_back(std::move(line)); }
  void Clear() { lines_.clear(); }

  // Replaces the list from its encoding. A command cut off by the end of the bytes is an
  // ReadError naming `where` and the offset inside the bytes; the list is then left empty.
  void Decode(std::string_view bytes, const std::string& where = "command list");
  std::string Encode() const;
  void CopyFrom(const EventCommandList& other);
  bool operator==(const EventCommandList&) const = default;

 private:
  std::vector<EventCommand> lines_;
};

}  // namespace veskan
