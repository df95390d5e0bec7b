#pragma once
// Checks a save file before anything of it is taken: the block framing and the interpreter
// states it holds (positions, selector bytes, nesting), so that a damaged save is one clear
// message instead of an interpreter running outside its lists.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace veskan {

struct SaveBlockSpan {
  uint32_t Id = 0;
  uint64_t Offset = 0;  // of the payload in the file
  std::string_view Payload;
};

// The header string and the blocks in file order; ReadError naming the file on a bad header or
// a block that passes the end of the file.
std::vector<SaveBlockSpan> SplitSaveBlocks(std::string_view bytes, const std::string& fileName);

// Raises ReadError ("damaged save: ...") unless every block a save always holds (100 to 114) is
// there once and in order; blocks of later runtimes may stand anywhere between them.
void CheckSaveBlockOrder(const std::vector<SaveBlockSpan>& blocks, const std::string& fileName);

// Raises ReadError ("damaged save: ...") for an interpreter of block 111 (map events), 113 (the
// main one) or 114 (common events) whose frame count, position, selector size or command indent
// is out of range. Other blocks pass.
void CheckSavedInterpreters(const SaveBlockSpan& block, const std::string& fileName);

// What a tool needs to tell whether a save takes its map events back.
struct SaveSummary {
  double TimeStamp = 0;
  int32_t MapId = 0;
  int32_t MapSaveCount = 0;
  int32_t DatabaseSaveCount = 0;
  bool HasParty = false;
};
// Splits and checks the whole file; ReadError on any fault.
SaveSummary SummarizeSave(std::string_view bytes, const std::string& fileName);

}  // namespace veskan
