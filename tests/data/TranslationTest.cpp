// Translations in memory: PO files through the library, lookups by context and original, the
// walk that finds every shown string, and applying a translation to the game's data.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "base/DataFile.h"
#include "base/Errors.h"
#include "base/TextCodec.h"
#include "data/Database.h"
#include "data/MapRecord.h"
#include "data/MapTree.h"
#include "data/ResourceLocator.h"
#include "data/Translation.h"
#include "data/TranslationApplier.h"
#include "data/TranslationContext.h"
#include "data/TranslationTemplate.h"

namespace veskan {
namespace {

namespace fs = std::filesystem;

// Makes an empty folder for one test. The process id keeps parallel runs apart, and removing first
// clears what an interrupted run may have left under the same name. The caller removes the folder
// at its end.
fs::path Fresh(const std::string& name) {
  const fs::path dir =
      fs::temp_directory_path() / ("veskan-translation-" + name + "-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// Takes the header from the template and replaces the entries whole. Each entry lists context,
// original, translation and places, then the fuzzy and obsolete flags, which may be left out when
// false.
PoFile Po(std::vector<PoEntry> entries) {
  PoFile po = PoFile::Template();
  po.Entries = std::move(entries);
  return po;
}

TEST(PoFile, WritesAndReadsBackEveryKindOfEntry) {
  const fs::path dir = Fresh("po");
  PoFile po = Po({
      {"message",
       "Two\nlines \\C[2]\"quoted\"",
       "Zwei\nZeilen \\C[2]\"zitiert\"",
       {"Map0001, event 1, page 1, line 1"}},
      {"", "no context", "ohne Kontext", {}},
      {"item name", "Potion", "", {"item 1 (Potion)", "item 9 (Potion)"}},
      {"choice", "Fuzzy", "Unscharf", {}, true},
      {"choice", "Gone", "Weg", {}, false, true},
  });
  po.SetHeaderField("Language", "de");
  po.Write((dir / "a.po").string());
  const PoFile back = PoFile::Read((dir / "a.po").string());
  EXPECT_EQ(back.HeaderField("Language"), "de");
  EXPECT_EQ(back.HeaderField("Content-Type"), "text/plain; charset=UTF-8");
  ASSERT_EQ(back.Entries.size(), po.Entries.size());
  for (size_t i = 0; i < po.Entries.size(); ++i) {
    const PoEntry &want = po.Entries[i], &got = back.Entries[i];
    EXPECT_EQ(got.Context, want.Context) << i;
    EXPECT_EQ(got.Original, want.Original) << i;
    EXPECT_EQ(got.Translation, want.Translation) << i;
    EXPECT_EQ(got.Fuzzy, want.Fuzzy) << i;
    EXPECT_EQ(got.Obsolete, want.Obsolete) << i;
    // Places are compared for live entries only, so the round trip promises nothing about where an
    // obsolete text once stood.
    if (!want.Obsolete) {
      EXPECT_EQ(got.Places, want.Places) << i;
    }
  }
  // Entries 3 and 4 both carry translated text, so it is the fuzzy flag on one and the obsolete
  // flag on the other that make Translated() false.
  EXPECT_FALSE(back.Entries[3].Translated());
  EXPECT_FALSE(back.Entries[4].Translated());
  fs::remove_all(dir);
}

TEST(PoFile, ABrokenFileIsAReadErrorNamingItAndTheLine) {
  const fs::path dir = Fresh("po-bad");
  struct Case {
    std::string text;
    std::string said;
  };
  const std::vector<Case> cases = {
      {"msgid \"a\"\nmsgstr \"b\n", "bad.po:3: end-of-line within string"},
      {"msgid \"a\"\nmsgstr \"b\"\nmsgid \"a\"\nmsgstr \"c\"\n", "bad.po:3: duplicate message definition"},
      {"\xff\xfe garbage", "bad.po:1"},
  };
  for (const Case& c : cases) {
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Read opens it. Opening it again replaces the previous case's text.
    std::ofstream(dir / "bad.po", std::ios::binary) << c.text;
    try {
      PoFile::Read((dir / "bad.po").string());
      ADD_FAILURE() << c.text;
    } catch (const ReadError& e) {
      EXPECT_NE(std::string(e.what()).find(c.said), std::string::npos) << e.what();
    }
  }
  EXPECT_THROW(PoFile::Read((dir / "missing.po").string()), ReadError);
  // The file of the last case is still there and is grown to one byte past the limit. The error
  // must come from the size, and must still give it as 64 MiB.
  fs::resize_file(dir / "bad.po", kPoFileLimit + 1);  // sparse: no disk is filled
  try {
    PoFile::Read((dir / "bad.po").string());
    ADD_FAILURE() << "a file over the limit was read";
  } catch (const ReadError& e) {
    EXPECT_NE(std::string(e.what()).find("bad.po: the PO file is 64 MiB"), std::string::npos) << e.what();
  }
  // Neither the file nor its folder exists. Write must not create the folder, and reports the
  // failure as a GameError with the path in it.
  try {
    PoFile::Template().Write((dir / "no-such-folder" / "a.po").string());
    ADD_FAILURE() << "written into a folder that is not there";
  } catch (const GameError& e) {
    EXPECT_NE(std::string(e.what()).find("no-such-folder/a.po: cannot write the PO file"), std::string::npos)
        << e.what();
  }
  fs::remove_all(dir);
}

TEST(PoFile, TextInAnotherCharsetIsReadAsUtf8) {
  const fs::path dir = Fresh("po-charset");
  // Stops right after "charset=", so that each file below completes the header with its own
  // charset name before its one message.
  const std::string head = "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=";
  // FC and DF are ü and ß in ISO-8859-1. The last letter is written as \x65 because a plain e
  // after \xDF would be taken as one more hex digit of the same escape.
  std::ofstream(dir / "latin1.po", std::ios::binary)
      << head << "ISO-8859-1\\n\"\n\nmsgid \"Yes\"\nmsgstr \"Gr\xFC\xDF\x65\"\n";
  const PoFile po = PoFile::Read((dir / "latin1.po").string());
  // The header, which has an empty msgid, is not counted among the entries.
  ASSERT_EQ(po.Entries.size(), 1u);
  EXPECT_EQ(po.Entries[0].Translation, "Grüße");
  std::ofstream(dir / "odd.po", std::ios::binary)
      << head << "NO-SUCH-SET\\n\"\n\nmsgid \"Yes\"\nmsgstr \"J\xE4\"\n";
  // An unknown charset is refused as a whole, rather than letting the byte E4 through as if it
  // were UTF-8.
  EXPECT_THROW(PoFile::Read((dir / "odd.po").string()), ReadError);
  fs::remove_all(dir);
}

// An entry whose context IsOurs accepts answers only to that context. An entry with no context, or
// with one from another tool, answers to its original under whatever context is asked for. So
// "hero name" with "Yes" finds nothing although two entries have that original, while "choice"
// with "Bye" finds "Tschüss".
TEST(Translation, FindsByContextThenByOriginalAlone) {
  Translation t;
  t.Add("Map0001.lmu", Po({
                           {"message", "Yes", "Ja", {}},
                           {"choice", "Yes", "Jawohl", {}},
                           {"", "Hello", "Hallo", {}},
                           {"msgctxt of another tool", "Bye", "Tschüss", {}},
                           {"message", "Fuzzy", "Unscharf", {}, true},
                           {"message", "Empty", "", {}},
                       }));
  struct Case {
    std::string file, context, original;
    const char* expected;  // null: no translation
  };
  const std::vector<Case> cases = {
      {"Map0001.lmu", "message", "Yes", "Ja"},      {"Map0001.lmu", "choice", "Yes", "Jawohl"},
      {"MAP0001.LMU", "choice", "Yes", "Jawohl"},    // file names in any letter case
      {"Map0001.lmu", "hero name", "Yes", nullptr},  // ours, of another kind: kept apart
      {"Map0001.lmu", "message", "Hello", "Hallo"},  // no context: by original alone
      {"Map0001.lmu", "choice", "Bye", "Tschüss"},   // another tool's context: by original
      {"Map0001.lmu", "message", "Fuzzy", nullptr},  // fuzzy entries wait for a translator
      {"Map0001.lmu", "message", "Empty", nullptr}, {"Map0002.lmu", "message", "Yes", nullptr},
  };
  for (const Case& c : cases) {
    const std::string* found = t.Find(c.file, c.context, c.original);
    // A missing translation is a null pointer, not an empty string, and the entry with an empty
    // translation counts as missing too. ASSERT_NE stops the test before a null could be
    // dereferenced.
    if (!c.expected) {
      EXPECT_EQ(found, nullptr) << c.file << " " << c.context << " " << c.original;
    } else {
      ASSERT_NE(found, nullptr) << c.context << " " << c.original;
      EXPECT_EQ(*found, c.expected);
    }
  }
}

// The whole context must match, in its exact letter case. Numbered kinds need their digits and
// nothing after them: "term 114" passes, "term" and "term 1x" do not, and a shop text needs both
// numbers. What is refused here is looked up by original alone in Translation::Find.
TEST(TranslationContext, OursAreTheKindsOfPlaceThisPlayerWrites) {
  struct Case {
    std::string context;
    bool ours;
  };
  const std::vector<Case> cases = {
      {"message", true},       {"item name", true}, {"term 114", true},      {"shop 3, text 11", true},
      {"inn 2, text 5", true}, {"", false},         {"Message", false},      {"term", false},
      {"term 1x", false},      {"shop 1", false},   {"shop 1, text", false}, {"menu", false},
  };
  for (const Case& c : cases) EXPECT_EQ(TranslationContext::IsOurs(c.context), c.ours) << c.context;
}

TEST(Translation, FolderGivesItsNameFromMetaThenHeaderThenItself) {
  const fs::path game = Fresh("folder");
  const fs::path de = game / "language" / "Deutsch";
  fs::create_directories(de);
  PoFile po = Po({{"message", "Yes", "Ja", {}}});
  po.SetHeaderField("Language", "de_DE");
  // Written in capitals on purpose: the lookup below asks for "Map0001.lmu" and must still reach
  // the entries of this file.
  po.Write((de / "MAP0001.LMU.PO").string());
  EXPECT_EQ(Translation::Load(de).DisplayName(), "de_DE");
  EXPECT_EQ(Translation::NameOf(de), "de_DE");
  EXPECT_NE(Translation::Load(de).Find("Map0001.lmu", "message", "Yes"), nullptr);
  // The header still says de_DE, so the new answer shows that the name in meta.ini goes before it.
  std::ofstream(de / "meta.ini") << "[translation]\nname = Deutsch (Schweiz)\nauthor = Jemand\n";
  EXPECT_EQ(Translation::Load(de).DisplayName(), "Deutsch (Schweiz)");
  EXPECT_EQ(Translation::NameOf(de), "Deutsch (Schweiz)");
  EXPECT_EQ(Translation::Load(de).Author(), "Jemand");
  // With neither meta.ini nor a PO file, only the folder's own name is left to show.
  fs::create_directories(game / "language" / "Empty");
  EXPECT_EQ(Translation::Load(game / "language" / "Empty").DisplayName(), "Empty");
  EXPECT_EQ(Translation::NameOf(game / "language" / "Empty"), "Empty");

  // The name is matched in any letter case, but the path comes back as it is spelled on disk.
  EXPECT_EQ(Translation::FindInGame(game, "deutsch"), de);
  // Lists folder names, which FindInGame accepts, and not display names: "Deutsch" stays so
  // although meta.ini calls it "Deutsch (Schweiz)".
  EXPECT_EQ(Translation::ListInGame(game), (std::vector<std::string>{"Deutsch", "Empty"}));
  EXPECT_THROW(Translation::FindInGame(game, "Klingon"), ReadError);
  // A well-formed name that is not there is a ReadError, as above. A name that is empty or could
  // lead to another folder is a UsageError, even "../Deutsch", whose last part does exist.
  for (const char* bad : {"", "..", "../Deutsch", "a/b"})
    EXPECT_THROW(Translation::FindInGame(game, bad), UsageError);
  fs::remove_all(game);
}

// The game's own page is kept when every translated letter fits it, so "Hello" leaves CP932 alone.
// Polish letters such as ż and ł have no place there and bring CP1250. Russian is the exception:
// CP932 could hold it, yet CP1251 is chosen for its narrow letters.
TEST(TranslationApplier, ChoosesACodePageThatHoldsEveryTranslatedLetter) {
  struct Case {
    std::string gamePage, text, expected;
  };
  const std::vector<Case> cases = {
      {"CP932", "Hello", "CP932"},  // ASCII fits the game's own page
      {"CP932", "日本語のまま", "CP932"},
      {"CP932", "Zażółć gęślą jaźń", "CP1250"},  // Polish into a Japanese game
      {"CP932", "Привет", "CP1251"},             // half-width, though cp932 holds Cyrillic
      {"CP1252", "Grüße", "CP1252"},
      {"CP1252", "简体中文", "CP936"},
      {"CP1252", "Ελληνικά", "CP1253"},
  };
  for (const Case& c : cases) {
    Translation t;
    t.Add("VESKAN.ldb", Po({{"item name", "x", c.text, {}}}));
    EXPECT_EQ(TranslationApplier::ChoosePage(t, c.gamePage), c.expected) << c.text;
  }
}

// A map with one event whose page holds every kind of map string.
void FillGreeterMap(MapRecord& map) {
  // Lines() and the expected places name event 12 and page 1, so these ids must change together
  // with them.
  EventRecord& e = map.Events.FindOrCreate(12);
  e.Name = "Greeter";
  EventPageRecord& p = e.Pages.FindOrCreate(1);
  p.Commands.Clear();
  for (EventCommand c : std::vector<EventCommand>{
           {10110, 1, "One", {}},
           {20110, 1, "Two", {}},
           {20110, 1, "Three", {}},
           {10110, 1, "Yes", {}},
           {10140, 1, "", {2}},
           {20140, 1, "Yes", {0}},
           {20140, 1, "Cancel", {4}},  // the cancel case shows nothing
           {20141, 1, "", {}},
           {10610, 1, "Wanderer", {1}},
           {10620, 1, "Knight", {1}},
           {10110, 2, "One\nTwo\nThree", {}},  // never written so by the editor; still one window
           {0, 0, "", {}}})
    p.Commands.Append(c);
}

TEST(TranslationTemplate, ExtractsEveryShownStringWithItsPlaces) {
  MapRecord map;
  FillGreeterMap(map);
  map.Events.FindOrCreate(13).Name = "Twin";
  EventPageRecord& twin = map.Events.FindOrCreate(13).Pages.FindOrCreate(2);
  twin.Commands.Clear();
  // Nothing closes this list, so a message that ends with the list itself must be extracted as
  // well.
  twin.Commands.Append({10110, 0, "Yes", {}});
  const TextCodec codec("CP932");
  const PoFile po = TranslationTemplate::FromMap(map, "Map0003", codec);
  struct Want {
    std::string context, original;
    std::vector<std::string> places;
  };
  // "Cancel" is absent because its case shows nothing, and the event names "Greeter" and "Twin"
  // appear only inside the places.
  const std::vector<Want> want = {
      {"message",
       "One\nTwo\nThree",
       {"Map0003, event 12 (Greeter), page 1, line 1", "Map0003, event 12 (Greeter), page 1, line 11"}},
      // The same words in the same kind of place share one entry; as a choice, they have their own.
      {"message",
       "Yes",
       {"Map0003, event 12 (Greeter), page 1, line 4", "Map0003, event 13 (Twin), page 2, line 1"}},
      {"choice", "Yes", {"Map0003, event 12 (Greeter), page 1, line 6"}},
      {"hero name", "Wanderer", {"Map0003, event 12 (Greeter), page 1, line 9"}},
      {"hero title", "Knight", {"Map0003, event 12 (Greeter), page 1, line 10"}},
  };
  ASSERT_EQ(po.Entries.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(po.Entries[i].Context, want[i].context) << i;
    EXPECT_EQ(po.Entries[i].Original, want[i].original) << i;
    EXPECT_EQ(po.Entries[i].Places, want[i].places) << i;
    EXPECT_EQ(po.Entries[i].Translation, "") << i;
  }
}

// Reduces page 1 of event 12 to codes and texts in list order. Indents and parameters are left
// out, so a test that cares for them must look at the commands itself.
std::vector<std::pair<int, std::string>> Lines(const MapRecord& map) {
  std::vector<std::pair<int, std::string>> lines;
  for (const EventCommand& c : map.Events.LookupById(12).Pages.LookupById(1).Commands)
    lines.emplace_back(c.Code, c.Text);
  return lines;
}

// A window takes four lines. Six translated lines become 10110 with "1", three 20110 up to "4",
// then a new 10110 with "5" and a 20110 with "6". This happens at both copies of the message. The
// choice "Yes" stays, since only the message of that wording is translated.
TEST(TranslationApplier, LongerMessagesTakeMoreWindowsAndOthersKeepTheirLines) {
  Translation t;
  t.Add("Map0003.lmu", Po({
                           {"message", "One\nTwo\nThree", "1\n2\n3\n4\n5\n6", {}},
                           {"message", "Yes", "Ja", {}},
                           {"hero name", "Wanderer", "Wandersmann", {}},
                       }));
  TranslationApplier applier(t, "CP932");
  MapRecord map;
  FillGreeterMap(map);
  // Only the last part of the path has to match the name given to Add; the map is already in
  // memory, so no such file need exist.
  applier.ApplyToMap(map, "/games/x/Map0003.lmu");
  const std::vector<std::pair<int, std::string>> want = {
      {10110, "1"}, {20110, "2"},           {20110, "3"},      {20110, "4"},   {10110, "5"},
      {20110, "6"}, {10110, "Ja"},          {10140, ""},       {20140, "Yes"}, {20140, "Cancel"},
      {20141, ""},  {10610, "Wandersmann"}, {10620, "Knight"}, {10110, "1"},   {20110, "2"},
      {20110, "3"}, {20110, "4"},           {10110, "5"},      {20110, "6"},   {0, ""}};
  EXPECT_EQ(Lines(map), want);
  // The windows keep the message's depth in the list, so that branches still find their ends.
  for (const EventCommand& c : map.Events.LookupById(12).Pages.LookupById(1).Commands) {
    if (c.Code == 10110 || c.Code == 20110) {
      EXPECT_GE(c.Indent, 1);
    }
  }
  // Counts shown texts, not entries or commands: the long message twice, "Yes" as a message and
  // "Wanderer" make 4. The choice "Yes" and "Knight" are the 2 kept, and "Cancel" is in neither
  // count.
  EXPECT_EQ(applier.Translated, 4);
  EXPECT_EQ(applier.Kept, 2);
}

TEST(TranslationApplier, TranslatesTheDatabaseAndMovesUntranslatedTextToTheNewPage) {
  Database db;
  db.Items.FindOrCreate(1).Name = "Potion";
  // Ten bytes, two for each of five characters, which is why five question marks are expected at
  // the end.
  db.Items.FindOrCreate(1).Description = "\x83\x7C\x81\x5B\x83\x56\x83\x87\x83\x93";  // ポーション in cp932
  db.Vocabulary.Texts[114] = "New Game";
  db.Heroes.FindOrCreate(1).Name = "Alex";
  MapTree tree;
  tree.FindOrCreate(1).Name = "Town";
  Translation t;
  t.Add("VESKAN.ldb", Po({
                          {"item name", "Potion", "Mikstura żywa", {}},
                          {"term 114", "New Game", "Nowa gra", {}},
                      }));
  t.Add("veskan.lmt", Po({{"map name", "Town", "Miasto", {}}}));
  TranslationApplier applier(t, "CP932");
  // One page serves the whole translation and is settled before anything is applied. The ż in
  // "żywa" does not fit CP932, so even the database texts without a translation must be converted.
  ASSERT_EQ(applier.TextPage(), "CP1250");
  applier.ApplyToDatabase(db);
  applier.ApplyToMapTree(tree);
  // The records hold bytes in the new page, so they are decoded with it before being compared with
  // the UTF-8 literals.
  const TextCodec shown("CP1250");
  EXPECT_EQ(shown.ToUtf8(db.Items.LookupById(1).Name), "Mikstura żywa");
  EXPECT_EQ(shown.ToUtf8(db.Vocabulary.Texts[114]), "Nowa gra");
  EXPECT_EQ(shown.ToUtf8(db.Heroes.LookupById(1).Name), "Alex");
  EXPECT_EQ(shown.ToUtf8(tree.LookupById(1).Name), "Miasto");
  // Japanese has no place in cp1250: what is left untranslated shows as "?", never as
  // cp932 bytes read in the wrong page.
  EXPECT_EQ(db.Items.LookupById(1).Description, "?????");
}

// The same file is read twice, with and without a filter. The plain record must still show "Yes",
// which proves that the translation works on the record being loaded and leaves the file alone.
TEST(TranslationApplier, EveryMapTheUnitReadsIsTranslated) {
  const fs::path dir = Fresh("map-filter");
  MapRecord source;
  FillGreeterMap(source);
  WriteWholeFile((dir / "Map0003.lmu").string(), source.WriteFile());
  Translation t;
  t.Add("Map0003.lmu", Po({{"message", "Yes", "Ja", {}}}));
  TranslationApplier applier(t, "CP932");
  MapRecord unit;
  // Set before loading, because the filter acts while the file is read. The record is given the
  // applier's address, so the applier has to outlive the load.
  unit.TextFilter = &applier;
  unit.LoadFromFile((dir / "Map0003.lmu").string());
  // Index 3 is the fourth command. It has not moved, since "One", "Two" and "Three" have no
  // translation here and keep their three commands.
  EXPECT_EQ(Lines(unit)[3], (std::pair<int, std::string>{10110, "Ja"}));
  MapRecord plain;
  plain.LoadFromFile((dir / "Map0003.lmu").string());
  EXPECT_EQ(Lines(plain)[3], (std::pair<int, std::string>{10110, "Yes"}));
  fs::remove_all(dir);
}

// The codes must agree as a collection, parameters included: \N[1] against \N[2] differs, and so
// does a code left out. Order and letter case are free because a translated sentence may put its
// words in another order.
TEST(TranslationTemplate, ControlCodesAreComparedInAnyOrderAndCase) {
  struct Case {
    std::string original, translation;
    bool same;
  };
  const std::vector<Case> cases = {
      {"Hi \\N[1]!", "Hallo \\N[1]!", true},
      {"\\C[2]red\\C[0] \\V[3]", "\\V[3] \\c[2]rot\\c[0]", true},
      {"Pay \\$ now\\!", "Zahle \\$ jetzt\\!", true},
      {"Hi \\N[1]!", "Hallo \\N[2]!", false},
      {"Hi \\N[1]!", "Hallo!", false},
      {"Wait\\.", "Warte\\|", false},
      {"\\\\ a backslash", "\\\\ ein Rückstrich", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TranslationTemplate::SameControlCodes(c.original, c.translation), c.same)
        << c.original << " / " << c.translation;
  // Codes are listed in the order they occur. One whose bracket is never closed is kept up to the
  // end of the text.
  EXPECT_EQ(TranslationTemplate::ControlCodes("a\\C[12]b\\N[1"),
            (std::vector<std::string>{"\\C[12]", "\\N[1"}));
}

// The fresh template decides which entries are live and in what order. A text found again keeps
// its translation; one that is new at a known place borrows the old translation as fuzzy, which
// Find does not hand out. Translated texts that went away follow as obsolete.
TEST(TranslationTemplate, MergeKeepsTranslationsMarksChangesAndKeepsWhatWentAway) {
  const PoFile translation = Po({
      {"message", "Same", "Gleich", {"Map0001, event 1, page 1, line 1"}},
      {"message", "Old words", "Alte Worte", {"Map0001, event 2, page 1, line 1"}},
      {"message", "Removed", "Entfernt", {"Map0001, event 3, page 1, line 1"}},
      {"message", "Never done", "", {"Map0001, event 4, page 1, line 1"}},
  });
  const PoFile fresh = Po({
      {"message", "Same", "", {"Map0001, event 1, page 1, line 1"}},
      {"message", "New words", "", {"Map0001, event 2, page 1, line 1"}},
      {"choice", "Added", "", {"Map0001, event 5, page 1, line 2"}},
  });
  const PoFile merged = TranslationTemplate::Merge(translation, fresh);
  struct Want {
    std::string original, translation;
    bool fuzzy, obsolete;
  };
  // "Old words" gives its translation to "New words", which shares its place in event 2, and also
  // stays as an obsolete entry. "Added" matches neither a text nor a place and starts empty.
  // "Never done" is dropped, having no translation to save. That makes three live and two obsolete
  // entries.
  const std::vector<Want> want = {
      {"Same", "Gleich", false, false},
      {"New words", "Alte Worte", true, false},  // the original changed at the same place
      {"Added", "", false, false},
      {"Old words", "Alte Worte", false, true},
      {"Removed", "Entfernt", false, true},
  };
  ASSERT_EQ(merged.Entries.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(merged.Entries[i].Original, want[i].original) << i;
    EXPECT_EQ(merged.Entries[i].Translation, want[i].translation) << i;
    EXPECT_EQ(merged.Entries[i].Fuzzy, want[i].fuzzy) << i;
    EXPECT_EQ(merged.Entries[i].Obsolete, want[i].obsolete) << i;
  }
}

// "Sign" exists in both folders and must come from the overlay; "Tree" is only in the game and
// must still be found.
TEST(ResourceOverlay, TheTranslationsPicturesComeBeforeTheGamesAndStayInside) {
  const fs::path game = Fresh("overlay-game"), overlay = game / "Language" / "Deutsch";
  fs::create_directories(game / "Picture");
  fs::create_directories(overlay / "picture");
  std::ofstream(game / "Picture" / "Sign.png") << "game";
  std::ofstream(game / "Picture" / "Tree.png") << "game";
  // Both the folder and the file differ in letter case from the game's own, so the overlay too has
  // to be searched without regard to case.
  std::ofstream(overlay / "picture" / "SIGN.png") << "translated";
  // From the overlay's picture folder, three steps up lead through Deutsch and Language to the
  // game folder, where this file really lies. The lookup below must therefore fail because the
  // name leaves the folder, not because nothing is there.
  std::ofstream(game / "Secret.png") << "outside";
  ResourceLocator locator(game, {});
  locator.SetOverlayFolder(overlay);
  EXPECT_EQ(ReadWholeFile(*locator.FindResourceFile("Sign", kPictureFolder)), "translated");
  EXPECT_EQ(ReadWholeFile(*locator.FindResourceFile("Tree", kPictureFolder)), "game");
  EXPECT_FALSE(locator.TryFindResourceFile("../../../Secret", kPictureFolder, kPictureExtensions));
  fs::remove_all(game);
}

}  // namespace
}  // namespace veskan
