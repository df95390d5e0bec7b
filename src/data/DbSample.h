#pragma once
// Records filled with pseudo-random values through their bindings: the generated data of the
// round-trip tests, the fuzz seeds and the benchmarks.
#include <cstdint>
#include <memory>

#include "data/Catalog.h"
#include "shell/Random.h"

namespace veskan {

class TLcfDatabaseFile;

struct TSampleOptions {
  int MaxListItems = 3;  // items per nested list
  int MaxDepth = 4;      // nesting below which lists stay empty
};

// Sets every bound field of `record` (nested lists and records too).
void FillSample(TCatalogBaseItem& record, TRandom& random, const TSampleOptions& options = {}, int depth = 0);

// A database with `recordsPerTable` filled records in every table.
std::unique_ptr<TLcfDatabaseFile> MakeSampleDatabase(int recordsPerTable, uint32_t seed,
                                                     const TSampleOptions& options = {});

}  // namespace veskan
