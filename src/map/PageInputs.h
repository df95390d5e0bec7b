#pragma once
// What the page conditions of a map's events read (switches, variables, items, members,
// timers) and the values they had when every page was last selected: a refresh asked for when
// none of them has changed would select the same pages again, and is passed over.
#include <cstdint>
#include <memory>
#include <vector>

namespace veskan {

class MapCharacter;
class Party;
class SystemState;

class PageInputs {
 public:
  using EventList = std::vector<std::unique_ptr<MapCharacter>>;

  // True when the events are the ones, on the pages, and the inputs have the values seen by
  // the last Remember.
  bool Unchanged(const EventList& events, const SystemState* system, const Party* party);
  // After every page was selected: what the next refresh compares with.
  void Remember(const EventList& events);
  // The next refresh selects every page.
  void Forget() { valid_ = false; }

 private:
  enum class Kind : uint8_t { Switch, Variable, Item, Hero, Timer };
  struct Input {
    Kind kind;
    int32_t id;
    bool operator==(const Input&) const = default;
  };

  void Collect(const EventList& events);
  void ReadValues(const SystemState* system, const Party* party);
  bool SameEvents(const EventList& events) const;

  bool valid_ = false;
  std::vector<Input> inputs_;          // distinct, of the events' pages
  std::vector<int32_t> values_, now_;  // at the last selection; now
  std::vector<const void*> pages_;     // each event and the page it was on
};

}  // namespace veskan
