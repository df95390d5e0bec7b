// The check of a saved interpreter at its bounds: a position may stand at the end of its list but
// not past it, and the calls may nest as deep as the interpreter allows and no deeper.
#include <gtest/gtest.h>

#include <string>

#include "SavedInterpreterBlock.h"
#include "base/Errors.h"
#include "save/SaveCheck.h"
#include "script/Interpreter.h"

namespace veskan {
namespace {

TEST(SaveCheckBounds, APositionMayEndItsListAndCallsNestToTheLimit) {
  const uint32_t limit = static_cast<uint32_t>(Interpreter::kMaxFrames);
  struct Case {
    int32_t pc;
    uint32_t frames;
    const char* error;  // empty: the block passes
  } cases[] = {
      {0, 1, ""},
      {2, 1, ""},  // past the last command, on the end of the list
      {3, 1, "position 3 outside its list of 2 commands"},
      {0, limit, ""},
      {0, limit + 1, "nested calls"},
  };
  for (const Case& c : cases) {
    const std::string payload = test::SavedInterpreterBlock(c.pc, 0, 0, c.frames);
    SaveBlockSpan block;
    block.Id = 113;
    block.Payload = payload;
    try {
      CheckSavedInterpreters(block, "Save02.lsd");
      EXPECT_STREQ(c.error, "") << "pc " << c.pc << ", " << c.frames << " frames passed";
    } catch (const ReadError& e) {
      EXPECT_NE(std::string(c.error), "") << e.what();
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("Save02.lsd: damaged save"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace veskan
