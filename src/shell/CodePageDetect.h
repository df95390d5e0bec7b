#pragma once
// The text of a loaded database, for telling which code page the game was made in.
#include <string>
#include <vector>

namespace veskan {

class TCatalogBaseItem;

// Every non-ASCII string field of `record` and the records and lists inside it, up to `limit`
// strings (plain ASCII decodes in every code page and tells nothing).
std::vector<std::string> CollectTextStrings(const TCatalogBaseItem& record, size_t limit = 50000);

}  // namespace veskan
