/*
 * Hands the texts of a database, a map tree or a map to the visitor, one by one, and puts back
 * what the visitor changed. Single strings go through Field, which lets the visitor edit the
 * record's own string; event command lists go through WalkCommands, which joins a message's lines
 * before the visit and splits them again if they changed. Names used in places are decoded before
 * the fields of their record are visited, so a place shows the name as it was before any
 * replacement.
 */
#include "data/GameText.h"

#include <vector>

#include "base/TextCodec.h"
#include "data/Database.h"
#include "data/MapRecord.h"
#include "data/MapTree.h"
#include "data/TranslationContext.h"

namespace veskan {
namespace {

constexpr int32_t kShowMessage = 10110;
constexpr int32_t kMessageLine = 20110;
constexpr int32_t kChoiceCase = 20140;
constexpr int32_t kChangeHeroName = 10610;
constexpr int32_t kChangeHeroTitle = 10620;
// Choice cases whose first parameter is below 4 carry a choice text; from 4 on they are passed
// over.
constexpr int32_t kCancelCase = 4;

using Ctx = TranslationContext;

// Undoes the joining by '\n' and keeps empty lines: "a\n\nb" gives "a", "" and "b", and an empty
// text gives one empty line, so the result is never empty.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t pos = 0;
  for (;;) {
    const size_t end = text.find('\n', pos);
    lines.push_back(text.substr(pos, end == std::string::npos ? std::string::npos : end - pos));
    if (end == std::string::npos) return lines;
    pos = end + 1;
  }
}

}  // namespace

std::string GameText::Name(const std::string& raw) const {
  return places_ ? codec_.ToUtf8(raw) : std::string();
}

// An empty string is not visited, so a visitor cannot give text to a field that had none.
void GameText::Field(std::string_view context, const std::string& place, std::string& raw) {
  if (!raw.empty()) visitor_.Visit(context, place, raw);
}

template <typename PlaceOf>
void GameText::WalkCommands(EventCommandList& list, PlaceOf placeOf) {
  // Texts change in place; only a message that needs another number of lines makes the list
  // anew, once, from the messages' new lines.
  struct Rewrap {
    size_t first, end;
    std::vector<std::string> lines;
  };
  std::vector<Rewrap> rewraps;
  for (size_t i = 0; i < list.Count();) {
    EventCommand& line = list[i];
    // Called only at the commands that may hold a text, since placeOf makes a string; line numbers
    // in places count from 1.
    auto place = [&] { return places_ ? placeOf(static_cast<int>(i) + 1) : std::string(); };
    if (line.Code != kShowMessage) {
      if (line.Code == kChoiceCase && line.Param(0) < kCancelCase) Field(Ctx::kChoice, place(), line.Text);
      if (line.Code == kChangeHeroName) Field(Ctx::kHeroName, place(), line.Text);
      if (line.Code == kChangeHeroTitle) Field(Ctx::kHeroTitle, place(), line.Text);
      ++i;
      continue;
    }
    // The window's lines: the message command and its continuation lines.
    size_t end = i + 1;
    // For a message "A" at i = 0 with continuation lines "B" and "C", text becomes "A\nB\nC" and
    // end becomes 3.
    std::string text = line.Text;
    while (end < list.Count() && list[end].Code == kMessageLine) text += "\n" + list[end++].Text;
    const std::string before = text;
    // A message of blank lines only is not visited.
    if (text.find_first_not_of('\n') != std::string::npos) visitor_.Visit(Ctx::kMessage, place(), text);
    if (text != before) {
      std::vector<std::string> lines = SplitLines(text);
      // The same number of lines fits the existing commands; otherwise the change waits in
      // rewraps, because altering the list here would shift the indexes still to be walked.
      if (lines.size() == end - i) {
        for (size_t k = i; k < end; ++k) list[k].Text = std::move(lines[k - i]);
      } else {
        rewraps.push_back({i, end, std::move(lines)});
      }
    }
    i = end;
  }
  if (rewraps.empty()) return;
  EventCommandList out;
  size_t next = 0;
  for (const Rewrap& r : rewraps) {
    for (; next < r.first; ++next) out.Append(list[next]);
    // A longer text goes on in further windows of the same message, four lines to each.
    for (size_t k = 0; k < r.lines.size(); ++k) {
      // Six lines give a message command at k = 0, continuation lines at 1 to 3, a second message
      // command at 4 and a continuation line at 5. Copying the first command keeps its indent and
      // parameters.
      EventCommand made =
          k % kWindowLines == 0 ? list[r.first] : EventCommand{kMessageLine, list[r.first].Indent, {}, {}};
      made.Text = r.lines[k];
      out.Append(std::move(made));
    }
    // Passes over the old lines of the message, which the new ones replace.
    next = r.end;
  }
  for (; next < list.Count(); ++next) out.Append(list[next]);
  list = std::move(out);
}

void GameText::WalkDatabase(Database& db) {
  for (HeroRecord& r : db.Heroes) {
    const std::string place = Ctx::Record("hero", r.Id, Name(r.Name));
    Field(Ctx::kHeroName, place, r.Name);
    Field(Ctx::kHeroTitle, place, r.Title);
  }
  for (ClassRecord& r : db.Classes) Field(Ctx::kClassName, Ctx::Record("class", r.Id, {}), r.Name);
  for (SkillRecord& r : db.Skills) {
    const std::string place = Ctx::Record("skill", r.Id, Name(r.Name));
    Field(Ctx::kSkillName, place, r.Name);
    Field(Ctx::kSkillDescription, place, r.Description);
    Field(Ctx::kSkillMessage, place + ", first message", r.Message1);
    Field(Ctx::kSkillMessage, place + ", second message", r.Message2);
  }
  for (ItemRecord& r : db.Items) {
    const std::string place = Ctx::Record("item", r.Id, Name(r.Name));
    Field(Ctx::kItemName, place, r.Name);
    Field(Ctx::kItemDescription, place, r.Description);
  }
  for (MonsterRecord& r : db.Monsters) Field(Ctx::kMonsterName, Ctx::Record("monster", r.Id, {}), r.Name);
  for (AttributeRecord& r : db.Attributes)
    Field(Ctx::kAttributeName, Ctx::Record("attribute", r.Id, {}), r.Name);
  for (ConditionRecord& r : db.Conditions) {
    const std::string place = Ctx::Record("condition", r.Id, Name(r.Name));
    Field(Ctx::kConditionName, place, r.Name);
    for (size_t k = 0; k < r.Messages.size(); ++k)
      Field(Ctx::kConditionMessage, place + ", message " + std::to_string(k + 1), r.Messages[k]);
  }
  for (BattleCommandRecord& r : db.Battle.Commands)
    Field(Ctx::kBattleCommand, Ctx::Record("battle command", r.Id, {}), r.Name);

  Vocabulary& v = db.Vocabulary;
  for (size_t k = 0; k < v.Texts.size(); ++k) {
    // Terms are numbered from 0, but shop and inn sets and their texts from 1.
    const std::string context = Ctx::Term(static_cast<int>(k));
    Field(context, "vocabulary", v.Texts[k]);
  }
  for (size_t s = 0; s < v.Shops.size(); ++s)
    for (size_t k = 0; k < v.Shops[s].Texts.size(); ++k) {
      const std::string context = Ctx::ShopText(static_cast<int>(s + 1), static_cast<int>(k + 1));
      Field(context, "vocabulary", v.Shops[s].Texts[k]);
    }
  for (size_t s = 0; s < v.Inns.size(); ++s)
    for (size_t k = 0; k < v.Inns[s].Texts.size(); ++k) {
      const std::string context = Ctx::InnText(static_cast<int>(s + 1), static_cast<int>(k + 1));
      Field(context, "vocabulary", v.Inns[s].Texts[k]);
    }

  for (CommonEventRecord& e : db.CommonEvents) {
    // Used for places only: the names of common events, and of troops and map events below, are
    // not visited as texts.
    const std::string name = Name(e.Name);
    WalkCommands(e.Commands, [&](int line) { return Ctx::CommonEventLine(e.Id, name, line); });
  }
  for (TroopRecord& t : db.Troops) {
    const std::string name = Name(t.Name);
    for (BattlePageRecord& page : t.Pages)
      WalkCommands(page.Commands, [&](int line) { return Ctx::TroopLine(t.Id, name, page.Id, line); });
  }
}

void GameText::WalkMapTree(MapTree& tree) {
  for (MapInfo& info : tree) Field(Ctx::kMapName, Ctx::Record("map", info.Id, {}), info.Name);
}

void GameText::WalkMap(MapRecord& map, std::string_view file) {
  for (EventRecord& e : map.Events) {
    const std::string name = Name(e.Name);
    for (EventPageRecord& page : e.Pages)
      WalkCommands(page.Commands, [&](int line) { return Ctx::EventLine(file, e.Id, name, page.Id, line); });
  }
}

}  // namespace veskan
