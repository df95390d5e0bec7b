#include "data/PageRanking.h"

#include <algorithm>
#include <cmath>

#include "data/CodePageDetect.h"

namespace veskan {
namespace {

// The weight of event text against the database's.
constexpr double kEventWeight = 4;
// How much better the event text must read in its own page than in the one all the text
// prefers to overrule it: less is a toss-up, which the rest of the text may settle.
constexpr double kEventsOverrule = 3;

}  // namespace

PageRanking::PageRanking(const GameTextSample& sample)
    : other_(ScoreCodePagesPerText(sample.Texts)), events_(ScoreCodePagesPerText(sample.EventTexts)) {
  silent_ = sample.Texts.empty() && sample.EventTexts.empty();
  for (const PageTextScores& p : other_) Order.push_back(p.CodePage);
  Sort();
  std::string eventsBest = Order.front();
  for (const std::string& page : Order)
    if (Of(events_, page).Total > Of(events_, eventsBest).Total) eventsBest = page;
  if (Of(events_, eventsBest).Total - Of(events_, Order.front()).Total >= kEventsOverrule) {
    eventsDecide_ = true;
    Sort();
  }
}

double PageRanking::Decisive(const std::string& page) const {
  const double events = Of(events_, page).Total;
  return eventsDecide_ ? events : kEventWeight * events + Of(other_, page).Total;
}

double PageRanking::Agreement(const std::string& page, const std::string& rival) const {
  double net = 0, total = 0;
  auto add = [&](const std::vector<PageTextScores>& group, double weight) {
    const std::vector<double>& a = Of(group, page).PerText;
    const std::vector<double>& b = Of(group, rival).PerText;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
      net += weight * (a[i] - b[i]);
      total += weight * std::fabs(a[i] - b[i]);
    }
  };
  add(events_, kEventWeight);
  add(other_, 1);
  return total > 0 ? net / total : 0;
}

void PageRanking::Sort() {
  std::stable_sort(Order.begin(), Order.end(),
                   [&](const std::string& a, const std::string& b) { return Decisive(a) > Decisive(b); });
}

const PageTextScores& PageRanking::Of(const std::vector<PageTextScores>& group, const std::string& page) {
  for (const PageTextScores& p : group)
    if (p.CodePage == page) return p;
  return group.front();
}

}  // namespace veskan
