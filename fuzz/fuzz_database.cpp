// The database reader on arbitrary bytes: it must either load or raise a read error, and a file
// that loads must write back, and come back through its text form, byte for byte.
#include <cstdio>
#include <cstdlib>

#include "FuzzSeeds.h"
#include "base/Errors.h"
#include "data/Database.h"
#include "data/DbSample.h"
#include "data/TextForm.h"

std::vector<std::string> VeskanFuzzSeeds() {
  using namespace veskan;
  std::vector<std::string> seeds;
  seeds.push_back(Database().Serialize());
  for (uint32_t seed = 1; seed <= 3; ++seed)
    seeds.push_back(MakeSampleDatabase(1, seed, {2, 2})->Serialize());
  return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace veskan;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  Database db;
  try {
    db.Parse(bytes, "fuzz.ldb");
  } catch (const ReadError&) {
    return 0;
  }
  // Overlong numbers at the outer level are the one form not kept.
  if (!db.OuterFormKept) return 0;
  if (db.Serialize() != bytes) {
    std::fprintf(stderr, "a database that loads does not write back its bytes\n");
    std::abort();
  }
  if (size < 64 * 1024) {
    const DataFileKind& kind = *FindDataFileKind("database");
    BuiltFile built = ParseText(DumpText(kind, db), "fuzz.txt");
    if (kind.Write(*built.Root) != bytes) {
      std::fprintf(stderr, "a database that loads does not come back through its text form\n");
      std::abort();
    }
  }
  return 0;
}
