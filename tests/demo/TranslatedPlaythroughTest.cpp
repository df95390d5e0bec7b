// Games played in a translation: the greeter's game with its German translation, and the demo's
// walkthrough in its second language, headless and read back through --dump-state.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "DemoFixture.h"
#include "TranslationFixture.h"

namespace veskan {
namespace {

namespace fs = std::filesystem;
using test::Quoted;

// The dump's strings hold UTF-8 as it is; line breaks and quotes are escaped.
std::string Unescape(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\' || i + 1 == s.size()) {
      out += s[i];
    } else if (s[i + 1] == 'u' && i + 5 < s.size()) {
      out += static_cast<char>(std::stoi(s.substr(i + 2, 4), nullptr, 16));
      i += 5;
    } else {
      out += s[++i];
    }
  }
  return out;
}

struct Shown {
  std::string message;  // the message window's text, empty when none
  std::vector<std::string> choices;
  std::vector<std::string> names;  // the party's names
  std::string state;
};

Shown Read(const std::string& state) {
  Shown shown{{}, {}, {}, state};
  static const std::regex text(
      "\"message\":\\{\"text\":\"((?:[^\"\\\\]|\\\\.)*)\",\"choices\":\\[([^\\]]*)\\]");
  static const std::regex quoted("\"((?:[^\"\\\\]|\\\\.)*)\"");
  static const std::regex name("\"name\":\"((?:[^\"\\\\]|\\\\.)*)\"");
  std::smatch m;
  if (std::regex_search(state, m, text)) {
    shown.message = Unescape(m[1]);
    const std::string list = m[2];
    for (auto it = std::sregex_iterator(list.begin(), list.end(), quoted); it != std::sregex_iterator(); ++it)
      shown.choices.push_back(Unescape((*it)[1]));
  }
  const size_t party = state.find("\"party\":");
  const size_t partyEnd = state.find(']', party);
  if (party != std::string::npos) {
    const std::string list = state.substr(party, partyEnd - party);
    for (auto it = std::sregex_iterator(list.begin(), list.end(), name); it != std::sregex_iterator(); ++it)
      shown.names.push_back(Unescape((*it)[1]));
  }
  return shown;
}

struct Played {
  int status = -1;
  Shown shown;
};

// Plays `game` headless to `frames` with the extra arguments; the state at the end.
Played Play(const fs::path& game, int frames, const std::string& args, const fs::path& input) {
  const fs::path state = game.parent_path() / ("state-" + std::to_string(frames) + ".json");
  fs::remove(state);
  const std::string command = std::string(VESKAN_PLAYER) + " --headless --seed 7 --frames " +
                              std::to_string(frames) + " --game " + Quoted(game) + " " + args + " --input " +
                              Quoted(input) + " --dump-state " + Quoted(state) + " > /dev/null 2>&1";
  Played run;
  run.status = test::Run(command);
  run.shown = Read(test::ReadFileBytes(state));
  return run;
}

// The greeter's game, skipping the title; one press every 40 frames from frame 100 on.
struct GreeterGame {
  explicit GreeterGame(const std::string& name, bool withTranslation = true)
      : dir(test::FreshFolder("translated-" + name)), game(test::MakeGreeterGame(dir, withTranslation)) {
    std::ofstream(dir / "presses.input") << "100 press decision\n140 press decision\n180 press decision\n"
                                            "220 press decision\n260 press decision\n";
  }
  ~GreeterGame() { fs::remove_all(dir); }
  Played At(int frame, const std::string& args) const {
    return Play(game, frame, "--start-map 1 --start-pos 15,16 " + args, dir / "presses.input");
  }

  fs::path dir;
  fs::path game;
};

TEST(TranslatedPlay, MessagesChoicesAndNamesComeFromTheTranslation) {
  const GreeterGame greeter("greeter");
  struct Case {
    int frame;
    std::string message;
    std::vector<std::string> choices;
  };
  const std::vector<Case> cases = {
      // Control codes work inside the translated text: \N[1] is the hero's name, \C[n] colours.
      {60, "Hallo Arlo! Nimm dies Geschenk.", {}},
      // Six translated lines for the four of the original: the window shows four, then the rest.
      {120, "Eins\nZwei\nDrei\nVier", {}},
      {160, "Fünf\nSechs", {}},
      // An entry nobody translated shows the original.
      {200, "Nobody translated this line.", {}},
      // The same words as a message and as a choice are translated apart; "Right" has no
      // context in the file (another tool's entry) and applies by its original alone.
      {240, "Trank?", {"Heiltrank", "Rechts"}},
  };
  for (const Case& c : cases) {
    const Played run = greeter.At(c.frame, "--language Deutsch");
    ASSERT_EQ(run.status, 0) << c.frame;
    EXPECT_EQ(run.shown.message, c.message) << c.frame << ": " << run.shown.state;
    EXPECT_EQ(run.shown.choices, c.choices) << c.frame;
  }
  // The name command's name and the database's hero name are translated too.
  const Played end = greeter.At(300, "--language deutsch");  // the folder is found in any letter case
  EXPECT_EQ(end.shown.names, (std::vector<std::string>{"Wandersmann", "Mirela", "Tamsin"}))
      << end.shown.state;
}

TEST(TranslatedPlay, LettersTheGamesCodePageLacksAreShownFromTheFallbackFaces) {
  const GreeterGame greeter("cyrillic");
  const fs::path folder = greeter.game / "Language" / "Русский";
  fs::create_directories(folder);
  std::ofstream(folder / "Map0001.lmu.po")
      << "msgctxt \"message\"\nmsgid \"Hello \\\\N[1]! Take this \\\\C[2]gift\\\\C[0].\"\n"
         "msgstr \"Привет, \\\\N[1]! Возьми \\\\C[2]подарок\\\\C[0].\"\n";
  const Played run = greeter.At(60, "--language Русский");
  EXPECT_EQ(run.shown.message, "Привет, Arlo! Возьми подарок.") << run.shown.state;
  // Every letter had a glyph: no box was drawn for want of a font.
  const test::PlayerRun err =
      test::RunPlayerWith("--headless --frames 120 --start-map 1 --start-pos 15,16 --game " +
                          Quoted(greeter.game) + " --language Русский");
  EXPECT_EQ(err.status, 0);
  EXPECT_NE(err.err.find("text in CP1251"), std::string::npos) << err.err;
  EXPECT_EQ(err.err.find("no installed font has the character"), std::string::npos) << err.err;
}

TEST(TranslatedPlay, TheFolderMayBeNamedOrRememberedForTheGame) {
  const GreeterGame greeter("folder");
  const fs::path folder = greeter.game / "Language" / "Deutsch";
  EXPECT_EQ(greeter.At(60, "--translation " + Quoted(folder)).shown.message,
            "Hallo Arlo! Nimm dies Geschenk.");

  // The settings' per-game language applies when the command line names none.
  const fs::path config = greeter.dir / "config";
  fs::create_directories(config / "veskan");
  std::ofstream(config / "veskan" / "config.ini") << "[game:game]\nlanguage = Deutsch\n";
  const std::string env = "XDG_CONFIG_HOME=" + Quoted(config) + " ";
  const fs::path state = greeter.dir / "remembered.json";
  const std::string command = env + std::string(VESKAN_PLAYER) + " --headless --frames 60 --start-map 1 " +
                              "--start-pos 15,16 --game " + Quoted(greeter.game) + " --dump-state " +
                              Quoted(state) + " > /dev/null 2>&1";
  ASSERT_EQ(test::Run(command), 0) << command;
  EXPECT_EQ(Read(test::ReadFileBytes(state)).message, "Hallo Arlo! Nimm dies Geschenk.");

  // Without a translation the game keeps its own words.
  EXPECT_EQ(greeter.At(60, "").shown.message, "Hello Arlo! Take this gift.");
}

TEST(TranslatedPlay, TheSettingsScreenChoosesTheLanguageForTheNextStart) {
  const GreeterGame greeter("settings");
  const fs::path config = greeter.dir / "config";
  fs::create_directories(config / "veskan");
  const std::string env = "XDG_CONFIG_HOME=" + Quoted(config) + " ";
  // On the title's logo: the settings, four pages on to the text page, its fourth row, right.
  std::ofstream(greeter.dir / "settings.input")
      << "100 press settings\n104 press shift\n108 press shift\n112 press shift\n116 press shift\n"
         "120 press down\n124 press down\n128 press down\n132 press right\n136 press cancel\n";
  const std::string set = env + std::string(VESKAN_PLAYER) + " --headless --frames 200 --game " +
                          Quoted(greeter.game) + " --input " + Quoted(greeter.dir / "settings.input") +
                          " > /dev/null 2>&1";
  ASSERT_EQ(test::Run(set), 0) << set;
  const std::string ini = test::ReadFileBytes(config / "veskan" / "config.ini");
  EXPECT_NE(ini.find("language = Deutsch"), std::string::npos) << ini;

  const fs::path state = greeter.dir / "next.json";
  const std::string next = env + std::string(VESKAN_PLAYER) + " --headless --frames 60 --start-map 1 " +
                           "--start-pos 15,16 --game " + Quoted(greeter.game) + " --dump-state " +
                           Quoted(state) + " > /dev/null 2>&1";
  ASSERT_EQ(test::Run(next), 0) << next;
  EXPECT_EQ(Read(test::ReadFileBytes(state)).message, "Hallo Arlo! Nimm dies Geschenk.");
}

TEST(TranslatedPlay, ABadTranslationIsAClearErrorNamingIt) {
  const GreeterGame greeter("bad");
  struct Case {
    std::string args;
    std::string said;
  };
  std::ofstream(greeter.game / "Language" / "Deutsch" / "VESKAN.lmt.po")
      << "msgid \"Lanternvale\"\nmsgstr \"Dorf\n";
  const std::vector<Case> cases = {
      {"--language Klingon", "Language/Klingon: the game has no such translation"},
      {"--language ../..", "--language ../..: not a translation's name"},
      {"--translation " + Quoted(greeter.dir / "nowhere"), "nowhere: no such translation folder"},
      {"--language Deutsch", "Deutsch/VESKAN.lmt.po:3: end-of-line within string"},
  };
  for (const Case& c : cases) {
    const test::PlayerRun run = test::RunPlayerWith("--headless --frames 10 --start-map 1 --game " +
                                                    Quoted(greeter.game) + " " + c.args);
    EXPECT_NE(run.status, 0) << c.args;
    EXPECT_NE(run.err.find(c.said), std::string::npos) << c.args << ": " << run.err;
  }
  // A remembered language that is gone is a warning, and the game plays in its own words.
  const fs::path config = greeter.dir / "config";
  fs::create_directories(config / "veskan");
  std::ofstream(config / "veskan" / "config.ini") << "[game:game]\nlanguage = Gone\n";
  const std::string command = "XDG_CONFIG_HOME=" + Quoted(config) + " " + std::string(VESKAN_PLAYER) +
                              " --headless --frames 10 --start-map 1 --game " + Quoted(greeter.game) +
                              " 2>&1 >/dev/null | grep -q 'Language/Gone: the game has no such translation'";
  EXPECT_EQ(test::Run(command), 0);
}

// The screen's hash at `frame` of a run to the title.
std::string TitleHash(const fs::path& game, int frame, const std::string& args) {
  const fs::path hashes = game.parent_path() / "hashes.txt";
  const std::string command = std::string(VESKAN_PLAYER) + " --headless --frames " + std::to_string(frame) +
                              " --game " + Quoted(game) + " " + args + " --frame-hashes " + Quoted(hashes) +
                              " > /dev/null 2>&1";
  EXPECT_EQ(test::Run(command), 0) << command;
  std::istringstream lines(test::ReadFileBytes(hashes));
  std::string last;
  for (std::string line; std::getline(lines, line);) last = line;
  return last;
}

TEST(TranslatedPlay, PicturesInTheTranslationFolderReplaceTheGames) {
  const GreeterGame greeter("pictures");
  constexpr int kTitleShown = 290;
  const std::string plain = TitleHash(greeter.game, kTitleShown, "--language Deutsch");
  // A title picture with text on it, drawn anew for the translation (in any letter case).
  const fs::path title = greeter.game / "Language" / "Deutsch" / "title";
  fs::create_directories(title);
  fs::copy_file(greeter.game / "GameOver" / "Fallen.png", title / "LANTERN.png");
  const std::string replaced = TitleHash(greeter.game, kTitleShown, "--language Deutsch");
  EXPECT_NE(replaced, plain);
  // The game's own folder is untouched: without the translation the title is the game's.
  EXPECT_NE(TitleHash(greeter.game, kTitleShown, ""), replaced);
}

// The demo's walkthrough in its second language: the same script plays it to the ending. Its
// battle messages are shorter, so the closing words are on the screen a little earlier than in
// the original's run, whose script ends at frame 7000.
constexpr int kPolishEnding = 6800;

TEST(TranslatedPlay, TheDemoPlaysToItsEndingInItsSecondLanguage) {
  const fs::path input = test::DemoSources() / "playthrough.input";
  const fs::path dir = test::FreshFolder("translated-demo");
  fs::copy(test::BuiltDemo(), dir / "demo", fs::copy_options::recursive);
  const Played merchant = Play(dir / "demo", 900, "--language Polski", input);
  EXPECT_EQ(merchant.shown.message, "Kupiec: Świeży towar!\nZechcesz rzucić okiem?") << merchant.shown.state;
  EXPECT_EQ(merchant.shown.choices, (std::vector<std::string>{"Tak, pokaż", "Nie teraz"}));

  const Played end = Play(dir / "demo", kPolishEnding, "--language Polski", input);
  ASSERT_EQ(end.status, 0);
  EXPECT_EQ(end.shown.message, "~ Koniec ~\nDziękujemy za grę.") << end.shown.state;
  const std::string& state = end.shown.state;
  for (const char* field :
       {"\"map\":3,", "\"party_x\":10,", "\"party_y\":10,", "\"gold\":120,", "\"outcome\":\"victory\""})
    EXPECT_NE(state.find(field), std::string::npos) << field << ": " << state;
  // The leader signed the guest book as in the original's run.
  EXPECT_EQ(end.shown.names.front(), "Arlen");
  fs::remove_all(dir);
}

}  // namespace
}  // namespace veskan
