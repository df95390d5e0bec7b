#pragma once
// The runtime side of the database's common events: the interpreter of each one that runs as a
// parallel process, and the search for an autorun one that is ready.
#include <cstdint>
#include <memory>

#include "data/Catalog.h"
#include "data/EventCommand.h"

namespace veskan {

struct GameContext;
class TLcfCommonEventItem;
class TLcfgRegularScripter;

class TLcfgCommonEventItem : public TCatalogItem {
 public:
  TLcfgCommonEventItem();
  ~TLcfgCommonEventItem() override;
  void Attach(GameContext& game);

  void Reset() override;
  void BindChunk(uint32_t id, TCatalogVarData& d, bool reading) override;
  TLcfgRegularScripter& Interpreter() const { return *interpreter_; }

 private:
  std::unique_ptr<TLcfgRegularScripter> interpreter_;
};

class TLcfgCommonEvent : public TCatalog<TLcfgCommonEventItem> {
 public:
  explicit TLcfgCommonEvent(GameContext& game) : TCatalog(kMissingCommonEvent), game_(game) {}
  std::unique_ptr<TCatalogItem> CreateWithId(int32_t id) const override;

  // One item per common event of the database.
  void Reset();
  // Every parallel common event whose condition holds runs its frame.
  void ParallelSteps();
  void ParallelStep(TLcfgCommonEventItem& item);
  // The list of the first autorun common event that is ready, or null.
  const TLcfEventScriptList* ReadyAutorun() const;
  bool AutorunReady(const TLcfCommonEventItem& record) const;

 private:
  const TLcfCommonEventItem* Record(int32_t id) const;
  bool ConditionHolds(const TLcfCommonEventItem& record) const;
  GameContext& game_;
};

}  // namespace veskan
