// veskan-tool gen-big-game GAME_DIR OUTDIR: a copy of a game grown to the size of the largest
// real projects, for timing the start-up and map changes.
#include <cstdio>
#include <filesystem>
#include <string>

#include "ToolCommand.h"
#include "base/Errors.h"
#include "data/BigGame.h"

namespace veskan::tool {
namespace {

// Parses the options of gen-big-game, hands the copying to WriteBigGame and reports the result. An
// option left out keeps the default set in BigGameOptions. Bad usage leaves as a UsageError before
// anything is written. The number check wants the whole text used up, so "12x" fails with 2 of 3
// characters read, and "0" fails on its value.
int PositiveNumber(const std::string& text, const char* what) {
  std::size_t used = 0;
  int value = 0;
  try {
    value = std::stoi(text, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used != text.size() || value <= 0)
    throw UsageError(std::string(what) + ": not a positive number: " + text);
  return value;
}

int RunGenBigGame(const std::vector<std::string>& argsIn) {
  std::vector<std::string> args = argsIn;
  const bool quiet = TakeFlag(args, "-q");
  BigGameOptions options;
  if (std::string maps = TakeOption(args, "--maps"); !maps.empty())
    options.Maps = PositiveNumber(maps, "--maps");
  // Widened before the multiplication because the product can pass the range of int: 3000000 KiB
  // is 3072000000 bytes.
  if (std::string kb = TakeOption(args, "--database-kb"); !kb.empty())
    options.DatabaseBytes = static_cast<std::size_t>(PositiveNumber(kb, "--database-kb")) * 1024;
  // Has to follow the Take calls, which pick out the known options; what is left must be the two
  // folders.
  RejectUnknownOptions(args);
  if (args.size() != 2)
    throw UsageError("usage: veskan-tool gen-big-game [-q] [--maps N] [--database-kb N] GAME_DIR OUTDIR");
  WriteBigGame(args[0], args[1], options);
  if (!quiet) {
    // Asked of the file on disk, so the summary shows the size reached, not the size requested.
    const auto bytes = std::filesystem::file_size(std::filesystem::path(args[1]) / "VESKAN.ldb");
    std::printf("gen-big-game: %s written: database of %llu bytes, %d maps\n", args[1].c_str(),
                static_cast<unsigned long long>(bytes), options.Maps);
  }
  return 0;
}

// The defaults are spelled out here and in the summary below, so a change in BigGameOptions must
// be carried into both texts.
constexpr const char* kGenBigGameHelp = R"(Copies GAME_DIR to OUTDIR grown to the size of the largest real games:
many maps in the map tree and a database padded with records. For timing
the player's start and its map changes against a big game.

options:
  -q               no summary line
  --maps N         the number of maps (default 623)
  --database-kb N  the database's size in KiB (default about 2.3 MB)

example:
  veskan-tool gen-big-game build/demo /tmp/big-game
)";

const ToolCommand kGenBigGame{"gen-big-game",
                              "[-q] [--maps N] [--database-kb N] GAME_DIR OUTDIR   copy a game grown to "
                              "623 maps and a 2.3 MB database",
                              RunGenBigGame, kGenBigGameHelp};

}  // namespace
}  // namespace veskan::tool
