// --random-input drives the whole player with random presses and holds of every input: the same
// seed gives the same run, another seed another one.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>

#include "demo/DemoFixture.h"
#include "input/MultiInput.h"

namespace veskan {
namespace {

namespace fs = std::filesystem;

struct RandomRun {
  std::string hashes;
  std::string recorded;
};

// Plays one run into its own folder, so that runs don't overwrite each other's output. A failed
// run is only noted here and may return empty strings, which the caller has to rule out.
RandomRun RunRandom(const fs::path& out, uint32_t seed) {
  fs::create_directories(out);
  const std::string command = std::string(VESKAN_PLAYER) + " --headless --frames 3000 --game " +
                              test::Quoted(test::BuiltDemo()) + " --random-input " + std::to_string(seed) +
                              " --frame-hashes " + test::Quoted(out / "hashes.txt") + " --record-input " +
                              test::Quoted(out / "recorded.input") + " 2>/dev/null";
  EXPECT_EQ(test::Run(command), 0) << command;
  return {test::ReadFileBytes(out / "hashes.txt"), test::ReadFileBytes(out / "recorded.input")};
}

TEST(RandomInput, SameSeedSameRunAndEveryInputIsUsed) {
  const fs::path root = test::FreshFolder("random-input");
  const RandomRun a = RunRandom(root / "a", 11), b = RunRandom(root / "b", 11), c = RunRandom(root / "c", 12);
  // Two runs that wrote nothing would compare equal, so emptiness is ruled out first.
  ASSERT_FALSE(a.hashes.empty());
  EXPECT_EQ(a.hashes, b.hashes);
  EXPECT_EQ(a.recorded, b.recorded);
  EXPECT_NE(a.recorded, c.recorded);

  // What the recorder saw: every input went down, presses and holds both.
  std::set<std::string> used;
  bool presses = false, holds = false;
  std::istringstream lines(a.recorded);
  std::string frame, verb, input;
  // Reads word by word. A comment line is recognised by its first word and the rest of it is
  // dropped. "420 hold right 30" gives the frame, the verb and the input, then one more word for
  // the length.
  while (lines >> frame) {
    if (frame[0] == '#') {
      std::getline(lines, frame);
      continue;
    }
    lines >> verb >> input;
    used.insert(input);
    presses = presses || verb == "press";
    if (verb == "hold") {
      holds = true;
      // The length is read only to get past it. Left in the stream, it would be taken for the next
      // line's frame number and shift every field after it.
      lines >> frame;
    }
  }
  // Goes by the program's own list of inputs, so an input added there must turn up in the
  // recording too.
  for (int i = 0; i < liCount; ++i) EXPECT_TRUE(used.count(LogicalInputName(i))) << LogicalInputName(i);
  EXPECT_TRUE(presses);
  EXPECT_TRUE(holds);
}

TEST(RandomInput, CannotBeMixedWithAnInputScript) {
  EXPECT_EQ(test::Run(std::string(VESKAN_PLAYER) + " --headless --random-input 1 --input x.input 2>/dev/null"), 2);
}

}  // namespace
}  // namespace veskan
