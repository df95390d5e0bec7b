#pragma once
// Records filled with pseudo-random values through their bindings: the generated data of the
// round-trip tests, the fuzz seeds and the benchmarks.
#include <cstdint>
#include <memory>

#include "base/Random.h"
#include "data/Catalog.h"

namespace veskan {

class Database;

struct SampleOptions {
  int MaxListItems = 3;  // items per nested list
  int MaxDepth = 4;      // nesting below which lists stay empty
};

// Sets every bound field of `record` (nested lists and records too).
void FillSample(CatalogBaseItem& record, Random& random, const SampleOptions& options = {}, int depth = 0);

// A database with `recordsPerTable` filled records in every table.
std::unique_ptr<Database> MakeSampleDatabase(int recordsPerTable, uint32_t seed,
                                             const SampleOptions& options = {});

}  // namespace veskan
