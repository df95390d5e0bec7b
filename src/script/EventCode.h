#pragma once
// What the interpreter and the command families share beyond the command table: the unhandled
// codes, key input processing, and the comparisons and conditions of branches.
#include <cstdint>

namespace veskan {

class Interpreter;
class EventCommand;

// A command whose code has no handler does nothing; each such code is logged once.
void NoteUnhandledCode(int32_t code);
// Whether the game's code has a handler (for the checking tool).
bool IsHandledCode(int32_t code);

// Key input processing in wait mode: true once an accepted key has been stored.
bool PollKeyInput(Interpreter& s);

// The comparisons of conditional branches: 0 =, 1 >=, 2 <=, 3 >, 4 <, 5 !=; others are false.
bool CompareByOperator(int32_t a, int32_t b, int32_t op);

// The condition of a conditional branch (12010).
bool EvaluateCondition(Interpreter& s, const EventCommand& line);

}  // namespace veskan
