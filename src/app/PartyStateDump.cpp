/*
 * Writes the party's members, gold and items into the JSON object the caller has open, looking
 * each member's id up in the hero catalog for the details.
 */
#include "app/PartyStateDump.h"

#include <string>

#include "app/StateDump.h"
#include "base/TextCodec.h"
#include "game/Hero.h"
#include "game/Party.h"

namespace veskan {

void DumpPartyState(const Party& party, const Heroes& heroes, const TextCodec& codec, JsonWriter& json) {
  json.Key("party");
  json.BeginArray();
  for (int slot = 0; slot < party.MemberCount(); ++slot) {
    const int32_t id = party.MemberId(slot);
    json.BeginObject();
    json.Key("id");
    json.Int(id);
    // A state dump must not fail on a member the hero catalog lacks: it shows the id alone.
    if (const Hero* hero = heroes.FindById(id)) {
      std::string name;
      // A name that fails to convert is written as an empty string, so one bad name does not cost
      // the rest of the dump.
      try {
        name = codec.ToUtf8(hero->Name());
      } catch (const std::exception&) {
        name.clear();
      }
      json.Key("name");
      json.String(name);
      json.Key("level");
      json.Int(hero->Level);
      json.Key("hp");
      json.Int(hero->Hp);
      json.Key("sp");
      json.Int(hero->Sp);
    }
    json.EndObject();
  }
  json.EndArray();
  json.Key("gold");
  json.Int(party.Gold);
  json.Key("items");
  json.BeginObject();
  // Here p is a position in the party's item list, not an item id; the id becomes the key, as text
  // because JSON keys are strings.
  for (int p = 0; p < party.ItemKinds(); ++p) {
    json.Key(std::to_string(party.ItemIdAt(p)));
    json.Int(party.ItemCountAt(p));
  }
  json.EndObject();
}

}  // namespace veskan
