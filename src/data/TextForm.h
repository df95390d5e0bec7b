#pragma once
// The text form of the data files: readable, diff-friendly UTF-8 that builds back into the
// same bytes. It is generic over the records' bindings: every chunk a record binds is a
// `name = value` line, lists are `item ID { ... }` blocks, chunks no record knows are
// `@ID = <hex>` lines. See docs/text-form.md.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/TextCodec.h"
#include "data/Catalog.h"

namespace veskan {

// One kind of data file: how its root record is made, read and written around its header.
struct DataFileKind {
  std::string Name;       // "database", "map-tree", "map"
  std::string Header;     // the header string the file starts with
  std::string Extension;  // ".ldb": tells kinds that share a header apart
  std::function<std::unique_ptr<CatalogBaseItem>()> Create;
  // Reads the whole file (header included) into the root; raises ReadError.
  std::function<void(CatalogBaseItem& root, std::string_view bytes, const std::string& fileName)> Read;
  std::function<std::string(const CatalogBaseItem& root)> Write;
  // Optional: the writer's preparation of records made in memory (trimmed arrays).
  std::function<void(CatalogBaseItem& root)> Prepare;
};

// The known kinds. Registering a kind with the name of a known one replaces it.
const std::vector<DataFileKind>& DataFileKinds();
void RegisterDataFileKind(DataFileKind kind);
const DataFileKind* FindDataFileKind(std::string_view name);
// Kinds whose header the bytes start with, the one the file name's extension names first.
std::vector<const DataFileKind*> DataFileKindsForHeader(std::string_view bytes,
                                                        std::string_view fileName = "");
// The first of those; none when no kind matches.
const DataFileKind* DetectDataFileKind(std::string_view bytes, std::string_view fileName = "");

struct TextFormOptions {
  std::string Encoding = "CP932";
};

// Text of a root record of `kind`. Records read from a file are written with their chunk
// order and kept bytes, so that BuildFromText gives back the file exactly.
std::string DumpText(const DataFileKind& kind, const CatalogBaseItem& root,
                     const TextFormOptions& options = {});

struct BuiltFile {
  const DataFileKind* Kind = nullptr;
  std::unique_ptr<CatalogBaseItem> Root;
};
// Parses text made by DumpText or by hand; ReadError naming the line on any fault.
// `encodingOverride`, when not empty, replaces the encoding the text names.
BuiltFile ParseText(std::string_view text, const std::string& fileName,
                    const std::string& encodingOverride = "");

// Quoting of raw game bytes: decoded text with escapes for what does not decode.
std::string QuoteGameText(std::string_view raw, const TextCodec& codec);

// Command lists and move routes in their text lines; false when the bytes are not a whole,
// canonical encoding (the caller then shows the bytes as they are).
bool EventCommandsToText(std::string_view bytes, const TextCodec& codec, const std::string& indent,
                         std::string& out);
bool MoveCommandsToText(std::string_view bytes, const TextCodec& codec, const std::string& indent,
                        std::string& out);

}  // namespace veskan
