/*
 * Decides whether a map's events need their pages selected again. Unchanged compares the events,
 * their pages and the current inputs with the last snapshot; when it returns false the caller
 * selects the pages and then calls Remember, which takes the new snapshot.
 */
#include "map/PageInputs.h"

#include <algorithm>

#include "data/EventRecord.h"
#include "game/Party.h"
#include "game/SystemState.h"
#include "map/MapCharacter.h"
#include "map/MapEvent.h"

namespace veskan {

// pages_ is a flat run of event and page pointers in turn. With two events remembered it holds 4
// entries, so a third event fails at 4 + 2 > 4, and a removed one leaves k short of the size at
// the end.
bool PageInputs::SameEvents(const EventList& events) const {
  size_t k = 0;
  for (const auto& c : events) {
    const MapEvent* e = c->AsEvent();
    if (!e) continue;
    if (k + 2 > pages_.size() || pages_[k] != e || pages_[k + 1] != e->Page()) return false;
    k += 2;
  }
  return k == pages_.size();
}

void PageInputs::Collect(const EventList& events) {
  using C = EventPageCondition;
  inputs_.clear();
  auto add = [&](Kind kind, int32_t id) {
    const Input input{kind, id};
    if (std::find(inputs_.begin(), inputs_.end(), input) == inputs_.end()) inputs_.push_back(input);
  };
  for (const auto& c : events) {
    const MapEvent* e = c->AsEvent();
    if (!e) continue;
    for (const EventPageRecord& page : e->Record().Pages) {
      const C& condition = page.Condition;
      if (condition.Flags & C::kSwitchA) add(Kind::Switch, condition.SwitchA);
      if (condition.Flags & C::kSwitchB) add(Kind::Switch, condition.SwitchB);
      if (condition.Flags & C::kVariable) add(Kind::Variable, condition.VariableId);
      if (condition.Flags & C::kItem) add(Kind::Item, condition.ItemId);
      if (condition.Flags & C::kHero) add(Kind::Hero, condition.HeroId);
      if (condition.Flags & C::kTimer1) add(Kind::Timer, 0);
      if (condition.Flags & C::kTimer2) add(Kind::Timer, 1);
    }
  }
}

// now_ runs parallel to inputs_, and -1 stands in where the state or party to ask is absent.
void PageInputs::ReadValues(const SystemState* system, const Party* party) {
  now_.resize(inputs_.size());
  for (size_t i = 0; i < inputs_.size(); ++i) {
    const Input& input = inputs_[i];
    int32_t value = 0;
    switch (input.kind) {
      case Kind::Switch:
        value = system ? system->GetSwitch(input.id) : -1;
        break;
      case Kind::Variable:
        value = system ? system->GetVariable(input.id) : -1;
        break;
      case Kind::Item:
        value = party ? party->HasItem(input.id) : -1;
        break;
      case Kind::Hero:
        value = party ? party->IsMember(input.id) : -1;
        break;
      case Kind::Timer:
        value = party ? party->TimerSeconds(input.id) : -1;
        break;
    }
    now_[i] = value;
  }
}

bool PageInputs::Unchanged(const EventList& events, const SystemState* system, const Party* party) {
  if (!valid_ || !SameEvents(events)) {
    // Collect rebuilds inputs_, after which values_ no longer lines up with it, so the snapshot
    // stays invalid until Remember.
    valid_ = false;
    Collect(events);
    ReadValues(system, party);
    return false;
  }
  ReadValues(system, party);
  return now_ == values_;
}

void PageInputs::Remember(const EventList& events) {
  // These are the values read before the pages were selected, so a change made since then shows up
  // at the next refresh.
  values_ = now_;
  pages_.clear();
  for (const auto& c : events)
    if (const MapEvent* e = c->AsEvent()) pages_.insert(pages_.end(), {e, e->Page()});
  valid_ = true;
}

}  // namespace veskan
