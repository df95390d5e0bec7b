#pragma once
// A reference from game data or a save to a record the database lacks. Real games hold such
// references (a monster's skill deleted since, a troop member from an older database): in play
// each is one warning naming the record, where it is referred to and what happens instead, and
// the caller goes on with that fallback. Under --strict it is the record kind's fixed message,
// as the game's error, for game makers.
#include <cstdint>
#include <string>
#include <string_view>

namespace veskan {

// `kind` names the record ("skill"), `where` the reference ("troop 1, member 3, action 2"),
// `instead` the fallback ("the monster attacks instead"). Raises only under --strict.
void ReportMissingRecord(const char* fixedMessage, std::string_view kind, int32_t id, std::string_view where,
                         std::string_view instead);

}  // namespace veskan
