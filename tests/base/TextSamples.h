/*
 * Supplies the sample texts of the code page tests and turns them into the raw bytes a game would
 * hold. The samples are kept as UTF-8 beside the name of their page. A test passes one through
 * Encoded to get its bytes in that page, then may cut those bytes with Lines, so that the scoring
 * is tried on one string and on several.
 */
#pragma once
// Game-like text in each language games are made in, with the page their makers' machines wrote.
#include <string>
#include <vector>

#include "base/TextCodec.h"

namespace veskan::test {

struct TextSample {
  const char* Language;
  const char* CodePage;
  const char* Short;  // a title or a menu word
  const char* Long;   // a few lines of dialogue
};

// The table is built on the first call and shared by reference afterwards. German must stay the
// first entry, because a scoring test takes entry 0 and encodes it as CP1252.
inline const std::vector<TextSample>& TextSamples() {
  static const std::vector<TextSample> kSamples = {
      {"German", "CP1252", "Die Türen öffnen sich.",
       "Willkommen im Königreich! Du hast 50 Goldmünzen gefunden. Möchtest du im Gasthaus übernachten? "
       "Der Schlüssel öffnet die große Tür im Süden."},
      {"Spanish", "CP1252", "¡Bienvenido, señor!",
       "¿Quieres descansar en la posada? Has encontrado una poción mágica. El niño pequeño está en el "
       "jardín. La montaña del norte es peligrosa."},
      {"French", "CP1252", "Bienvenue à la forêt enchantée.",
       "Vous avez trouvé une épée légendaire. Le château est au-delà de la rivière. Où est le garçon ? "
       "Il faut être prêt pour la bataille. Ça coûte trente pièces d'or."},
      {"Hungarian", "CP1250", "Főmenü és beállítások",
       "Üdvözöllek a királyságban! Találtál egy gyűrűt. A kastély kapuja zárva van, keresd meg a "
       "kulcsot. Szeretnél pihenni a fogadóban? Erő, ügyesség és bölcsesség."},
      {"Polish", "CP1250", "Zapisz grę teraz.",
       "Witaj w królestwie! Znalazłeś miecz. Czy chcesz odpocząć w gospodzie? Zamek jest zamknięty, "
       "szukaj klucza. Pójdź na północ, tam są góry i rzeka."},
      {"Russian", "CP1251", "Новая игра",
       "Добро пожаловать в королевство! Вы нашли меч. Хотите отдохнуть в гостинице? Замок закрыт, "
       "найдите ключ. Идите на север, там горы и река."},
      {"Greek", "CP1253", "Νέο παιχνίδι",
       "Καλώς ήρθατε στο βασίλειο! Βρήκατε ένα σπαθί. Θέλετε να ξεκουραστείτε στο πανδοχείο; Το "
       "κάστρο είναι κλειστό, βρείτε το κλειδί."},
      {"Turkish", "CP1254", "Yeni oyun başlıyor",
       "Krallığa hoş geldiniz! Bir kılıç buldunuz. Handa dinlenmek ister misiniz? Kale kapısı kilitli, "
       "anahtarı bulun. Kuzeye gidin, orada dağlar ve ırmak var."},
      {"Japanese", "CP932", "はじめから",
       "ようこそ、勇者よ。この村は魔物に襲われている。北の洞窟へ行き、伝説の剣を探してくれ。"
       "宿屋で休みますか？　ゴールドが足りません。"},
      {"Traditional Chinese", "CP950", "開始遊戲",
       "歡迎來到這個王國！你找到了一把劍。要在旅館休息嗎？城堡的門關著，請找到鑰匙。向北走，那裡有山和河流。"},
      {"Simplified Chinese", "CP936", "开始游戏",
       "欢迎来到这个王国！你找到了一把剑。要在旅馆休息吗？城堡的门关着，请找到钥匙。向北走，那里有山和河流。"},
      {"Korean", "CP949", "새 게임",
       "왕국에 오신 것을 환영합니다! 검을 찾았습니다. 여관에서 쉬시겠습니까? 성문이 잠겨 있습니다. "
       "열쇠를 찾으세요. 북쪽으로 가면 산과 강이 있습니다."},
      {"Thai", "CP874", "เริ่มเกมใหม่",
       "ยินดีต้อนรับสู่อาณาจักร! คุณพบดาบเล่มหนึ่ง ต้องการพักที่โรงแรมไหม ประตูปราสาทถูกล็อก จงหากุญแจ"},
  };
  return kSamples;
}

// The bytes a game made in `codePage` holds for `utf8`.
inline std::string Encoded(const std::string& utf8, const char* codePage) {
  std::string raw;
  // A sample that its page cannot hold throws here, so a wrong table entry shows up as such and
  // not as a poor score.
  if (!TextCodec(codePage).FromUtf8(utf8, raw)) throw std::runtime_error("sample not in " + std::string(codePage));
  return raw;
}

// Splits text at sentence ends into strings, as a game holds its lines.
inline std::vector<std::string> Lines(const std::string& raw) {
  // Starting with one empty string keeps back() valid from the first byte.
  std::vector<std::string> lines(1);
  for (char c : raw) {
    lines.back() += c;
    // Comparing single bytes cannot cut a character in two: in the double-byte pages used here
    // trail bytes start at 0x40, above all three marks. Full-width marks do not match, so the
    // Japanese sample stays one string.
    if (c == '.' || c == '!' || c == '?') lines.emplace_back();
  }
  // Text that ends in a mark has just opened an empty string, which is dropped; empty input
  // therefore gives no lines at all.
  if (lines.back().empty()) lines.pop_back();
  return lines;
}

}  // namespace veskan::test
