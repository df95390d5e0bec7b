// Event command lists, pages, conditions, common events and move routes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HandBytes.h"
#include "base/Errors.h"
#include "data/EventCommand.h"
#include "data/EventRecord.h"
#include "data/MoveRoute.h"

namespace veskan {
namespace {

using Bytes = test::HandBytes;

// A template, because the helper is used on pages, conditions, routes and common events alike and
// needs nothing but WriteToStream.
template <class R>
std::string Write(const R& r) {
  CatalogWriter w;
  r.WriteToStream(w);
  return w.Bytes();
}

template <class R>
void Read(R& r, const std::string& bytes) {
  CatalogReader in(bytes, "test");
  r.ReadFromStream(in);
}


// ---- Command lists -------------------------------------------------------------------------
TEST(EventCommands, DecodeReadsEveryFieldAndEncodeGivesTheBytesBack) {
  // The trail byte 0x5C equals an ASCII backslash, so text has to be carried by its length and not
  // scanned for special characters.
  const std::string sjisText = "\x83\x65\x83\x58\x83\x67\x95\x5C";  // double-byte characters, one with a 0x5C trail
  Bytes b;
  // Numbers are stored unsigned, so 0xFFFFFFFF comes back as parameter -1. The last command, made
  // of zeros, is an ordinary list entry and counts towards the three.
  b.cmd(10110, 0, sjisText, {}).cmd(12010, 1, "", {1, 300, 0xFFFFFFFFu}).cmd(0, 0, "", {});
  EventCommandList list;
  list.Decode(b.s);
  ASSERT_EQ(list.Count(), 3u);
  EXPECT_EQ(list[0].Code, 10110);
  EXPECT_EQ(list[0].Text, sjisText);
  EXPECT_EQ(list[1].Indent, 1);
  EXPECT_EQ(list[1].ParamCount(), 3);
  EXPECT_EQ(list[1].Param(1), 300);
  EXPECT_EQ(list[1].Param(2), -1);
  EXPECT_EQ(list[1].Param(5), 0);   // missing parameters read 0
  EXPECT_EQ(list[1].Param(-1), 0);
  EXPECT_EQ(list[2].Code, 0);
  EXPECT_EQ(list.Encode(), b.s);

  list[1].SetParam(7, 9);  // past the count: ignored
  EXPECT_EQ(list[1].ParamCount(), 3);
  list[1].SetParam(0, -1);
  EXPECT_NE(list.Encode().find("\x8F\xFF\xFF\xFF\x7F"), std::string::npos);  // -1 takes five bytes
}

TEST(EventCommands, CutCommandIsAReadErrorAtEveryInnerPosition) {
  Bytes b;
  b.cmd(10110, 0, "Hello", {}).cmd(11010, 0, "", {1, 2, 3});
  // A cut exactly between the two commands leaves a shorter but valid list, as do the empty string
  // and the full one. Other cuts fall inside a command.
  const size_t boundary = Bytes().cmd(10110, 0, "Hello", {}).s.size();
  for (size_t n = 0; n <= b.s.size(); ++n) {
    EventCommandList list;
    if (n == 0 || n == boundary || n == b.s.size()) {
      EXPECT_NO_THROW(list.Decode(b.s.substr(0, n))) << n;
    } else {
      EXPECT_THROW(list.Decode(b.s.substr(0, n)), ReadError) << n;
      // Past the boundary the first command is complete, yet a failed decode leaves the list empty
      // and does not keep that command.
      EXPECT_EQ(list.Count(), 0u);
    }
  }
}

TEST(EventCommands, SizesFromTheBytesAreBoundedBeforeAllocating) {
  struct Case {
    const char* what;
    Bytes bytes;
  };
  // Each case promises more than it holds: 0xFFFFFFFF parameters with no bytes left, three
  // parameters with one present, and a text of 0x7FFFFFFF bytes with none. The last number runs to
  // six bytes, while 32 bits fit in five groups of seven.
  std::vector<Case> cases = {
      {"huge parameter count", Bytes().num(1).num(0).str("").num(0xFFFFFFFFu)},
      {"parameter count past the end", Bytes().num(1).num(0).str("").num(3).num(1)},
      {"huge text length", Bytes().num(1).num(0).num(0x7FFFFFFF)},
      {"overlong number", Bytes().raw({0x81, 0x80, 0x80, 0x80, 0x80, 0x00})},
  };
  for (const Case& c : cases) {
    EventCommandList list;
    EXPECT_THROW(list.Decode(c.bytes.s), ReadError) << c.what;
  }
}

TEST(EventCommands, IndentFromTheFileIsCapped) {
  struct Case {
    uint32_t stored;
    int32_t read;
  };
  // Values up to the cap pass unchanged and larger ones become the cap. 0xFFFFFFFF must also land
  // there, so the comparison has to happen before the value can turn into -1.
  for (Case c : {Case{0, 0}, Case{7, 7}, Case{kMaxEventIndent, static_cast<int32_t>(kMaxEventIndent)},
                 Case{kMaxEventIndent + 1, static_cast<int32_t>(kMaxEventIndent)},
                 Case{0xFFFFFFFFu, static_cast<int32_t>(kMaxEventIndent)}}) {
    EventCommandList list;
    list.Decode(Bytes().cmd(0, c.stored, "", {}).s);
    EXPECT_EQ(list[0].Indent, c.read) << c.stored;
  }
}

// ---- Pages and common events ---------------------------------------------------------------
TEST(EventPages, PageWithoutCommandChunksRunsAsAnEmptyListAndWritesBackUnchanged) {
  EventPageRecord page;
  Read(page, Bytes().end().s);
  // Without command chunks the page still gets one all-zero command. Its size of 4 is one byte
  // each for code, indent, text length and parameter count.
  ASSERT_EQ(page.Commands.Count(), 1u);
  EXPECT_EQ(page.Commands[0], EventCommand{});
  EXPECT_EQ(page.CommandSize, 4);
  EXPECT_EQ(Write(page), Bytes().end().s);

  // Made in memory, the reset page writes its four zero bytes with their size.
  EventPageRecord fresh;
  fresh.Reset();
  const std::string tail = Bytes().integer(51, 4).chunk(52, Bytes().raw({0, 0, 0, 0})).end().s;
  const std::string all = Write(fresh);
  // Guards the subtraction below, which is unsigned and would wrap if the output were shorter than
  // the expected tail.
  ASSERT_GE(all.size(), tail.size());
  EXPECT_EQ(all.substr(all.size() - tail.size()), tail);
}

TEST(EventPages, CommandSizeDisagreeingWithTheDataDecodesOnlyTheBytesPresent) {
  const Bytes cmds = Bytes().cmd(10110, 0, "Hi", {}).cmd(0, 0, "", {});
  // Chunk 51 is tried too large, too small and as -1. Decoding goes by the length of chunk 52, so
  // both commands are found each time.
  for (uint32_t size : {1000u, 3u, 0xFFFFFFFFu}) {
    const std::string file = Bytes().integer(51, size).chunk(52, cmds).end().s;
    EventPageRecord page;
    Read(page, file);
    ASSERT_EQ(page.Commands.Count(), 2u) << size;
    EXPECT_EQ(page.Commands[0].Text, "Hi");
    EXPECT_EQ(Write(page), file) << "unchanged commands keep the file's bytes";

    // Once a command changes, the kept bytes no longer apply: chunk 52 is encoded anew and chunk
    // 51 gets its true size in place of the wrong one.
    page.Commands[0].Text = "Bye";
    const Bytes now = Bytes().cmd(10110, 0, "Bye", {}).cmd(0, 0, "", {});
    EXPECT_EQ(Write(page), Bytes().integer(51, static_cast<uint32_t>(now.s.size())).chunk(52, now).end().s);
  }
}

TEST(EventPages, CutCommandInsideAPageIsAReadError) {
  EventPageRecord page;
  // 0x81 0x00 is code 128 and the next 0 is the indent, so the text length is missing. Chunk 51
  // agrees with the three bytes, which leaves the cut command as the cause of the error.
  EXPECT_THROW(Read(page, Bytes().integer(51, 3).chunk(52, Bytes().raw({0x81, 0x00, 0x00})).end().s), ReadError);
}

TEST(EventPages, ConditionKeepsHeroOneWhenItsChunkIsAbsentAndWritesAStoredOne) {
  EventPageCondition c;
  Read(c, Bytes().end().s);
  EXPECT_EQ(c.HeroId, 1);
  EXPECT_EQ(c.CompareOp, 1);
  EXPECT_EQ(c.Flags, 0);
  EXPECT_EQ(Write(c), Bytes().end().s) << "an absent chunk stays absent";
  // A changed value does get its chunk, even though the file had none.
  c.HeroId = 4;
  EXPECT_EQ(Write(c), Bytes().integer(7, 4).end().s);

  EventPageCondition fresh;
  fresh.Reset();
  // A reset condition that was never read writes chunks 1 and 7 even at their defaults, while its
  // other default fields stay out.
  EXPECT_EQ(Write(fresh), Bytes().chunk(1, Bytes().raw({0})).integer(7, 1).end().s);
}

TEST(EventPages, LookupsOfMissingRecordsRaiseTheirMessages) {
  EventRecord event;
  event.Reset();
  ASSERT_EQ(event.Pages.Count(), 1u);
  EXPECT_EQ(event.Pages.LookupById(1).Id, 1);
  // Turns the raised error into its text, or into "no error" if the call returns, so a lookup that
  // wrongly succeeds shows up as a text mismatch.
  auto message = [](auto&& f) {
    try {
      f();
    } catch (const GameError& e) {
      return std::string(e.what());
    }
    return std::string("no error");
  };
  EXPECT_EQ(message([&] { event.Pages.LookupById(2); }), kMissingEventPage);
  EXPECT_EQ(message([&] { event.Pages.LookupByIndex(-1); }), kMissingEventPage);
  EventCatalog events;
  EXPECT_EQ(message([&] { events.LookupById(1); }), kMissingEvent);
  CommonEventCatalog common;
  // Two entries make indices 0 and 1 valid. Lookup by index is 0-based and lookup by id 1-based,
  // so index 2 already fails.
  common.ResetToCount(2);
  EXPECT_EQ(common.LookupByIndex(1).Trigger, CommonEventRecord::kTriggerCall);
  EXPECT_EQ(message([&] { common.LookupByIndex(2); }), kMissingCommonEvent);
}

// A map event list with every field off its default, as generated data.
void FillEvents(EventCatalog& events) {
  // The gap between 2 and 5 makes id and position differ, so the round trip must carry the stored
  // ids.
  for (int32_t id : {1, 2, 5}) {
    EventRecord& e = events.FindOrCreate(id);
    e.Name = "EV" + std::to_string(id);
    e.X = id * 3;
    e.Y = -id;
    EventPageRecord& p = e.Pages.FindOrCreate(2);
    p.Condition.Flags = EventPageCondition::kSwitchA | EventPageCondition::kVariable;
    p.Condition.SwitchA = 7;
    p.Condition.VariableValue = -5;
    p.Condition.CompareOp = 5;
    p.SpriteName = "Hero\x83\x65";
    p.SpriteDirection = 1;
    p.MoveType = EventPageRecord::kMoveCustom;
    p.Trigger = EventPageRecord::kTriggerParallel;
    p.MoveSpeed = 6;
    p.MoveRoute.Repeat = false;
    // Three commands: 32 with the number 9, 34 with the name "Boat" and the number 3, and a plain
    // 1.
    p.MoveRoute.SetCommands(Bytes().num(32).num(9).num(34).str("Boat").num(3).num(1).s);
    // A new page may start with a command of its own; clearing it fixes the positions, so the
    // command with the -1 parameter sits at index 1.
    p.Commands.Clear();
    p.Commands.Append({10110, 0, "line " + std::to_string(id), {}});
    p.Commands.Append({12010, 0, "", {0, 1, -1, 99999}});
    p.Commands.Append({0, 0, "", {}});
  }
}

TEST(EventPages, GeneratedRecordsRoundTripByteForByte) {
  EventCatalog events;
  FillEvents(events);
  CatalogWriter w1;
  events.WriteToStream(w1);

  EventCatalog back;
  CatalogReader in(w1.Bytes(), "test");
  back.ReadFromStream(in);
  ASSERT_EQ(back.Count(), 3u);
  // Looks up the last event, which can only be right if the records before it were read to their
  // exact ends.
  const EventPageRecord& p = back.LookupById(5).Pages.LookupById(2);
  EXPECT_EQ(p.Commands[1].Param(2), -1);
  EXPECT_EQ(p.MoveRoute.Count(), 3u);
  EXPECT_EQ(p.Condition.SwitchA, 7);
  CatalogWriter w2;
  back.WriteToStream(w2);
  EXPECT_EQ(w2.Bytes(), w1.Bytes());

  // Every prefix either reads or is a read error.
  for (size_t n = 0; n < w1.Bytes().size(); ++n) {
    EventCatalog cut;
    CatalogReader r(std::string_view(w1.Bytes()).substr(0, n), "cut");
    try {
      cut.ReadFromStream(r);
    } catch (const ReadError&) {
    }
  }

  CommonEventCatalog common;
  CommonEventRecord& c = common.FindOrCreate(3);
  c.Name = "Daily";
  c.Trigger = CommonEventRecord::kTriggerParallel;
  c.SwitchFlag = true;
  c.SwitchId = 12;
  c.Commands.Append({10110, 0, "x", {}});
  CatalogWriter cw1;
  common.WriteToStream(cw1);
  CommonEventCatalog commonBack;
  CatalogReader cin(cw1.Bytes(), "test");
  commonBack.ReadFromStream(cin);
  EXPECT_EQ(commonBack.LookupById(3).Commands, c.Commands);
  EXPECT_EQ(commonBack.LookupById(3).SwitchId, 12);
  CatalogWriter cw2;
  commonBack.WriteToStream(cw2);
  EXPECT_EQ(cw2.Bytes(), cw1.Bytes());
}

TEST(EventPages, CommonEventChunksSitWhereTheFileHasThem) {
  const Bytes cmds = Bytes().cmd(0, 0, "", {});
  // The size in chunk 21 is 4 because chunk 22 holds a single all-zero command of four bytes. The
  // trigger byte 3 means autorun.
  const std::string file =
      Bytes().chunk(1, Bytes().raw({'A'})).chunk(11, Bytes().raw({3})).chunk(12, Bytes().raw({1}))
          .integer(13, 4).integer(21, 4).chunk(22, cmds).end().s;
  CommonEventRecord c;
  Read(c, file);
  EXPECT_EQ(c.Name, "A");
  EXPECT_EQ(c.Trigger, CommonEventRecord::kTriggerAutorun);
  EXPECT_TRUE(c.SwitchFlag);
  EXPECT_EQ(c.SwitchId, 4);
  EXPECT_EQ(c.Commands.Count(), 1u);
  EXPECT_EQ(Write(c), file);
}

// ---- Move routes ---------------------------------------------------------------------------
TEST(MoveRoutes, DecodeTakesTheExtraFieldsOfCodes32To35) {
  // Codes 32 and 33 carry one number, 34 a name and a number, 35 a name and three numbers; 0 and
  // 41 carry nothing. Commands have no length of their own, so one field too many or too few would
  // shift what follows, and the final 41 shows the decoder stayed in step.
  const std::string bytes = Bytes()
                                .num(0)
                                .num(32).num(5)
                                .num(33).num(300)
                                .num(34).str("").num(2)
                                .num(35).str("Door").num(90).num(110).num(40)
                                .num(41)
                                .s;
  MoveRoute r;
  r.SetCommands(bytes);
  ASSERT_EQ(r.Count(), 6u);
  EXPECT_EQ(r.ItemAt(1)->SwitchId, 5);
  EXPECT_EQ(r.ItemAt(2)->SwitchId, 300);
  EXPECT_EQ(r.ItemAt(3)->SpriteName, "");
  EXPECT_EQ(r.ItemAt(3)->SpriteIndex, 2);
  EXPECT_EQ(r.ItemAt(4)->SoundName, "Door");
  EXPECT_EQ(r.ItemAt(4)->Tempo, 110);
  EXPECT_EQ(r.ItemAt(4)->Balance, 40);
  EXPECT_EQ(r.ItemAt(5)->Code, 41);
  EXPECT_EQ(r.ItemAt(6), nullptr);
  EXPECT_EQ(r.ItemAt(-1), nullptr);
  // The size counts encoded bytes, not the six commands; 300, for one, takes two bytes.
  EXPECT_EQ(r.CommandSize, static_cast<int32_t>(bytes.size()));
  EXPECT_EQ(EncodeMoveRoute(r.Commands), bytes);
}

TEST(MoveRoutes, CutRouteIsAReadError) {
  // The cuts leave code 32 without its number, code 34 with a text length of 4 but no text, and
  // code 35 with one of its three numbers.
  for (const std::string& cut : {Bytes().num(32).s, Bytes().num(34).num(4).s, Bytes().num(35).str("a").num(1).s}) {
    EXPECT_THROW(DecodeMoveRoute(cut), ReadError);
  }
}

TEST(MoveRoutes, SameCommandsComparesCodesOnly) {
  MoveRoute a, b, c;
  a.SetCommands(Bytes().num(32).num(1).num(2).s);
  // Differs from the first route in the number after code 32, 9 against 1, which the comparison
  // ignores. The third route agrees on its one command but is shorter, and that does count.
  b.SetCommands(Bytes().num(32).num(9).num(2).s);
  c.SetCommands(Bytes().num(32).num(1).s);
  EXPECT_TRUE(a.SameCommands(b));
  EXPECT_FALSE(a.SameCommands(c));
}

TEST(MoveRoutes, RecordDefaultsAndRoundTrip) {
  MoveRoute r;
  Read(r, Bytes().end().s);
  EXPECT_TRUE(r.Repeat);
  EXPECT_FALSE(r.Skip);
  EXPECT_EQ(r.Count(), 0u);
  EXPECT_EQ(Write(r), Bytes().end().s);

  // Chunk 11 claiming more than chunk 12 holds: the bytes present decide.
  const std::string file = Bytes().integer(11, 50).chunk(12, Bytes().num(1).num(2)).integer(21, 0).end().s;
  // Reading again into the same route replaces the earlier state. Chunk 12 holds two one-byte
  // commands whatever chunk 11 claims, and the wrong 50 is written back because nothing was
  // changed.
  Read(r, file);
  EXPECT_EQ(r.Count(), 2u);
  EXPECT_FALSE(r.Repeat);
  EXPECT_EQ(Write(r), file);
}

}  // namespace
}  // namespace veskan
