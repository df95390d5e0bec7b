/*
 * Keeps the list of data file kinds and finds a kind by its name or by the header at the start of
 * a file. Each entry bundles the functions that create, read and write one root record, so generic
 * code can work through CatalogBaseItem alone. A database is its own root, while the map tree and
 * the map are wrapped in small root classes that expose their parts, and the bytes after them, as
 * bound fields. Lookups return pointers into the list, so registering a new kind can invalidate
 * pointers obtained earlier.
 */
#include <algorithm>
#include <cctype>

#include "data/Database.h"
#include "data/MapRecord.h"
#include "data/MapTree.h"
#include "data/TextForm.h"

namespace veskan {

namespace {

// The map-tree file is not one record: its parts are shown as the fields of a stand-in root.
class MapTreeFileRoot : public CatalogBaseItem {
 public:
  MapTree Tree;
  std::vector<uint8_t> Trailing;

  // These ids number the parts of the wrapper itself. The file's own layout is handled by
  // Tree.ReadFile and Tree.WriteFile, which the kind's reader and writer call.
  void BindChunk(uint32_t id, CatalogVarData& d, bool) override {
    switch (id) {
      case 1:
        d.List("entries", Tree);
        break;
      case 2:
        d.Buffer("tree_order", Tree.TreeOrder);
        break;
      case 3:
        d.Integer("active_node", Tree.ActiveNode, 0);
        break;
      case 4:
        d.Record("start_position", Tree.StartPosition);
        break;
      case 5:
        d.Buffer("trailing_bytes", Trailing);
        break;
    }
  }
};

// A map file: the map record and whatever follows it.
class MapFileRoot : public CatalogBaseItem {
 public:
  MapRecord Map;
  std::vector<uint8_t> Trailing;

  void BindChunk(uint32_t id, CatalogVarData& d, bool) override {
    switch (id) {
      case 1:
        d.Record("map", Map);
        break;
      case 2:
        d.Buffer("trailing_bytes", Trailing);
        break;
    }
  }
};

// The trailing bytes are a string in the map classes but a byte vector in the root classes, where
// d.Buffer binds them. These two convert between the forms byte for byte, zeros included.
std::vector<uint8_t> ToBytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }
std::string FromBytes(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

std::vector<DataFileKind> BuiltInKinds() {
  std::vector<DataFileKind> kinds;
  kinds.push_back({
      "database",
      kDatabaseHeader,
      ".ldb",
      [] { return std::make_unique<Database>(); },
      [](CatalogBaseItem& root, std::string_view bytes, const std::string& fileName) {
        // The cast is unchecked, here and in the other kinds: root must come from the Create
        // function of the same kind.
        static_cast<Database&>(root).Parse(bytes, fileName);
      },
      [](const CatalogBaseItem& root) { return static_cast<const Database&>(root).Serialize(); },
      [](CatalogBaseItem& root) { static_cast<Database&>(root).PrepareForWrite(); },
  });
  // The last member, Prepare, is left empty for this kind and for "map". Calling an empty
  // std::function throws, so callers have to test it first.
  kinds.push_back({
      "map-tree",
      std::string(kMapFileHeader),
      ".lmt",
      [] { return std::make_unique<MapTreeFileRoot>(); },
      [](CatalogBaseItem& root, std::string_view bytes, const std::string& fileName) {
        auto& r = static_cast<MapTreeFileRoot&>(root);
        r.Tree.ReadFile(bytes, fileName);
        r.Trailing = ToBytes(r.Tree.TrailingBytes);
      },
      [](const CatalogBaseItem& root) {
        // Trailing is the copy that counts on writing: it replaces Tree.TrailingBytes, so a change
        // made only there is lost. The const_cast allows this store, which means that writing does
        // modify the root passed in.
        auto& r = const_cast<MapTreeFileRoot&>(static_cast<const MapTreeFileRoot&>(root));
        r.Tree.TrailingBytes = FromBytes(r.Trailing);
        return r.Tree.WriteFile();
      },
      {},
  });
  kinds.push_back({
      "map",
      std::string(kMapFileHeader),
      ".lmu",
      [] { return std::make_unique<MapFileRoot>(); },
      [](CatalogBaseItem& root, std::string_view bytes, const std::string& fileName) {
        auto& r = static_cast<MapFileRoot&>(root);
        r.Map.ReadFile(bytes, fileName);
        r.Trailing = ToBytes(r.Map.TrailingBytes);
      },
      [](const CatalogBaseItem& root) {
        auto& r = const_cast<MapFileRoot&>(static_cast<const MapFileRoot&>(root));
        r.Map.TrailingBytes = FromBytes(r.Trailing);
        return r.Map.WriteFile();
      },
      {},
  });
  return kinds;
}

std::vector<DataFileKind>& Kinds() {
  // Built on first use, so a kind registered during static initialisation in another source file
  // still finds the built-in ones in place.
  static std::vector<DataFileKind> kinds = BuiltInKinds();
  return kinds;
}

}  // namespace

const std::vector<DataFileKind>& DataFileKinds() { return Kinds(); }

void RegisterDataFileKind(DataFileKind kind) {
  for (auto& k : Kinds())
    if (k.Name == kind.Name) {
      // Replacing in place keeps the kind's position, which decides between kinds that share a
      // header, and existing pointers to the entry now see the new kind.
      k = std::move(kind);
      return;
    }
  Kinds().push_back(std::move(kind));
}

const DataFileKind* FindDataFileKind(std::string_view name) {
  for (const auto& k : Kinds())
    if (k.Name == name) return &k;
  return nullptr;
}

std::vector<const DataFileKind*> DataFileKindsForHeader(std::string_view bytes, std::string_view fileName) {
  std::vector<const DataFileKind*> out;
  std::string header;
  try {
    CatalogReader in(bytes, "");
    // Input too short or malformed for a packed string raises an exception, which is taken as "no
    // kind matches" and gives an empty list.
    header = in.ReadPackedString();
  } catch (const std::exception&) {
    return out;
  }
  // Only the file name is lower-cased, so "MAP.LMU" matches ".lmu", but an extension registered in
  // capitals would never match. The cast to unsigned char is needed because tolower is undefined
  // for negative values.
  auto endsWith = [](std::string_view s, std::string_view tail) {
    if (s.size() < tail.size()) return false;
    for (size_t i = 0; i < tail.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(s[s.size() - tail.size() + i])) != tail[i]) return false;
    return true;
  };
  // Kinds named by the file's extension first: two kinds may share a header.
  for (const auto& k : Kinds())
    if (k.Header == header && !k.Extension.empty() && endsWith(fileName, k.Extension)) out.push_back(&k);
  // Adds the remaining kinds with this header, skipping those already listed. For a map header and
  // "a.lmu" the result is "map", then "map-tree"; without a file name, list order puts "map-tree"
  // first.
  for (const auto& k : Kinds())
    if (k.Header == header && std::find(out.begin(), out.end(), &k) == out.end()) out.push_back(&k);
  return out;
}

const DataFileKind* DetectDataFileKind(std::string_view bytes, std::string_view fileName) {
  auto kinds = DataFileKindsForHeader(bytes, fileName);
  return kinds.empty() ? nullptr : kinds.front();
}

}  // namespace veskan
