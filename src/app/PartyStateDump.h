#pragma once
// The party's part of --dump-state: members, gold and the items carried.
namespace veskan {

class Party;
class Heroes;
class TextCodec;
class JsonWriter;

// Adds the keys "party" (members in order: id, name in UTF-8, level, hp, sp), "gold" and
// "items" (item id to count) to the object being written.
void DumpPartyState(const Party& party, const Heroes& heroes, const TextCodec& codec, JsonWriter& json);

}  // namespace veskan
