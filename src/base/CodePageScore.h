#pragma once
// How well raw game text reads in each code page games are made in: letters of the page's
// languages score, symbols, control bytes, undefined and rare sequences cost. A byte string
// usually decodes in several pages; only one of them reads like a language.
#include <string>
#include <string_view>
#include <vector>

namespace veskan {

struct PageScore {
  std::string CodePage;
  double Score = 0;
};

// The candidate pages, in the order that breaks ties: Shift-JIS first (every pure-ASCII game
// stays there), Western before the other single-byte pages.
const std::vector<std::string>& ScoredCodePages();

// Every candidate in candidate order with its score of each text (under the page's language
// that reads all of them best) and their sum.
struct PageTextScores {
  std::string CodePage;
  std::vector<double> PerText;
  double Total = 0;
};
std::vector<PageTextScores> ScoreCodePagesPerText(const std::vector<std::string>& texts);

// Every candidate with its score over `texts`, best first; equal scores keep candidate order.
// Deterministic: the same texts give the same ranking on every machine.
std::vector<PageScore> ScoreCodePages(const std::vector<std::string>& texts);

// Whether pages `a` and `b` decode every non-ASCII byte of `texts` to the same characters (two
// Latin pages over German text do): a runner-up that reads alike is no real alternative.
bool ReadAlike(std::string_view a, std::string_view b, const std::vector<std::string>& texts);

}  // namespace veskan
