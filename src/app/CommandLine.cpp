/*
 * Turns the argument list into a PlayerOptions, throwing UsageError at the first problem.
 * Arguments are read left to right: words are collected, and options store their parsed values.
 * Checks that involve several options run after the loop, so the order in which they were typed
 * does not matter. FrameRequests flattens the options tied to a frame into one list, which serves
 * both the check against --frames and the message about frames a run did not reach. A new option
 * of that kind has to be added there as well, or both will miss it.
 */
#include "app/CommandLine.h"

#include <filesystem>

#include <charconv>

#include "base/Errors.h"

namespace veskan {
namespace {

// Accepts text only if the whole of it is a number that fits T. "12x" fails because parsing stops
// before the end, and "", " 5" and "+5" fail at the first character. A value too large for T sets
// ec, and a minus sign is refused for the unsigned types.
template <typename T>
T ParseNumber(const std::string& option, const std::string& text) {
  T value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size())
    throw UsageError("option " + option + ": \"" + text + "\" is not a valid number");
  return value;
}

}  // namespace

// The empty string is static because a reference is returned: it has to outlive the call. Callers
// can ask for a word that was not given without checking the count.
const std::string& PlayerOptions::Word(size_t i) const {
  static const std::string kEmpty;
  return i < Positional.size() ? Positional[i] : kEmpty;
}

// The ranges in this text are written out by hand: zoom 1 to 4 and slots 1..15 are checked
// separately in ParseCommandLine, so change both together.
std::string UsageText() {
  return
      "usage: veskan [WORDS...] [GAME_DIR] [OPTIONS]\n"
      "\n"
      "Plays a game folder. WORDS are the editor's: TestPlay|BattleTest [HideTitle] [Window]\n"
      "(BattleTest takes four more numbers: troop, placement, condition, terrain).\n"
      "\n"
      "  --game DIR              the game folder (default: the current folder if it holds a\n"
      "                          game, else the demo game)\n"
      "  --package DIR           the resource package folder\n"
      "  --encoding NAME         the game's code page (default: detected, cp932 first)\n"
      "  --window, --fullscreen  start in a window or full screen\n"
      "  --zoom N                window zoom, 1 to 4\n"
      "  --strict                missing resources and packages are errors (for game makers)\n"
      "  --verbose               also say what was chosen at start (the text code page)\n"
      "  --start-map ID          skip the title and start on map ID\n"
      "  --battle TROOP          fight troop TROOP with the battle-test party, then end\n"
      "  --start-pos X,Y         the start position on that map\n"
      "  --load-slot N           skip the title and continue the game saved in slot N (1..15)\n"
      "  --save-at FRAME:SLOT    save the game into SLOT at the end of FRAME's update (repeatable)\n"
      "  --quick-save-at FRAME   quick save at the end of FRAME's update (repeatable)\n"
      "  --quick-load-at FRAME   quick load at the end of FRAME's update (repeatable)\n"
      "  --rewind-at FRAME:SECS  from FRAME, hold rewind for SECS seconds of play (repeatable)\n"
      "  --language NAME         play the translation in the game's Language/NAME folder\n"
      "  --translation DIR       play the translation in folder DIR\n"
      "  --headless              no window, no sound device, a virtual clock\n"
      "  --frames N              stop cleanly after frame N\n"
      "  --seed N                seed of the random generator (headless default: 0)\n"
      "  --input FILE            scripted input (see README)\n"
      "  --random-input SEED     random presses and holds of every input, the same for a seed\n"
      "  --random-input-may-quit let random input choose Shutdown and To Title\n"
      "  --record-input FILE     record this session's input in the same format\n"
      "  --screenshot-at N:FILE  save the screen at frame N as a PNG (repeatable)\n"
      "  --frame-hashes FILE     one line per frame: frame number and a hash of the screen\n"
      "  --dump-state FILE       write the game state as JSON at exit\n"
      "  --audio-log FILE        log every audio event\n"
      "  --trace-events FILE     one line per event command run: frame, interpreter, event, index, code\n"
      "  --audio-out FILE.wav    render the sound to a wave file\n"
      "  --stats                 print frame statistics at exit\n"
      "  --frame-times FILE      one line per presented frame with its time\n"
      "  --help, --version\n";
}

// An option with a single value that is given twice keeps the last one, while the repeatable ones
// append to their lists in the order given.
PlayerOptions ParseCommandLine(const std::vector<std::string>& args) {
  PlayerOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a.rfind("--", 0) != 0) {
      o.Positional.push_back(a);
      continue;
    }
    std::string name = a, inlineValue;
    bool hasInline = false;
    // Splits at the first '=', so the value may contain more of them: "--game=a=b" gives "--game"
    // and "a=b". hasInline tells "--game=", an empty value, from "--game", whose value is the next
    // argument.
    if (size_t eq = a.find('='); eq != std::string::npos) {
      name = a.substr(0, eq);
      inlineValue = a.substr(eq + 1);
      hasInline = true;
    }
    // Fetches the current option's value. Without an inline one it moves i on, so the loop does
    // not read the value again as a word or an option. Call it once per option, since a second
    // call would take another argument. The next argument is taken as it is, even if it starts
    // with "--".
    auto value = [&]() -> std::string {
      if (hasInline) return inlineValue;
      if (i + 1 >= args.size()) throw UsageError("option " + name + " needs a value");
      return args[++i];
    };
    if (name == "--help" || name == "-h") o.ShowHelp = true;
    else if (name == "--version") o.ShowVersion = true;
    else if (name == "--game") o.GameDir = value();
    else if (name == "--package") o.PackageDir = value();
    else if (name == "--encoding") o.Encoding = value();
    else if (name == "--headless") o.Headless = true;
    else if (name == "--frames") o.Frames = ParseNumber<uint64_t>(name, value());
    else if (name == "--seed") o.Seed = ParseNumber<uint32_t>(name, value());
    else if (name == "--input") o.InputFile = value();
    else if (name == "--random-input") o.RandomInputSeed = ParseNumber<uint32_t>(name, value());
    else if (name == "--random-input-may-quit") o.RandomInputMayQuit = true;
    else if (name == "--record-input") o.RecordInputFile = value();
    else if (name == "--quick-save-at") o.QuickSaveAt.push_back(ParseNumber<uint64_t>(name, value()));
    else if (name == "--quick-load-at") o.QuickLoadAt.push_back(ParseNumber<uint64_t>(name, value()));
    else if (name == "--language") o.Language = value();
    else if (name == "--translation") o.TranslationDir = value();
    else if (name == "--screenshot-at") {
      std::string v = value();
      // The first colon ends the frame number, so the path may contain colons: "120:a:b.png" saves
      // frame 120 to "a:b.png". An empty path is refused here, and an empty frame by ParseNumber.
      size_t colon = v.find(':');
      if (colon == std::string::npos || colon + 1 == v.size())
        throw UsageError("option --screenshot-at: expected FRAME:FILE.png, got \"" + v + "\"");
      o.Screenshots.push_back({ParseNumber<uint64_t>(name, v.substr(0, colon)), v.substr(colon + 1)});
    } else if (name == "--frame-hashes") o.FrameHashesFile = value();
    else if (name == "--dump-state") o.DumpStateFile = value();
    else if (name == "--audio-log") o.AudioLogFile = value();
    else if (name == "--trace-events") o.TraceEvents = value();
    else if (name == "--audio-out") o.AudioOutFile = value();
    else if (name == "--window") o.Window = true;
    else if (name == "--fullscreen") o.Window = false;
    else if (name == "--zoom") {
      // Checked in a local first, so o.Zoom is either unset or 1 to 4.
      int z = ParseNumber<int>(name, value());
      if (z < 1 || z > 4) throw UsageError("option --zoom: must be 1 to 4");
      o.Zoom = z;
    } else if (name == "--stats") o.Stats = true;
    else if (name == "--frame-times") o.FrameTimesFile = value();
    else if (name == "--strict") o.Strict = true;
    else if (name == "--verbose") o.Verbose = true;
    else if (name == "--start-map") o.StartMap = ParseNumber<int>(name, value());
    else if (name == "--battle") o.BattleTroop = ParseNumber<int>(name, value());
    else if (name == "--start-pos") {
      std::string v = value();
      // "10,7" gives (10, 7). With "10,7,2" the second part is "7,2", which ParseNumber refuses.
      size_t comma = v.find(',');
      if (comma == std::string::npos) throw UsageError("option --start-pos: expected X,Y, got \"" + v + "\"");
      o.StartPos = std::make_pair(ParseNumber<int>(name, v.substr(0, comma)), ParseNumber<int>(name, v.substr(comma + 1)));
    } else if (name == "--load-slot") {
      int slot = ParseNumber<int>(name, value());
      if (slot < 1 || slot > 15) throw UsageError("option --load-slot: the slot must be 1..15, got " + std::to_string(slot));
      o.LoadSlot = slot;
    } else if (name == "--save-at") {
      std::string v = value();
      size_t colon = v.find(':');
      if (colon == std::string::npos || colon + 1 == v.size())
        throw UsageError("option --save-at: expected FRAME:SLOT, got \"" + v + "\"");
      // "900:3" gives frame 900 and slot 3. The parts of a braced list are evaluated from left to
      // right, so when both are bad the error is about the frame.
      SaveRequest r{ParseNumber<uint64_t>(name, v.substr(0, colon)), ParseNumber<int>(name, v.substr(colon + 1))};
      if (r.Slot < 1 || r.Slot > 15) throw UsageError("option --save-at: the slot must be 1..15, got \"" + v + "\"");
      o.SaveAt.push_back(r);
    } else if (name == "--rewind-at") {
      std::string v = value();
      size_t colon = v.find(':');
      if (colon == std::string::npos || colon + 1 == v.size())
        throw UsageError("option --rewind-at: expected FRAME:SECONDS, got \"" + v + "\"");
      // Split in the same way as --save-at: "600:5" holds rewind from frame 600 for 5 seconds.
      RewindRequest r{ParseNumber<uint64_t>(name, v.substr(0, colon)), ParseNumber<int>(name, v.substr(colon + 1))};
      if (r.Seconds < 1 || r.Seconds > 60)
        throw UsageError("option --rewind-at: the seconds must be 1..60, got \"" + v + "\"");
      o.RewindAt.push_back(r);
    } else {
      // Names the option without its inline value, since name was cut at the '='.
      throw UsageError("unknown option " + name + " (see veskan --help)");
    }
  }
  // RandomInputSeed is an optional, so a seed of 0 still counts as given.
  if (o.RandomInputSeed && !o.InputFile.empty())
    throw UsageError("--random-input and --input cannot be used together");
  // An empty string means not given here, so "--language=" does not conflict with --translation.
  if (!o.Language.empty() && !o.TranslationDir.empty())
    throw UsageError("--language and --translation cannot be used together");
  // A folder named on its own (as a desktop passes one) is the game folder; the editor's words
  // are never folders, nor paths: a path that names no folder is refused where the folder is
  // resolved, rather than playing another game.
  if (o.GameDir.empty() && !o.Positional.empty()) {
    // The error_code overload returns false when the lookup fails instead of throwing a filesystem
    // exception.
    std::error_code ec;
    const std::string& last = o.Positional.back();
    if (std::filesystem::is_directory(last, ec) || last.find('/') != std::string::npos) {
      // last refers to the element that pop_back destroys, so the copy has to come first.
      o.GameDir = last;
      o.Positional.pop_back();
    }
  }
  // The last frame itself is allowed: with --frames 100, a save at frame 100 passes and one at 101
  // throws. This runs after the loop because --frames may come after the requests.
  if (o.Frames)
    for (const FrameRequest& r : FrameRequests(o))
      if (r.Frame > *o.Frames)
        throw UsageError("option " + r.Option + ": frame " + std::to_string(r.Frame) +
                         " is past the last one (--frames " + std::to_string(*o.Frames) + ")");
  return o;
}

// The list is grouped by kind of option, not sorted by frame. The option text is rebuilt from the
// parsed values, so "--save-at=0900:3" appears as "--save-at 900:3".
std::vector<FrameRequest> FrameRequests(const PlayerOptions& o) {
  std::vector<FrameRequest> requests;
  const auto frame = [](uint64_t f) { return std::to_string(f); };
  for (const ScreenshotRequest& r : o.Screenshots)
    requests.push_back({"--screenshot-at " + frame(r.Frame) + ":" + r.Path, r.Frame});
  for (const SaveRequest& r : o.SaveAt)
    requests.push_back({"--save-at " + frame(r.Frame) + ":" + std::to_string(r.Slot), r.Frame});
  for (uint64_t f : o.QuickSaveAt) requests.push_back({"--quick-save-at " + frame(f), f});
  for (uint64_t f : o.QuickLoadAt) requests.push_back({"--quick-load-at " + frame(f), f});
  for (const RewindRequest& r : o.RewindAt)
    requests.push_back({"--rewind-at " + frame(r.Frame) + ":" + std::to_string(r.Seconds), r.Frame});
  return requests;
}

// A request for lastFrame itself counts as reached. If a run ends at frame 500 with requests
// "--save-at 900:3" and "--quick-save-at 500", only the first is named. Several are joined with ",
// ".
std::string UnreachedFrameRequests(const PlayerOptions& o, uint64_t lastFrame) {
  std::string list;
  for (const FrameRequest& r : FrameRequests(o))
    if (r.Frame > lastFrame) list += (list.empty() ? "" : ", ") + r.Option;
  if (list.empty()) return {};
  return "the run ended at frame " + std::to_string(lastFrame) + " and never reached " + list +
         ": nothing was done for it";
}

}  // namespace veskan
