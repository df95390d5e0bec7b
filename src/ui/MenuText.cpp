/*
 * Supplies the texts, colours and slot arithmetic that the party screens share. Nothing is kept
 * between calls; each function works from the hero, party or database passed in.
 */
#include "ui/MenuText.h"

#include <algorithm>
#include <cstdio>

#include "base/TextCodec.h"
#include "data/Database.h"
#include "data/ItemRecord.h"
#include "game/GameContext.h"
#include "game/Hero.h"
#include "game/Party.h"
#include "window/GameTextChars.h"
#include "window/Window.h"

namespace veskan {
namespace {

constexpr int kSlotTerms = 136;

}  // namespace

std::string Experience(const Hero& hero) {
  if (hero.Level >= hero.MaxLevel()) return "-------/-------";
  char text[32];
  std::snprintf(text, sizeof text, "%7d/%7d", hero.Experience, hero.NextLevelExp());
  return text;
}

// Zero is tested first because it would also pass the quarter test. The quarter is an integer
// division: with a maximum of 50 it is 12, so 12 HP gets colour 4 and 13 the normal one.
int HpColor(const Hero& hero) { return hero.Hp == 0 ? 5 : hero.Hp <= hero.MaxHp() / 4 ? 4 : kColorNormal; }
// Without the test for a positive maximum, a hero with no SP at all would show colour 4.
int SpColor(const Hero& hero) { return hero.MaxSp() > 0 && hero.Sp <= hero.MaxSp() / 4 ? 4 : kColorNormal; }

std::string_view Cut(const GameContext& c, std::string_view text, size_t bytes) {
  const GameTextChars chars(c.Codec ? c.Codec->CodePage() : "CP932");
  return chars.Cut(text, bytes);
}

const std::string& Word(const GameContext& c, int chunk) { return c.Database->Vocabulary.Text(chunk); }

int32_t NeighbourMember(const GameContext& c, int32_t heroId, int step) {
  const Party& party = *c.Party;
  const int n = party.MemberCount();
  const int slot = std::max(party.SlotOf(heroId), 0);
  // C++ keeps the sign in %, so n is added back: from slot 0 of 4, a step of -1 gives -1, then 3.
  // The party must have a member, as n is the divisor.
  return party.MemberId(((slot + step) % n + n) % n);
}

void DrawEquipmentSlots(Window& w, const GameContext& c, const Hero& hero) {
  w.DrawText(8, 8, true, kColorSystem, Word(c, kSlotTerms));
  w.DrawText(8, 24, true, kColorSystem, Word(c, hero.TwoWeapons ? kSlotTerms : kSlotTerms + 1));
  for (int i = 2; i < 5; ++i) w.DrawText(8, 16 * i + 8, true, kColorSystem, Word(c, kSlotTerms + i));
  for (int i = 0; i < 5; ++i) {
    const int32_t id = hero.EquipmentAt(i);
    const ItemRecord* item = id > 0 ? c.Database->Items.FindById(id) : nullptr;
    if (item) w.DrawText(68, 16 * i + 8, true, kColorNormal, Cut(c, item->Name, 20));
  }
}

}  // namespace veskan
