// The runtime system state as a chunked record: what a save writes comes back when read.
#include <gtest/gtest.h>

#include "data/Catalog.h"
#include "game/SystemState.h"

namespace veskan {
namespace {

TEST(SystemSaveBlock, RoundTripsSwitchesVariablesAndOverrides) {
  SystemState a;
  a.Reset();
  a.SetSwitch(3, true);
  a.SetVariable(4, -1234567);
  a.FrameCount = 777;
  a.MusicOverrides[5].Name = "Boat";
  a.MusicOverrides[5].Volume = 80;
  a.SoundOverrides[11].Name = "Heal";
  a.Transition[4] = 9;
  a.MenuAllowed = false;
  a.LastSaveSlot = 12;
  CatalogWriter out;
  a.WriteToStream(out);

  SystemState b;
  CatalogReader in(out.Bytes(), "test");
  b.ReadFromStream(in);
  EXPECT_EQ(b.SwitchCount(), 3);
  EXPECT_TRUE(b.GetSwitch(3));
  EXPECT_EQ(b.VariableCount(), 4);
  EXPECT_EQ(b.GetVariable(4), -1234567);
  EXPECT_EQ(b.FrameCount, 777);
  EXPECT_EQ(b.MusicOverrides[5].Name, "Boat");
  EXPECT_EQ(b.MusicOverrides[5].Volume, 80);
  EXPECT_TRUE(b.MusicOverrides[4].Name.empty());
  EXPECT_EQ(b.SoundOverrides[11].Name, "Heal");
  EXPECT_EQ(b.Transition[4], 9);
  EXPECT_EQ(b.Transition[0], 255);
  EXPECT_FALSE(b.MenuAllowed);
  EXPECT_EQ(b.LastSaveSlot, 12);

  // Written again, the block is the same bytes.
  CatalogWriter again;
  b.WriteToStream(again);
  EXPECT_EQ(again.Bytes(), out.Bytes());
}

TEST(SystemSaveBlock, CountsLargerThanTheStoredArraysReadAsZero) {
  // Chunk 31 says 50 switches, chunk 32 holds 2 bytes; chunk 33 says 9 variables, none stored.
  std::string bytes = {31, 1, 50, 32, 2, 1, 0, 33, 1, 9, 0};
  SystemState s;
  CatalogReader in(bytes, "test");
  s.ReadFromStream(in);
  EXPECT_TRUE(s.GetSwitch(1));
  EXPECT_FALSE(s.GetSwitch(2));
  EXPECT_FALSE(s.GetSwitch(50));
  EXPECT_EQ(s.GetVariable(9), 0);
  s.SetSwitch(4, true);
  EXPECT_EQ(s.SwitchCount(), 4);
}

}  // namespace
}  // namespace veskan
