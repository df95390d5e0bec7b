#include "data/CatalogBaseItem.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>

#include "data/CatalogBase.h"
#include "data/CatalogReader.h"
#include "data/CatalogWriter.h"

namespace veskan {

namespace {

// Payload positions of the chunks of the records being read, so that a chunk shadowed by a
// later one with the same id can keep its bytes. A stack shared by nested reads.
struct Span {
  size_t Pos, Length;
  const void* Target;
  uint32_t Id;
  int32_t Kept;  // index of the chunk's entry in gTrace (from the record's base), -1 for none
};
thread_local std::vector<Span> gSpans;
thread_local std::vector<ChunkTrace> gTrace;

// For each record being read (one per nesting level), where the last chunk of each id and of
// each shared field lies, so that a repeated chunk looks back at one chunk and not at all of
// them. Entries belong to the read whose epoch they carry: a table is reused by every record
// read at its level without being cleared.
constexpr uint32_t kTrackedIds = 1000;
struct LastChunks {
  std::vector<uint32_t> Epoch = std::vector<uint32_t>(kTrackedIds, 0);
  std::vector<uint32_t> Span = std::vector<uint32_t>(kTrackedIds, 0);
  uint32_t SharedEpoch = 0;
  std::vector<std::pair<const void*, uint32_t>> Shared;  // field, span
};
thread_local std::vector<std::unique_ptr<LastChunks>> gLastChunks;
thread_local uint32_t gEpoch = 0;
thread_local int gNesting = 0;

struct NestingGuard {
  NestingGuard() { ++gNesting; }
  ~NestingGuard() { --gNesting; }
};

}  // namespace

namespace {

// Ids of one class found once: records of a few classes come in runs (a list's items and what
// they hold), so recent answers are checked first. Each caller has its own cache and list.
struct IdCache {
  std::unordered_map<std::type_index, std::vector<uint32_t>> All;
  struct Recent {
    const std::type_info* Type;
    const std::vector<uint32_t>* Ids;
  };
  Recent Last[8] = {};
  unsigned Next = 0;
};

template <class Compute>
const std::vector<uint32_t>& CachedIds(IdCache& cache, const CatalogBaseItem& record, Compute compute) {
  const std::type_info& type = typeid(record);
  for (const IdCache::Recent& r : cache.Last)
    if (r.Type == &type) return *r.Ids;
  auto [it, fresh] = cache.All.try_emplace(std::type_index(type));
  if (fresh) compute(it->second);
  cache.Last[cache.Next++ % 8] = {&type, &it->second};
  return it->second;
}

}  // namespace

const std::vector<uint32_t>& CatalogBaseItem::BoundIds() const {
  thread_local IdCache cache;
  return CachedIds(cache, *this, [&](std::vector<uint32_t>& ids) {
    CatalogVarData d;
    for (uint32_t id = 1; id <= 999; ++id)
      if (Describe(id, d)) ids.push_back(id);
  });
}

const std::vector<uint32_t>& CatalogBaseItem::NestedIds() const {
  thread_local IdCache cache;
  return CachedIds(cache, *this, [&](std::vector<uint32_t>& ids) {
    CatalogVarData d;
    for (uint32_t id : BoundIds())
      if (Describe(id, d) && (d.Kind == BindKind::BindList || d.Kind == BindKind::BindRecord))
        ids.push_back(id);
  });
}

// The bound ids whose field the plain rules write even at its reset value (always-written
// kinds, reset values off the chunk default), found on a freshly reset record. Whether a reset
// field equals its chunk default is taken to be the same for every record of a class.
static const std::vector<uint32_t>& ResetWrittenIds(const CatalogBaseItem& freshlyReset) {
  thread_local IdCache cache;
  return CachedIds(cache, freshlyReset, [&](std::vector<uint32_t>& ids) {
    CatalogVarData d;
    for (uint32_t id : freshlyReset.BoundIds())
      if (freshlyReset.Describe(id, d) && !d.IsOmittedByDefault()) ids.push_back(id);
  });
}

bool CatalogBaseItem::Describe(uint32_t id, CatalogVarData& d, bool reading) const {
  d.Clear();
  const_cast<CatalogBaseItem*>(this)->BindChunk(id, d, reading);
  return d.Kind != BindKind::BindNone;
}

void CatalogBaseItem::Assign(const CatalogBaseItem& source) {
  if (&source == this) return;
  CatalogWriter w;
  source.WriteToStream(w);
  CatalogReader r(w.Bytes(), "(copy)");
  r.SetUnbounded();
  ReadFromStream(r);
}

void CatalogBaseItem::ReadFromStream(CatalogReader& in) { ReadChunks(in, false); }

void CatalogBaseItem::WriteToStream(CatalogWriter& out) const { WriteChunks(out, true); }

void CatalogBaseItem::ReadChunks(CatalogReader& in, bool untilEnd) {
  if (!justReset_) Reset();
  justReset_ = false;
  trace_.clear();
  traced_ = true;
  plain_ = false;
  bool plain = true;
  // Thread-local stacks taken once: each use would otherwise check their initialisation.
  std::vector<Span>& spans = gSpans;
  std::vector<ChunkTrace>& traces = gTrace;
  uint32_t lastId = 0;
  // Scratch stacks shared by nested reads: every chunk's place, and entries only for chunks
  // whose bytes are kept. They move to the record at the end, so that a record allocates its
  // trace at most once, and not at all when it holds what the plain rules write.
  const size_t spanBase = spans.size();
  const size_t traceBase = traces.size();
  auto keep = [&](Span& span) -> ChunkTrace& {
    if (span.Kept < 0) {
      span.Kept = static_cast<int32_t>(traces.size() - traceBase);
      traces.emplace_back();
      traces.back().Id = span.Id;
    }
    return traces[traceBase + static_cast<size_t>(span.Kept)];
  };
  const std::vector<uint32_t>& resetWritten = ResetWrittenIds(*this);
  NestingGuard nesting;
  if (gNesting > kMaxRecordNesting)
    in.Fail("records nested deeper than " + std::to_string(kMaxRecordNesting) + " levels");
  if (gLastChunks.size() < static_cast<size_t>(gNesting))
    gLastChunks.push_back(std::make_unique<LastChunks>());
  LastChunks& last = *gLastChunks[static_cast<size_t>(gNesting - 1)];
  if (++gEpoch == 0) {  // wrapped: no entry may look current
    for (auto& table : gLastChunks) std::fill(table->Epoch.begin(), table->Epoch.end(), 0u);
    gEpoch = 1;
  }
  const uint32_t epoch = gEpoch;
  auto seen = [&](uint32_t id) { return id < kTrackedIds && last.Epoch[id] == epoch; };
  if (last.SharedEpoch != epoch) {
    last.Shared.clear();
    last.SharedEpoch = epoch;
  }
  CatalogVarData d;
  uint32_t repeats = 0;
  try {
    for (;;) {
      if (untilEnd && in.AtEnd()) break;
      uint32_t id = in.ReadPackedInt();
      if (id == 0 && !untilEnd) break;
      uint64_t length = in.ReadPackedInt();
      const uint64_t p = in.Pos();
      if (p + length > in.Size())
        in.FailAt(p, "chunk " + std::to_string(id) + " of length " + std::to_string(length) +
                         " passes the end of its data");
      const std::string_view payload = in.Bytes().substr(p, static_cast<size_t>(length));

      d.Clear();
      BindChunk(id, d, true);

      // An earlier chunk for the same field is dead; keep its bytes so that writing gives them
      // back. Only the last earlier one can still be live: each repeat settles those before it.
      auto shadow = [&](uint32_t spanIndex) {
        Span& span = spans[spanBase + spanIndex];
        ChunkTrace& t = keep(span);
        if (t.How == ChunkTrace::Raw) return;
        t.How = ChunkTrace::Raw;
        t.Bytes.assign(in.Bytes().substr(span.Pos, span.Length));
        in.Charge(sizeof(ChunkTrace) + span.Length, "repeated chunks");
        t.Canonical.clear();
        plain = false;
      };
      if (seen(id)) {
        if (++repeats > kMaxChunkRepeats)
          in.FailAt(
              p, "chunk ids repeated more than " + std::to_string(kMaxChunkRepeats) + " times in one record");
        shadow(last.Span[id]);
      }
      if (d.SharedTarget)
        for (const auto& [target, spanIndex] : last.Shared)
          if (target == d.Target) shadow(spanIndex);

      bool exact = true;
      const uint64_t oddBefore = in.OddNumbers();
      switch (d.Kind) {
        case BindKind::BindNone:
          exact = false;
          break;
        case BindKind::BindInteger: {
          uint32_t v = in.ReadPackedInt();
          d.SetInteger(static_cast<int32_t>(v));
          exact = in.Pos() == p + length && static_cast<uint32_t>(d.GetInteger()) == v;
          break;
        }
        case BindKind::BindBlock:
          exact = length == d.Size;
          if (exact) std::memcpy(d.Target, payload.data(), d.Size);
          break;
        case BindKind::BindBuffer:
          d.BufferAssign(d.Target, payload);
          exact = length % d.Size == 0;
          break;
        case BindKind::BindString:
          d.StringTarget().assign(payload);
          break;
        // A nested list or record reads only its own chunk's bytes: one that claimed more would
        // take the bytes of the chunks after it, and the file written back would not read.
        case BindKind::BindList: {
          CatalogReader nested(payload, in, in.BaseOffset() + p);
          d.ListTarget().ReadFromStream(nested);
          exact = d.ListTarget().ReadWasExact() && nested.AtEnd() && nested.OddNumbers() == 0;
          break;
        }
        case BindKind::BindRecord: {
          CatalogReader nested(payload, in, in.BaseOffset() + p);
          d.RecordTarget().ReadFromStream(nested);
          exact = nested.AtEnd() && nested.OddNumbers() == 0;
          break;
        }
        case BindKind::BindBoolean:
          exact = length == 1 && static_cast<uint8_t>(payload[0]) <= 1;
          if (length == 1) d.BooleanTarget() = payload[0] != 0;
          break;
        case BindKind::BindReal:
          exact = length == 8;
          if (exact) std::memcpy(d.Target, payload.data(), 8);
          break;
      }
      // A number in the payload (nested ids, lengths, counts too) that its value would not
      // write back the same way: the payload is kept as it was.
      if (in.OddNumbers() != oddBefore) exact = false;
      plain = plain && exact && id > lastId && !d.SharedTarget && !d.IsOmittedByDefault();
      lastId = id;
      const uint32_t spanIndex = static_cast<uint32_t>(spans.size() - spanBase);
      spans.push_back({static_cast<size_t>(p), static_cast<size_t>(length), d.Target, id, -1});
      if (id < kTrackedIds) {
        last.Epoch[id] = epoch;
        last.Span[id] = spanIndex;
      }
      if (d.SharedTarget) {
        auto entry = std::find_if(last.Shared.begin(), last.Shared.end(),
                                  [&](const auto& e) { return e.first == d.Target; });
        if (entry == last.Shared.end())
          last.Shared.emplace_back(d.Target, spanIndex);
        else
          entry->second = spanIndex;
      }
      if (!exact) {
        ChunkTrace& t = keep(spans.back());
        t.Bytes.assign(payload);
        in.Charge(sizeof(ChunkTrace) + payload.size(), "kept chunks");
        if (d.Kind == BindKind::BindNone) {
          t.How = ChunkTrace::Raw;
        } else {
          t.How = ChunkTrace::Kept;
          t.Canonical = d.EncodedPayload();
        }
      }
      in.Seek(p + length);
    }
  } catch (...) {
    spans.resize(spanBase);
    traces.resize(traceBase);
    throw;
  }

  // Chunks the file lacked whose field the plain rules would still write (always-written kinds,
  // reset values off the chunk default) stay absent until their field changes.
  const size_t absentBase = traces.size();
  for (uint32_t id : resetWritten) {
    if (seen(id) || !Describe(id, d) || d.IsOmittedByDefault()) continue;
    traces.emplace_back();
    ChunkTrace& t = traces.back();
    t.Id = id;
    t.How = ChunkTrace::Absent;
    t.Canonical = d.EncodedPayload();
    in.Charge(sizeof(ChunkTrace) + t.Canonical.size(), "records without their chunks");
  }
  plain = plain && traces.size() == absentBase;
  if (plain) {
    plain_ = true;
  } else {
    trace_.reserve(spans.size() - spanBase + traces.size() - absentBase);
    for (size_t i = spanBase; i < spans.size(); ++i) {
      const Span& span = spans[i];
      if (span.Kept >= 0) {
        trace_.push_back(std::move(traces[traceBase + static_cast<size_t>(span.Kept)]));
      } else {
        trace_.emplace_back();
        trace_.back().Id = span.Id;
      }
    }
    for (size_t i = absentBase; i < traces.size(); ++i) trace_.push_back(std::move(traces[i]));
  }
  spans.resize(spanBase);
  traces.resize(traceBase);
}

const std::vector<ChunkTrace>& CatalogBaseItem::Trace() const {
  if (!plain_) return trace_;
  plainTrace_.clear();
  for (const PlannedChunk& c : PlanChunks()) {
    ChunkTrace t;
    t.Id = c.Id;
    plainTrace_.push_back(std::move(t));
  }
  return plainTrace_;
}

std::vector<CatalogBaseItem::PlannedChunk> CatalogBaseItem::PlanChunks() const {
  std::vector<PlannedChunk> plan;
  CatalogVarData d;
  if (!traced_ || plain_) {
    for (uint32_t id : BoundIds())
      if (Describe(id, d) && !d.IsOmittedByDefault()) plan.push_back({id, nullptr, d, true, nullptr});
    return plan;
  }

  // Fields absent from the file that now need writing go in ascending-id position. A field
  // counts as present when any remembered chunk holds it (two ids may share one field).
  std::vector<PlannedChunk> extras;
  {
    std::vector<const void*> present;
    std::vector<const ChunkTrace*> absent;
    for (const ChunkTrace& t : trace_) {
      if (t.How == ChunkTrace::Absent)
        absent.push_back(&t);
      else if (Describe(t.Id, d, true))
        present.push_back(d.Target);
    }
    std::sort(present.begin(), present.end());
    for (uint32_t id : BoundIds()) {
      if (!Describe(id, d) || std::binary_search(present.begin(), present.end(), d.Target)) continue;
      auto a = std::find_if(absent.begin(), absent.end(), [id](const ChunkTrace* t) { return t->Id == id; });
      bool changed = a != absent.end() ? d.EncodedPayload() != (*a)->Canonical : !d.IsOmittedByDefault();
      if (changed) extras.push_back({id, nullptr, d, true, nullptr});
    }
  }

  size_t next = 0;
  for (const ChunkTrace& t : trace_) {
    if (t.How == ChunkTrace::Absent) continue;
    while (next < extras.size() && extras[next].Id < t.Id) plan.push_back(extras[next++]);
    // Chunks that were read are described as the reader saw them (some ids bind only then).
    bool bound = Describe(t.Id, d, true);
    switch (t.How) {
      case ChunkTrace::Field:
        if (bound) plan.push_back({t.Id, nullptr, d, true, &t});
        break;
      case ChunkTrace::Kept:
        if (!bound || d.EncodedPayload() == t.Canonical)
          plan.push_back({t.Id, &t.Bytes, d, bound, &t});
        else
          plan.push_back({t.Id, nullptr, d, true, &t});
        break;
      default:
        plan.push_back({t.Id, &t.Bytes, d, bound, &t});
    }
  }
  while (next < extras.size()) plan.push_back(extras[next++]);
  return plan;
}

void CatalogBaseItem::WriteChunks(CatalogWriter& out, bool endMarker) const {
  for (const PlannedChunk& c : PlanChunks()) {
    out.WritePackedInt(c.Id);
    if (c.RawBytes) {
      out.WritePackedString(*c.RawBytes);
      continue;
    }
    const CatalogVarData& d = c.Binding;
    switch (d.Kind) {
      case BindKind::BindInteger: {
        uint32_t v = static_cast<uint32_t>(d.GetInteger());
        out.WriteByte(static_cast<uint8_t>(PackedIntSize(v)));
        out.WritePackedInt(v);
        break;
      }
      case BindKind::BindString:
        out.WritePackedString(d.StringTarget());
        break;
      case BindKind::BindBuffer:
        out.WritePackedString(d.BufferBytes(d.Target));
        break;
      default:
        out.WritePackedString(d.EncodedPayload());
    }
  }
  if (endMarker) out.WriteByte(0);
}

}  // namespace veskan
