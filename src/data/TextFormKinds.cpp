#include "data/LD_Database.h"
#include "data/TextForm.h"

namespace veskan {

namespace {

std::vector<TDataFileKind> BuiltInKinds() {
  std::vector<TDataFileKind> kinds;
  kinds.push_back({
      "database",
      kDatabaseHeader,
      [] { return std::make_unique<TLcfDatabaseFile>(); },
      [](TCatalogBaseItem& root, std::string_view bytes, const std::string& fileName) {
        static_cast<TLcfDatabaseFile&>(root).Parse(bytes, fileName);
      },
      [](const TCatalogBaseItem& root) { return static_cast<const TLcfDatabaseFile&>(root).Serialize(); },
      [](TCatalogBaseItem& root) { static_cast<TLcfDatabaseFile&>(root).PrepareForWrite(); },
  });
  return kinds;
}

std::vector<TDataFileKind>& Kinds() {
  static std::vector<TDataFileKind> kinds = BuiltInKinds();
  return kinds;
}

}  // namespace

const std::vector<TDataFileKind>& DataFileKinds() { return Kinds(); }

void RegisterDataFileKind(TDataFileKind kind) {
  for (auto& k : Kinds())
    if (k.Name == kind.Name) {
      k = std::move(kind);
      return;
    }
  Kinds().push_back(std::move(kind));
}

const TDataFileKind* FindDataFileKind(std::string_view name) {
  for (const auto& k : Kinds())
    if (k.Name == name) return &k;
  return nullptr;
}

const TDataFileKind* DetectDataFileKind(std::string_view bytes) {
  try {
    TCatalogReader in(bytes, "");
    std::string header = in.ReadPackedString();
    for (const auto& k : Kinds())
      if (k.Header == header) return &k;
  } catch (const std::exception&) {
  }
  return nullptr;
}

}  // namespace veskan
