// Translated games: the database keeps the kit's Japanese default terms while the messages,
// choices and names the player reads are in the translators' page. The text page is told from
// what the player reads, and the confidence printed is the real margin.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "base/TextSamples.h"
#include "data/CodePageDetect.h"
#include "data/Database.h"
#include "data/MapRecord.h"
#include "data/MapTree.h"

namespace veskan {
namespace {
namespace fs = std::filesystem;
using test::Encoded;

// The kit's default terms, left untranslated.
const char* const kJapaneseTerms[][2] = {
    {"1", "が出現！"},
    {"2", "は不意をつかれた！"},
    {"3", "は逃げ出した！"},
    {"4", "は逃げ切れなかった"},
    {"5", "の勝利です！"},
    {"6", "は全滅しました…"},
    {"7", "の経験値を獲得！"},
    {"8", "お金を"},
    {"9", "手に入れた！"},
    {"10", "を手に入れた！"},
    {"36", "レベルが上がった！"},
    {"37", "を覚えた！"},
    {"101", "戦う"},
    {"102", "オート"},
    {"103", "逃げる"},
    {"106", "アイテム"},
    {"107", "スキル"},
    {"108", "装備"},
    {"110", "セーブ"},
    {"112", "ゲーム終了"},
    {"114", "ニューゲーム"},
    {"115", "コンティニュー"},
    {"117", "シャットダウン"},
    {"123", "レベル"},
    {"126", "正常"},
    {"131", "能力"},
    {"132", "攻撃力"},
    {"133", "防御力"},
    {"134", "精神力"},
    {"135", "敏捷力"},
    {"136", "武器"},
    {"137", "盾"},
    {"138", "鎧"},
    {"139", "兜"},
    {"140", "装飾品"},
};

// The page serves twice: names and messages are encoded into it for the game's files, and the test
// then expects the detector to name that same page.
struct Translation {
  const char* language;
  const char* page;
  const char* heroes[2];
  std::vector<const char*> messages;
};

// Built on the first call and kept until the program ends, so the references the test loop holds
// stay valid.
const std::vector<Translation>& Translations() {
  static const std::vector<Translation> kTranslations = {
      {"German",
       "CP1252",
       {"Jürgen", "Käthe"},
       {"Grüß dich, Fremder! Die Straße nach Süden ist gefährlich.", "Möchtest du hier übernachten?",
        "Du hast einen Schlüssel gefunden.", "Öffne die große Tür."}},
      {"Portuguese",
       "CP1252",
       {"João", "Conceição"},
       {"Olá, viajante! A estrada para o sul é perigosa.", "Você encontrou uma poção mágica.",
        "Não há nada aqui.", "As missões começam amanhã, irmão."}},
      {"Spanish",
       "CP1252",
       {"Íñigo", "Begoña"},
       {"¡Hola, viajero! El camino del sur es peligroso.", "¿Quieres descansar en la posada?",
        "Has encontrado una poción mágica.", "El niño está en el jardín.",
        "La montaña del norte es peligrosa, señor.", "¿Adónde vas? Aquí está tu corazón."}},
      {"French",
       "CP1252",
       {"Hélène", "François"},
       {"Bonjour, étranger ! La forêt est dangereuse.", "Voulez-vous dormir à l'auberge ?",
        "Vous avez trouvé une épée légendaire.", "Où est le garçon ? Il faut être prêt."}},
      {"Polish",
       "CP1250",
       {"Łucja", "Wojciech"},
       {"Witaj, wędrowcze! Droga na południe jest niebezpieczna.", "Czy chcesz odpocząć w gospodzie?",
        "Znalazłeś klucz.", "Zamek jest zamknięty, szukaj żółtej bramy."}},
      {"Russian",
       "CP1251",
       {"Алёша", "Наташа"},
       {"Здравствуй, путник! Дорога на юг опасна.", "Хочешь отдохнуть в гостинице?", "Ты нашёл ключ.",
        "Откройте большую дверь."}},
  };
  return kTranslations;
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// A game folder: Japanese default terms in the database, the translation's hero names, and
// its messages over three maps and a common event.
class TranslatedGame {
 public:
  // Builds the game in memory first, then writes it out. The heroes, terms and common event must
  // be in db_ before Serialize runs, and the maps in tree_ before WriteFile, or the files on disk
  // would lack them.
  explicit TranslatedGame(const Translation& t) {
    // The process id and language keep the folders of parallel runs and of successive cases apart;
    // leftovers under the same name are removed first.
    dir_ = fs::temp_directory_path() / ("veskan_translated_" + std::to_string(::getpid()) + "_" + t.language);
    fs::remove_all(dir_);
    // Settings looked up through this variable now come from the temporary folder, not from the
    // user's own. It holds for the whole process, so two TranslatedGame objects must not be alive
    // at once.
    setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
    for (const auto& [index, term] : kJapaneseTerms)
      db_.Vocabulary.Texts[std::stoul(index)] = Encoded(term, "CP932");
    for (int i = 0; i < 2; ++i) db_.Heroes.FindOrCreate(i + 1).Name = Encoded(t.heroes[i], t.page);
    // The template's file names stay Japanese, unpacked to UTF-8 names on disk.
    db_.Heroes.FindOrCreate(1).CharSet = Encoded("主人公", "CP932");
    // Read as CP932, the CharSet bytes above spell this file's name, which fits the NamePage the
    // test expects even though the text page is another.
    WriteBytes(dir_ / "CharSet" / "主人公.png", "png");
    tree_.FindOrCreate(0).Name = "Game";
    tree_.TreeOrder = {0};
    for (int id = 1; id <= 3; ++id) {
      tree_.FindOrCreate(id).ParentId = 0;
      tree_.FindOrCreate(id).Name = "MAP" + std::to_string(id);
      tree_.TreeOrder.push_back(id);
    }
    std::vector<std::string> lines;
    for (const char* m : t.messages) lines.push_back(Encoded(m, t.page));
    CommonEventRecord& common = db_.CommonEvents.FindOrCreate(1);
    // The common event holds just the first message and a closing default command. Map 1 gets that
    // message too, so it occurs twice in the game.
    common.Commands.Clear();
    common.Commands.Append(Message(lines.front()));
    common.Commands.Append(EventCommand{});
    WriteBytes(dir_ / "VESKAN.ldb", db_.Serialize());
    WriteBytes(dir_ / "VESKAN.lmt", tree_.WriteFile());
    for (int id = 1; id <= 3; ++id) {
      MapRecord map;
      EventPageRecord& page = map.Events.FindOrCreate(1).Pages.FindOrCreate(1);
      // Deals the messages out in turn, stepping by 3 from id - 1. Of four messages map 1 gets
      // numbers 0 and 3, map 2 gets 1 and map 3 gets 2, so three are enough to leave no map
      // without text.
      for (size_t i = static_cast<size_t>(id) - 1; i < lines.size(); i += 3)
        page.Commands.Append(Message(lines[i]));
      page.Commands.Append(EventCommand{});
      WriteBytes(dir_ / MapFileName(id), map.WriteFile());
    }
  }
  ~TranslatedGame() {
    unsetenv("XDG_CONFIG_HOME");
    fs::remove_all(dir_);
  }
  // The database and tree go in as objects, but the maps exist only as files under dir_, so their
  // messages can count only if the folder is read.
  CodePageChoice Detect() { return ChooseCodePages("", db_, &tree_, dir_, {}); }

 private:
  static EventCommand Message(const std::string& text) {
    EventCommand line;
    line.Code = 10110;
    line.Text = text;
    return line;
  }
  fs::path dir_;
  Database db_;
  MapTree tree_;
};

// Thirty-five Japanese terms stand against two names and four to six messages, so merely counting
// strings would give CP932. File names are judged apart from the text and stay CP932.
TEST(TranslatedGame, MessagesDecideThePageOverTheKitsJapaneseTerms) {
  for (const Translation& t : Translations()) {
    TranslatedGame game(t);
    const CodePageChoice choice = game.Detect();
    EXPECT_EQ(choice.TextPage, t.page) << t.language << ": " << choice.Describe();
    EXPECT_EQ(choice.NamePage, "CP932") << t.language << ": " << choice.Describe();
    EXPECT_EQ(choice.Source, "detected");
    // The Japanese terms read better in Shift-JIS: the margin is real, not a certainty.
    EXPECT_FALSE(choice.ThinMargin) << t.language << ": " << choice.Describe();
    EXPECT_LT(choice.Confidence, 1.0) << t.language << ": " << choice.Describe();
  }
}

// Where the event text and the database disagree outright, the event text wins; where they
// agree, the answer is a certainty.
TEST(TranslatedGame, ConfidenceIsTheShareOfTheTextThatAgrees) {
  const std::string german =
      Encoded("Grüß dich! Die Straße nach Süden ist gefährlich. Möchtest du übernachten?", "CP1252");
  const std::string japanese = Encoded("レベルが上がった！アイテムを手に入れた！", "CP932");
  // The two lists fill the sample's Texts and EventTexts. The certain flag is set where both are
  // in one language, and picks the bound the confidence is held to.
  struct Case {
    const char* what;
    std::vector<std::string> database, events;
    const char* page;
    bool certain;
  } cases[] = {
      {"German events over Japanese terms", {japanese, japanese, japanese}, {german}, "CP1252", false},
      {"Japanese events over German names", {german, german, german}, {japanese, japanese}, "CP932", false},
      {"all German", {german}, {german}, "CP1252", true},
      {"all Japanese", {japanese}, {japanese}, "CP932", true},
  };
  for (const Case& c : cases) {
    GameTextSample sample;
    sample.Texts = c.database;
    sample.EventTexts = c.events;
    // All the text is in the sample. The folder is the shared temporary one, since no game is
    // written to disk for these cases.
    const CodePageChoice choice = DetectCodePages(sample, fs::temp_directory_path(), {});
    EXPECT_EQ(choice.TextPage, c.page) << c.what << ": " << choice.Describe();
    // At two decimals 0.995 or more rounds to 1.00 while 0.994 prints as 0.99, so a disputed
    // choice must stay below that. An agreed one need only pass 0.9.
    if (c.certain)
      EXPECT_GT(choice.Confidence, 0.9) << c.what << ": " << choice.Describe();
    else
      EXPECT_LT(choice.Confidence, 0.995) << c.what << ": never printed as 1.00: " << choice.Describe();
  }
}

}  // namespace
}  // namespace veskan
