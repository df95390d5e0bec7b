#pragma once
// Event command lines and their byte encoding, shared by map event pages, common events and the
// interpreter frames of save files.
#include <cstdint>
#include <memory>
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

// Copies share their lines until one of them changes: an interpreter frame takes a copy of
// the list it runs, and a list of a million commands must not cost a frame to start.
class EventCommandList {
 public:
  size_t Count() const { return Lines().size(); }
  EventCommand& operator[](size_t i) { return Own()[i]; }
  const EventCommand& operator[](size_t i) const { return Lines()[i]; }
  auto begin() const { return Lines().begin(); }
  auto end() const { return Lines().end(); }
  auto begin() { return Own().begin(); }
  auto end() { return Own().end(); }
  void Append(EventCommand line) { Own().push_back(std::move(line)); }
  void Clear() { lines_.reset(); }

  // Replaces the list from its encoding. A command cut off by the end of the bytes is an
  // ReadError naming `where` and the offset inside the bytes; the list is then left empty.
  void Decode(std::string_view bytes, const std::string& where = "command list");
  std::string Encode() const;
  void CopyFrom(const EventCommandList& other);
  bool operator==(const EventCommandList& other) const { return Lines() == other.Lines(); }

 private:
  const std::vector<EventCommand>& Lines() const;
  // The lines, this list's alone (copied first while shared).
  std::vector<EventCommand>& Own();

  std::shared_ptr<std::vector<EventCommand>> lines_;  // null: no lines
};

}  // namespace veskan
