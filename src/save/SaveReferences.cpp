/*
 * Checks the party's members and then its inventory against the database and removes what has no
 * record; without a database the party stays as it was read.
 */
#include "save/SaveReferences.h"

#include <vector>

#include "data/Database.h"
#include "data/FixedMessages.h"
#include "data/MissingRecord.h"
#include "game/GameContext.h"
#include "game/Hero.h"
#include "game/Party.h"

namespace veskan {

void DropMissingPartyReferences(GameContext& game, const std::string& fileName) {
  Party& party = *game.Party;
  const Database* db = game.Database;
  if (!db) return;
  // Ids are gathered first and removed afterwards, because removing while stepping through
  // positions could skip an entry.
  std::vector<int32_t> gone;
  for (int slot = 0; slot < party.MemberCount(); ++slot) {
    const int32_t id = party.MemberId(slot);
    if (!db->Heroes.FindById(id) || !game.Heroes || !game.Heroes->FindById(id)) gone.push_back(id);
  }
  for (int32_t id : gone) {
    ReportMissingRecord(kMissingHero, "hero", id, fileName + ": the party", "the hero leaves the party");
    party.RemoveMember(id);
  }
  gone.clear();
  for (int p = 0; p < party.ItemKinds(); ++p)
    if (!db->Items.FindById(party.ItemIdAt(p))) gone.push_back(party.ItemIdAt(p));
  for (int32_t id : gone) {
    ReportMissingRecord(kMissingItem, "item", id, fileName + ": the inventory", "the item is dropped");
    // Asking for the largest count takes the whole stack.
    party.LoseItem(id, Party::kMaxItemCount);
  }
}

}  // namespace veskan
