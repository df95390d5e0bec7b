#pragma once
// A game for the translation tests: the demo as the build made it (without its translations),
// its first map rebuilt from text with an event that runs when the game starts and shows every
// kind of map string: a message with control codes, a four-line message, one nobody translated,
// a choice and a name given by a command. A translation of it comes along.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "demo/DemoFixture.h"

namespace veskan::test {

// The greeter's lines, as the map text form writes them.
inline std::string GreeterEvent() {
  return R"(    item 90 {
      name = "Greeter"
      pages = {
        item 1 {
          trigger = [3]
          command_data = events {
            10110 @0 "Hello \\N[1]! Take this \\C[2]gift\\C[0]."
            10110 @0 "One"
            20110 @0 "Two"
            20110 @0 "Three"
            20110 @0 "Four"
            10110 @0 "Nobody translated this line."
            10110 @0 "Potion"
            10140 @0 "" 2
            20140 @0 "Potion" 0
            10 @1 ""
            20140 @0 "Right" 1
            10 @1 ""
            20141 @0 ""
            10610 @0 "Wanderer" 1
            12320 @0 ""
            0 @0 ""
          }
        }
      }
    }
)";
}

// The translation: the six-line message needs two windows; the other tool's entry has no
// context and applies by its original alone.
inline std::string GreeterTranslation() {
  return R"(msgid ""
msgstr ""
"Language: de\n"
"Content-Type: text/plain; charset=UTF-8\n"

msgctxt "message"
msgid "Hello \\N[1]! Take this \\C[2]gift\\C[0]."
msgstr "Hallo \\N[1]! Nimm dies \\C[2]Geschenk\\C[0]."

msgctxt "message"
msgid ""
"One\n"
"Two\n"
"Three\n"
"Four"
msgstr ""
"Eins\n"
"Zwei\n"
"Drei\n"
"Vier\n"
"Fünf\n"
"Sechs"

msgctxt "message"
msgid "Potion"
msgstr "Trank?"

msgctxt "choice"
msgid "Potion"
msgstr "Heiltrank"

msgid "Right"
msgstr "Rechts"

msgctxt "hero name"
msgid "Wanderer"
msgstr "Wandersmann"
)";
}

inline std::string GreeterDatabaseTranslation() {
  return R"(msgid ""
msgstr ""
"Language: de\n"
"Content-Type: text/plain; charset=UTF-8\n"

msgctxt "item name"
msgid "Potion"
msgstr "Heiltrank"

msgctxt "term 114"
msgid "New Game"
msgstr "Neues Spiel"

msgctxt "hero name"
msgid "Mira"
msgstr "Mirela"
)";
}

// The demo with the greeter on its first map; `withTranslation` adds Language/Deutsch.
inline std::filesystem::path MakeGreeterGame(const std::filesystem::path& dir, bool withTranslation = true) {
  const std::filesystem::path game = dir / "game";
  std::filesystem::create_directories(dir);
  std::filesystem::copy(BuiltDemo(), game, std::filesystem::copy_options::recursive);
  std::filesystem::remove_all(game / "Language");
  std::string map = ReadFileBytes(DemoSources() / "data" / "Map0001.lmu.txt");
  const std::string marker = "  events = {\n";
  const size_t at = map.find(marker);
  EXPECT_NE(at, std::string::npos);
  if (at != std::string::npos) map.insert(at + marker.size(), GreeterEvent());
  std::ofstream(dir / "Map0001.lmu.txt") << map;
  const std::string command = Quoted(VESKAN_TOOL) + " build " + Quoted(dir / "Map0001.lmu.txt") + " -o " +
                              Quoted(game / "Map0001.lmu") + " > /dev/null 2>&1";
  EXPECT_EQ(Run(command), 0) << command;
  if (withTranslation) {
    const std::filesystem::path language = game / "Language" / "Deutsch";
    std::filesystem::create_directories(language);
    std::ofstream(language / "Map0001.lmu.po") << GreeterTranslation();
    std::ofstream(language / "VESKAN.ldb.po") << GreeterDatabaseTranslation();
  }
  return game;
}

}  // namespace veskan::test
