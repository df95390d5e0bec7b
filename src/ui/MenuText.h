#pragma once
// What the menu's party windows share: the system sounds, colours and terms they use, the few
// texts several of them draw, and the step to the next member. Only their own files include it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace veskan {

struct GameContext;
class Hero;
class Window;

enum : int { sndCursor = 0, sndDecision = 1, sndCancel = 2, sndBuzzer = 3 };
constexpr int kColorNormal = 0, kColorSystem = 1;
constexpr int kParameterTerms = 132;

std::string Experience(const Hero& hero);
int HpColor(const Hero& hero);
int SpColor(const Hero& hero);
std::string_view Cut(const GameContext& c, std::string_view text, size_t bytes);
const std::string& Word(const GameContext& c, int chunk);
// The member after (or before) `heroId` in party order, wrapping around.
int32_t NeighbourMember(const GameContext& c, int32_t heroId, int step);

// The five slot labels and the names of what a hero wears, at (8, 16 i + 8) and (68, ...).
void DrawEquipmentSlots(Window& window, const GameContext& context, const Hero& hero);

}  // namespace veskan
