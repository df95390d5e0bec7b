// The title's continue test reading save headers.
#include <cstring>
#include <string>

#include "FuzzSeeds.h"
#include "data/Catalog.h"
#include "ui/TitleScene.h"

std::vector<std::string> VeskanFuzzSeeds() {
  using namespace veskan;
  // A record is an id, a length and that many bytes, closed by a 0 id. Here field 1 holds the 8
  // raw bytes of a double.
  CatalogWriter record;
  record.WriteByte(1);
  record.WriteByte(8);
  double stamp = 46000.25;
  char raw[8];
  std::memcpy(raw, &stamp, 8);
  record.WriteBytes(std::string_view(raw, 8));
  record.WriteByte(0);
  CatalogWriter file;
  file.WritePackedString("LcfSaveData");
  file.WritePackedInt(101);  // a block before the header is skipped
  file.WritePackedInt(2);
  file.WriteBytes("\x01\x00");
  file.WritePackedInt(100);
  // The length goes before the content, so the record is built in its own writer first.
  file.WritePackedInt(static_cast<uint32_t>(record.Size()));
  file.WriteBytes(record.Bytes());
  return {file.Bytes()};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The answer is ignored and nothing is caught, so an exception counts as a failure.
  veskan::SaveBytesHaveGame(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.lsd");
  return 0;
}
