/*
 * Turns a text script into presses and releases stored by frame number, and plays them into a
 * MultiInput. Load reads the file and passes its text to Parse, which fills events_. Apply then
 * looks up exactly one frame and leaves the script unchanged, so events of a frame that is not
 * asked for are not delivered later.
 */
#include "app/ScriptedInput.h"
#include "app/RandomInput.h"

#include <cctype>
#include <sstream>
#include <stdexcept>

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
    // The comment is cut before the words are read; a line left blank is skipped but still counts
    // for the numbers in error messages.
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
      // stoull stops at the first character that is no digit and wraps a negative number. "12x" is
      // caught by the length used, "-1" by its first character.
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
    // The logical inputs are asked first; "settings" gets its own code only when none of them has
    // that name.
    if (input < 0 && lowerName == "settings") input = kSettingsInput;
    if (input < 0) throw fail("unknown input \"" + inputName + "\"");
    uint64_t count = 1;
    if (verb == "hold") {
      if (!(words >> countText)) throw fail("hold needs a frame count");
      try {
        size_t used = 0;
        // Read as a signed number so that "-3" fails the test for 1 or more instead of wrapping to
        // a huge count.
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
      // A press is a hold with count 1: pressed in frame 10, it is released in frame 11. A hold of
      // 5 from frame 10 is released in frame 15.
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
  // Releases go first. With presses in frames 10 and 11, frame 11 holds both the first release and
  // the second press; the other order would leave the input up.
  for (bool downs : {false, true}) {
    for (const Event& ev : it->second) {
      if (ev.down != downs) continue;
      // The settings code lies outside the logical inputs, so it is reported to the caller and not
      // sent to the device. Its release has no effect.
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

}  // namespace veskan
