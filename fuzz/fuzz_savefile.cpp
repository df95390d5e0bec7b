// Save files: the check of blocks and interpreter states, the header reader, and every block's
// record read and written back through the standalone save objects.
#include <string>

#include "FuzzSeeds.h"
#include "base/Errors.h"
#include "data/Catalog.h"
#include "save/SaveCheck.h"
#include "save/SaveFile.h"
#include "save/SaveFileRoot.h"

std::vector<std::string> VeskanFuzzSeeds() {
  using namespace veskan;
  SaveFileRoot root;
  std::string file = root.WriteFile();  // a new game's blocks
  CatalogWriter frame;
  frame.WriteByte(11);  // pc 1 of an empty list: damaged
  frame.WriteByte(1);
  frame.WriteByte(1);
  frame.WriteByte(0);
  CatalogWriter main;
  main.WriteByte(1);
  main.WriteByte(static_cast<uint8_t>(frame.Size() + 2));
  main.WriteByte(1);
  main.WriteByte(1);
  main.WriteBytes(frame.Bytes());
  main.WriteByte(0);
  CatalogWriter damaged;
  damaged.WritePackedString(kSaveFileHeader);
  damaged.WritePackedInt(113);
  damaged.WritePackedInt(static_cast<uint32_t>(main.Size()));
  damaged.WriteBytes(main.Bytes());
  return {file, damaged.Bytes(), file + std::string("\x81\x48\x02\x01\x00", 5)};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace veskan;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  SaveHeader header;
  SaveFile::ParseHeader(bytes, "fuzz.lsd", header);
  try {
    SummarizeSave(bytes, "fuzz.lsd");
  } catch (const GameError&) {
  }
  try {
    // Made once: building the standalone objects costs far more than reading a save into them,
    // and every read resets them first.
    static SaveFileRoot root, again;
    root.ReadFile(bytes, "fuzz.lsd");
    const std::string written = root.WriteFile();
    again.ReadFile(written, "fuzz-again.lsd");
  } catch (const GameError&) {
  }
  return 0;
}
