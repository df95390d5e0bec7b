#include "app/ScriptedInput.h"

#include <fstream>
#include <sstream>
#include <utility>

#include "base/DataFile.h"
#include "base/Errors.h"
#include "input/MultiInput.h"

namespace veskan {
namespace {
// Not a logical input: the event stands for the settings key.
constexpr int kSettingsInput = liCount;
}  // namespace

ScriptedInput ScriptedInput::Parse(const std::string& text, const std::string& fileName) {
  ScriptedInput script;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string frameText, verb, inputName, countText, extra;
    if (!(words >> frameText)) continue;
    auto fail = [&](const std::string& why) -> UsageError {
      return UsageError(fileName + ":" + std::to_string(number) + ": " + why);
    };
    uint64_t frame = 0;
    try {
      size_t used = 0;
      frame = std::stoull(frameText, &used);
      if (used != frameText.size() || frameText[0] == '-') throw std::invalid_argument("");
    } catch (const std::exception&) {
      throw fail("\"" + frameText + "\" is not a frame number");
    }
    if (frame == 0) throw fail("frames count from 1");
    if (!(words >> verb >> inputName)) throw fail("expected FRAME press|hold|down|up INPUT");
    for (char& c : verb) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    int input = LogicalInputFromName(inputName);
    std::string lowerName = inputName;
    for (char& c : lowerName) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (input < 0 && lowerName == "settings") input = kSettingsInput;
    if (input < 0) throw fail("unknown input \"" + inputName + "\"");
    uint64_t count = 1;
    if (verb == "hold") {
      if (!(words >> countText)) throw fail("hold needs a frame count");
      try {
        size_t used = 0;
        long long c = std::stoll(countText, &used);
        if (used != countText.size() || c < 1) throw std::invalid_argument("");
        count = static_cast<uint64_t>(c);
      } catch (const std::exception&) {
        throw fail("\"" + countText + "\" is not a frame count of 1 or more");
      }
    } else if (verb != "press" && verb != "down" && verb != "up") {
      throw fail("unknown action \"" + verb + "\" (press, hold, down or up)");
    }
    if (words >> extra) throw fail("unexpected \"" + extra + "\" at the end of the line");
    if (verb == "up") {
      script.events_[frame].push_back({false, input});
    } else {
      script.events_[frame].push_back({true, input});
      if (verb != "down") script.events_[frame + count].push_back({false, input});
    }
  }
  return script;
}

ScriptedInput ScriptedInput::Load(const std::string& path) {
  try {
    return Parse(ReadWholeFile(path, kInputScriptFileLimit, "input script"), path);
  } catch (const ReadError& e) {
    throw UsageError(std::string(e.what()) + " (the input script)");
  }
}

bool ScriptedInput::Apply(uint64_t frame, MultiInput& input) const {
  auto it = events_.find(frame);
  if (it == events_.end()) return false;
  bool settings = false;
  platform::InputEvent e;
  for (bool downs : {false, true}) {
    for (const Event& ev : it->second) {
      if (ev.down != downs) continue;
      if (ev.input == kSettingsInput) {
        settings = settings || ev.down;
        continue;
      }
      e.type = ev.down ? platform::InputEvent::Type::LogicalDown : platform::InputEvent::Type::LogicalUp;
      e.code = ev.input;
      input.HandleEvent(e);
    }
  }
  return settings;
}

RandomInput::RandomInput(uint32_t seed) : state_(0x9E3779B97F4A7C15ull ^ seed), upAt_(liCount, 0) {
  others_ = {liMouseLeft, liMouseRight, liDigit0, liDigit1, liDigit2, liDigit3, liDigit4, liDigit5, liDigit6,
             liDigit7,    liDigit8,     liDigit9, liPlus,   liMinus,  liTimes,  liDivide, liPoint};
  next_ = others_.size();
}

uint32_t RandomInput::Below(uint32_t n) {
  // splitmix64: small, and the same on every machine.
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  return static_cast<uint32_t>(z % n);
}

void RandomInput::Down(int input, uint64_t frame, uint32_t frames, MultiInput& device) {
  if (upAt_[static_cast<size_t>(input)] != 0) return;
  platform::InputEvent e;
  e.type = platform::InputEvent::Type::LogicalDown;
  e.code = input;
  device.HandleEvent(e);
  upAt_[static_cast<size_t>(input)] = frame + frames;
}

void RandomInput::Apply(uint64_t frame, MultiInput& input) {
  platform::InputEvent e;
  e.type = platform::InputEvent::Type::LogicalUp;
  bool moving = false;
  for (int i = 0; i < liCount; ++i) {
    uint64_t& up = upAt_[static_cast<size_t>(i)];
    if (up != 0 && up <= frame) {
      e.code = i;
      input.HandleEvent(e);
      up = 0;
    }
    if (up != 0 && (i == liDown || i == liLeft || i == liRight || i == liUp)) moving = true;
  }
  // A run in one direction now and then, from a tap to most of a second; sometimes a second
  // direction joins it.
  static constexpr int kDirections[] = {liDown, liLeft, liRight, liUp};
  if (!moving ? OneIn(6) : OneIn(40)) Down(kDirections[Below(4)], frame, 1 + Below(48), input);
  if (OneIn(10)) Down(liDecision, frame, OneIn(8) ? 2 + Below(30) : 1, input);
  if (OneIn(24)) Down(liCancel, frame, OneIn(8) ? 2 + Below(30) : 1, input);
  if (OneIn(150)) Down(OneIn(2) ? liShift : liControl, frame, 1 + Below(90), input);
  // The rest: numbers, signs and mouse buttons.
  // The rest: numbers, signs and mouse buttons, each in turn of a shuffled round, so that none
  // is left out for long.
  if (OneIn(40)) {
    if (next_ == others_.size()) {
      for (size_t i = others_.size(); i > 1; --i) std::swap(others_[i - 1], others_[Below(static_cast<uint32_t>(i))]);
      next_ = 0;
    }
    Down(others_[next_++], frame, 1 + Below(6), input);
  }
}

void InputRecorder::Observe(uint64_t frame, uint32_t held) {
  uint32_t changed = held ^ previous_;
  for (int i = 0; i < liCount; ++i) {
    if (!((changed >> i) & 1u)) continue;
    if ((held >> i) & 1u) {
      downSince_[i] = frame;
      continue;
    }
    uint64_t since = downSince_[i];
    if (frame - since == 1) text_ += std::to_string(since) + " press " + LogicalInputName(i) + "\n";
    else text_ += std::to_string(since) + " hold " + LogicalInputName(i) + " " + std::to_string(frame - since) + "\n";
    downSince_.erase(i);
  }
  previous_ = held;
}

void InputRecorder::Save() const {
  std::string text = "# recorded input\n" + text_;
  for (const auto& [input, since] : downSince_) text += std::to_string(since) + " down " + LogicalInputName(input) + "\n";
  std::ofstream out(path_, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) throw GameError(path_ + ": cannot write the recorded input");
}

}  // namespace veskan
