#pragma once
// The candidate code pages ranked for a game's text: by all of it, the event text weighing
// most; where the event text plainly reads in another page than that, by the event text alone.
#include <string>
#include <vector>

#include "base/CodePageScore.h"

namespace veskan {

struct GameTextSample;

class PageRanking {
 public:
  explicit PageRanking(const GameTextSample& sample);

  std::vector<std::string> Order;  // best first; equal scores keep candidate order
  const std::string& Best() const { return Order.front(); }
  bool Silent() const { return silent_; }  // no text at all, only resource names

  // The score the order is by.
  double Decisive(const std::string& page) const;
  // The weighted share of the text that reads better in `page` than in `rival`, less the share
  // that reads better in `rival`: 1 when no text disagrees.
  double Agreement(const std::string& page, const std::string& rival) const;

 private:
  void Sort();
  static const PageTextScores& Of(const std::vector<PageTextScores>& group, const std::string& page);
  std::vector<PageTextScores> other_, events_;
  bool eventsDecide_ = false, silent_ = true;
};

}  // namespace veskan
