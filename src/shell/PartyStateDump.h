#pragma once
// The party's part of --dump-state: members, gold and the items carried.
namespace veskan {

class TLcfgPartyInfo;
class TLcfgPlayer;
class TTextCodec;
class TJsonWriter;

// Adds the keys "party" (members in order: id, name in UTF-8, level, hp, sp), "gold" and
// "items" (item id to count) to the object being written.
void DumpPartyState(const TLcfgPartyInfo& party, const TLcfgPlayer& heroes, const TTextCodec& codec,
                    TJsonWriter& json);

}  // namespace veskan
