/*
 * Walks a catalog record and the records and lists bound to it, gathering strings that hold a byte
 * of 0x80 or above. CollectTextStrings starts the recursion; the calls of Collect share one output
 * vector and one limit, so the whole walk winds down once enough text is found.
 */
#include "shell/CodePageDetect.h"

#include "data/Catalog.h"

namespace veskan {
namespace {

void Collect(const TCatalogBaseItem& record, std::vector<std::string>& out, size_t limit, int depth) {
  // Records nest a few levels at most; the bound only guards against a cycle of references.
  if (depth > 16) return;
  for (uint32_t id : record.BoundIds()) {
    if (out.size() >= limit) return;
    TCatalogVarData d;
    if (!record.Describe(id, d)) continue;
    switch (d.Kind) {
      case TBindKind::BindString: {
        const std::string& s = d.StringTarget();
        for (unsigned char c : s) {
          // One such byte is enough: the string is stored once, however many follow.
          if (c >= 0x80) {
            out.push_back(s);
            break;
          }
        }
        break;
      }
      case TBindKind::BindRecord:
        Collect(d.RecordTarget(), out, limit, depth + 1);
        break;
      case TBindKind::BindList: {
        const TCatalogBase& list = d.ListTarget();
        for (size_t i = 0; i < list.Count() && out.size() < limit; ++i)
          Collect(*list.BaseItemAt(static_cast<int64_t>(i)), out, limit, depth + 1);
        break;
      }
      default: break;
    }
  }
}

}  // namespace

std::vector<std::string> CollectTextStrings(const TCatalogBaseItem& record, size_t limit) {
  std::vector<std::string> out;
  Collect(record, out, limit, 0);
  return out;
}

}  // namespace veskan
