/*
 * Keeps the frames of an interpreter's call stack and turns each one to and from its saved form. A
 * frame holds its list twice: Commands is the decoded form that runs, CommandData the encoded
 * bytes the stream carries. Reading therefore decodes after the base class has filled the chunks,
 * and writing encodes before it stores them. All removals here go through Pop, which parks a frame
 * instead of destroying it while the stack is held.
 */
#include "script/InterpreterStack.h"

#include <algorithm>
#include <atomic>
#include <string>
#include <string_view>
#include <utility>

namespace veskan {
namespace {

// Selector bytes past this depth are never needed: indents are clamped when lists are read.
constexpr int32_t kMaxBranchSlots = static_cast<int32_t>(kMaxEventIndent) + 1;

// The first serial is 1, so a default FrameHandle, whose Serial is 0, matches no frame.
uint64_t NextFrameSerial() {
  static std::atomic<uint64_t> next{0};
  return ++next;
}

}  // namespace

InterpreterFrame::InterpreterFrame() : Serial(NextFrameSerial()) {}

void InterpreterFrame::Reset() {
  CommandSize = 0;
  CommandData.clear();
  Commands.Clear();
  Pc = 0;
  EventId = 0;
  StartedByKey = false;
  BranchSize = 0;
  BranchResults.clear();
}

void InterpreterFrame::BindChunk(uint32_t id, CatalogVarData& d, bool /*reading*/) {
  switch (id) {
    case 1:
      d.Integer("command_size", CommandSize);
      break;
    case 2:
      d.Buffer("command_data", CommandData);
      break;
    case 11:
      d.Integer("pc", Pc);
      break;
    case 12:
      d.Integer("event_id", EventId);
      break;
    case 13:
      d.Boolean("started_by_key", StartedByKey);
      break;
    case 21:
      d.Integer("branch_size", BranchSize);
      break;
    case 22:
      d.Buffer("branch_results", BranchResults);
      break;
    default:
      break;
  }
}

void InterpreterFrame::ReadFromStream(CatalogReader& in) {
  CatalogItem::ReadFromStream(in);
  Commands.Decode(std::string_view(reinterpret_cast<const char*>(CommandData.data()), CommandData.size()),
                  "saved event frame");
  // A damaged save must not point the frame outside its list or its selector bytes.
  Pc = std::clamp<int32_t>(Pc, 0, static_cast<int32_t>(Commands.Count()));
  // The size is limited first and the vector then follows it, so the two agree even when their
  // chunks did not: size 3 with one saved byte gains two zeros.
  BranchSize = std::clamp<int32_t>(BranchSize, 0, kMaxBranchSlots);
  BranchResults.resize(static_cast<size_t>(BranchSize), 0);
}

void InterpreterFrame::WriteToStream(CatalogWriter& out) const {
  // The base class writes the bound fields, so these saved copies are refreshed despite const;
  // Commands and Pc stay as they are.
  auto& self = const_cast<InterpreterFrame&>(*this);
  const std::string bytes = Commands.Encode();
  self.CommandData.assign(bytes.begin(), bytes.end());
  self.CommandSize = static_cast<int32_t>(bytes.size());
  self.BranchSize = static_cast<int32_t>(BranchResults.size());
  CatalogItem::WriteToStream(out);
}

void InterpreterFrame::EnsureBranchSlot(int32_t indent) {
  // A negative indent shares slot 0 and one that is too deep shares the last; indent 2 on a fresh
  // frame makes three bytes.
  const int32_t slot = std::clamp<int32_t>(indent, 0, kMaxBranchSlots - 1);
  if (BranchSize < slot + 1) {
    BranchSize = slot + 1;
    BranchResults.resize(static_cast<size_t>(BranchSize), 0);
  }
}

// The reference lasts only until the bytes grow again, since a resize may move them.
uint8_t& InterpreterFrame::Branch(int32_t indent) {
  EnsureBranchSlot(indent);
  return BranchResults[static_cast<size_t>(std::clamp<int32_t>(indent, 0, kMaxBranchSlots - 1))];
}

const EventCommand* InterpreterFrame::Current() const {
  return Pc >= 0 && static_cast<size_t>(Pc) < Commands.Count() ? &Commands[static_cast<size_t>(Pc)] : nullptr;
}

InterpreterFrame& InterpreterStack::Push() { return Append(); }

void InterpreterStack::Pop() {
  if (items_.empty()) return;
  // Moving the pointer out first leaves pop_back an empty one to destroy, so the frame itself
  // lives on.
  if (holds_ > 0) retired_.push_back(std::move(items_.back()));
  items_.pop_back();
}

void InterpreterStack::PopAll() {
  while (!items_.empty()) Pop();
}

void InterpreterStack::Release() {
  // Holds nest: after two Hold calls only the second Release frees the parked frames, and a
  // Release without a hold does nothing.
  if (holds_ > 0 && --holds_ == 0) retired_.clear();
}

InterpreterFrame* InterpreterStack::FindSerial(uint64_t serial) const {
  // The frame waiting for a result is nearly always the top one.
  for (size_t i = items_.size(); i-- > 0;) {
    auto* frame = static_cast<InterpreterFrame*>(items_[i].get());
    if (frame->Serial == serial) return frame;
  }
  return nullptr;
}

}  // namespace veskan
