/*
 * Decodes and encodes event command lists, whose lines are shared between copies until one is
 * changed. Reads go through Lines, while changes go through Own, which first makes the lines this
 * list's alone.
 */
#include "data/EventCommand.h"

#include <algorithm>

#include "data/Catalog.h"

namespace veskan {

const std::vector<EventCommand>& EventCommandList::Lines() const {
  static const std::vector<EventCommand> kNone;
  return lines_ ? *lines_ : kNone;
}

std::vector<EventCommand>& EventCommandList::Own() {
  if (!lines_)
    lines_ = std::make_shared<std::vector<EventCommand>>();
  else if (lines_.use_count() > 1)
    lines_ = std::make_shared<std::vector<EventCommand>>(*lines_);
  return *lines_;
}

// Clearing first makes Own start a new vector, so lists that shared the old lines keep them.
void EventCommandList::Decode(std::string_view bytes, const std::string& where) {
  Clear();
  std::vector<EventCommand>& lines = Own();
  CatalogReader in(bytes, where);
  try {
    while (!in.AtEnd()) {
      EventCommand line;
      line.Code = static_cast<int32_t>(in.ReadPackedInt());
      // The clamp is lossy: an indent of 5000 is encoded again as 1000.
      line.Indent = static_cast<int32_t>(std::min(in.ReadPackedInt(), kMaxEventIndent));
      line.Text = in.ReadPackedString();
      uint32_t n = in.ReadPackedInt();
      // The count comes from the file, so it is checked before it sizes an allocation.
      in.CheckCount(n, 1, "parameter count");
      line.Params.resize(n);
      for (int32_t& p : line.Params) p = static_cast<int32_t>(in.ReadPackedInt());
      lines.push_back(std::move(line));
    }
  } catch (...) {
    // Drops the commands decoded so far, so callers never see half a list.
    Clear();
    throw;
  }
}

std::string EventCommandList::Encode() const {
  std::string out;
  for (const EventCommand& line : Lines()) {
    AppendPackedInt(out, static_cast<uint32_t>(line.Code));
    AppendPackedInt(out, static_cast<uint32_t>(line.Indent));
    AppendPackedInt(out, static_cast<uint32_t>(line.Text.size()));
    out += line.Text;
    AppendPackedInt(out, static_cast<uint32_t>(line.Params.size()));
    for (int32_t p : line.Params) AppendPackedInt(out, static_cast<uint32_t>(p));
  }
  return out;
}

void EventCommandList::CopyFrom(const EventCommandList& other) { lines_ = other.lines_; }

}  // namespace veskan
