/*
 * Generates databases full of pseudo-random records by walking each record's bindings instead of
 * naming its fields. FillSample asks for the bound ids, describes each one and writes a value that
 * suits its kind, calling itself for nested lists and records. All draws come from one Random
 * passed by reference, so the values depend on the seed and on the order of the draws; adding a
 * binding or an extra draw shifts everything after it.
 */
#include "data/DbSample.h"

#include <cstring>
#include <string>
#include <vector>

#include "data/Database.h"

namespace veskan {

namespace {

const char* const kTexts[] = {
    "",
    "Alex",
    "(OFF)",
    "\x83\x65\x83\x58\x83\x67",  // a double-byte word
    "Potion of \x95\x5C",
    "line\nbreak",
    "quote \" and \\",
};

std::string SampleText(Random& random) { return kTexts[random.Next(sizeof kTexts / sizeof kTexts[0])]; }

// Two of the six cases fall to the default, so small values are the likeliest. The others give the
// field's default, 0, a negative from -1 to -1000, or an even number up to 2147483646, which still
// fits an int32_t.
int32_t SampleInteger(Random& random, int32_t def) {
  switch (random.Next(6)) {
    case 0:
      return def;
    case 1:
      return 0;
    case 2:
      return -1 - random.Next(1000);
    case 3:
      return random.Next(1 << 30) * 2;
    default:
      return random.Next(200);
  }
}

// Writes 0 to 3 random commands and then one whose code, indent, text length and parameter count
// are all 0. With n = 0 the result is just those four zero bytes, the same as a reset command
// page.
std::string SampleEventCommands(Random& random) {
  CatalogWriter w;
  int n = random.Next(4);
  for (int i = 0; i <= n; ++i) {
    bool last = i == n;
    w.WritePackedInt(last ? 0 : 10000 + random.Next(2000));
    w.WritePackedInt(last ? 0 : random.Next(3));
    w.WritePackedString(last ? "" : SampleText(random));
    int params = last ? 0 : random.Next(5);
    w.WritePackedInt(params);
    for (int p = 0; p < params; ++p) w.WritePackedInt(static_cast<uint32_t>(SampleInteger(random, 0)));
  }
  return std::move(w.Bytes());
}

// Codes run from 0 to 41, and only 32 to 35 carry operands: one number for 32 and 33, a text and
// one number for 34, a text and three numbers for 35. There is no closing command, so n = 0 gives
// empty bytes.
std::string SampleMoveCommands(Random& random) {
  CatalogWriter w;
  int n = random.Next(5);
  for (int i = 0; i < n; ++i) {
    int code = random.Next(42);
    w.WritePackedInt(code);
    if (code == 32 || code == 33) w.WritePackedInt(random.Next(100));
    if (code == 34) {
      w.WritePackedString(SampleText(random));
      w.WritePackedInt(random.Next(8));
    }
    if (code == 35) {
      w.WritePackedString(SampleText(random));
      for (int k = 0; k < 3; ++k) w.WritePackedInt(random.Next(101));
    }
  }
  return std::move(w.Bytes());
}

}  // namespace

void FillSample(CatalogBaseItem& record, Random& random, const SampleOptions& options, int depth) {
  CatalogVarData d;
  for (uint32_t id : record.BoundIds()) {
    record.Describe(id, d);
    switch (d.Kind) {
      case BindKind::BindInteger:
        d.SetInteger(SampleInteger(random, d.IntDefault));
        break;
      case BindKind::BindBoolean:
        d.BooleanTarget() = random.Next(2);
        break;
      case BindKind::BindReal:
        d.RealTarget() = random.Next(2) ? 0.0 : random.Next(100000) / 64.0 - 50;
        break;
      case BindKind::BindString:
        d.StringTarget() = SampleText(random);
        break;
      case BindKind::BindBlock: {
        // Often left at its reset value, the common case in real files.
        if (random.Next(2)) break;
        auto* p = static_cast<uint8_t*>(d.Target);
        for (uint32_t i = 0; i < d.Size; ++i) p[i] = static_cast<uint8_t>(random.Next(8));
        break;
      }
      case BindKind::BindBuffer: {
        std::string bytes;
        if (d.Form == BufferForm::EventCommands) {
          bytes = SampleEventCommands(random);
        } else if (d.Form == BufferForm::MoveCommands) {
          bytes = SampleMoveCommands(random);
        } else {
          // The length is a whole number of elements, 0 to 8 of them; with 4-byte elements that is
          // at most 32 bytes.
          bytes.resize(static_cast<size_t>(random.Next(9)) * d.ElementSize);
          for (char& c : bytes) c = static_cast<char>(random.Next(5));
        }
        // Only the raw bytes are set. A command page's decoded Commands do not follow until
        // DecodeCommands is called.
        d.BufferAssign(d.Target, bytes);
        break;
      }
      case BindKind::BindList: {
        CatalogBase& list = d.ListTarget();
        list.Clear();
        // The list is already cleared here, so at the depth limit it stays empty. From
        // MakeSampleDatabase, which starts at depth 1, the default limit of 4 fills lists at
        // depths 1 to 3.
        if (depth >= options.MaxDepth) break;
        int n = random.Next(options.MaxListItems + 1);
        int32_t itemId = random.Next(2);  // some lists count from 0
        for (int i = 0; i < n; ++i) {
          // Each step is 1 to 3, so ids rise strictly and no item is filled twice, while gaps
          // still occur: from 0, steps of 1, 3 and 1 give ids 1, 4 and 5.
          itemId += 1 + (random.Next(4) == 0 ? random.Next(3) : 0);
          FillSample(list.BaseFindOrCreate(itemId), random, options, depth + 1);
        }
        break;
      }
      case BindKind::BindRecord:
        FillSample(d.RecordTarget(), random, options, depth + 1);
        break;
      case BindKind::BindNone:
        break;
    }
  }
}

std::unique_ptr<Database> MakeSampleDatabase(int recordsPerTable, uint32_t seed,
                                             const SampleOptions& options) {
  auto db = std::make_unique<Database>();
  Random random(seed);
  CatalogVarData d;
  for (uint32_t id : db->BoundIds()) {
    db->Describe(id, d);
    if (d.Kind == BindKind::BindRecord) {
      FillSample(d.RecordTarget(), random, options, 1);
      continue;
    }
    CatalogBase& list = d.ListTarget();
    list.ResetToCount(recordsPerTable);
    // Relies on ResetToCount numbering its records from 1 without gaps, since the pointer found is
    // used untested.
    for (int i = 1; i <= recordsPerTable; ++i) FillSample(*list.BaseFindById(i), random, options, 1);
  }
  return db;
}

}  // namespace veskan
