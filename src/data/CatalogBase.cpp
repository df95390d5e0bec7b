#include "data/CatalogBase.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "data/CatalogBaseItem.h"
#include "data/CatalogReader.h"
#include "data/CatalogVarData.h"
#include "data/CatalogWriter.h"

namespace veskan {

CatalogItem* CatalogBase::BaseItemAt(int64_t index) const {
  if (index < 0 || static_cast<uint64_t>(index) >= items_.size()) return nullptr;
  return items_[static_cast<size_t>(index)].get();
}

CatalogItem* CatalogBase::BaseFindById(int64_t id) const {
  if (items_.empty() || items_.back()->Id < id) return nullptr;
  if (id >= 1 && static_cast<uint64_t>(id) <= items_.size() && items_[static_cast<size_t>(id - 1)]->Id == id)
    return items_[static_cast<size_t>(id - 1)].get();
  // Items are kept sorted by id.
  auto it =
      std::lower_bound(items_.begin(), items_.end(), id,
                       [](const std::unique_ptr<CatalogItem>& item, int64_t v) { return item->Id < v; });
  return it != items_.end() && (*it)->Id == id ? it->get() : nullptr;
}

CatalogItem& CatalogBase::BaseFindOrCreate(int32_t id) {
  if (items_.empty() || items_.back()->Id < id) {
    items_.push_back(CreateWithId(id));
    return *items_.back();
  }
  auto it =
      std::lower_bound(items_.begin(), items_.end(), id,
                       [](const std::unique_ptr<CatalogItem>& item, int32_t v) { return item->Id < v; });
  if (it != items_.end() && (*it)->Id == id) return **it;
  return **items_.insert(it, CreateWithId(id));
}

CatalogItem& CatalogBase::BaseAppend() {
  int32_t id = items_.empty() ? 1 : items_.back()->Id + 1;
  items_.push_back(CreateWithId(id));
  return *items_.back();
}

void CatalogBase::DeleteAndRenumber(int32_t id) {
  auto it = std::find_if(items_.begin(), items_.end(), [id](const auto& item) { return item->Id == id; });
  if (it == items_.end()) return;
  it = items_.erase(it);
  for (; it != items_.end(); ++it) (*it)->SetId((*it)->Id - 1);
}

void CatalogBase::ResetToCount(int32_t n) {
  Clear();
  if (n > 0) items_.reserve(static_cast<size_t>(n));
  for (int32_t id = 1; id <= n; ++id) BaseFindOrCreate(id);
}

void CatalogBase::ReadItem(size_t index, CatalogReader& in) { items_.at(index)->ReadFromStream(in); }

void CatalogBase::WriteItem(size_t index, CatalogWriter& out) const { items_.at(index)->WriteToStream(out); }

void CatalogBase::Assign(const CatalogBase& source) {
  if (&source == this) return;
  Clear();
  for (const auto& item : source.items_) BaseFindOrCreate(item->Id).Assign(*item);
}

void CatalogBase::ReadFromStream(CatalogReader& in) {
  // The items a reset made (charged with their record) make way for the file's.
  // Items of one class that hold no lists or records made nothing beyond themselves.
  size_t held = items_.size() * ItemMemory();
  if (!items_.empty() && !items_.front()->NestedIds().empty())
    for (const auto& item : items_) held += ResetRecordMemory(*item);
  in.Refund(held);
  std::vector<std::unique_ptr<CatalogItem>> spare;
  if (ReusesItems()) spare.swap(items_);
  Clear();
  exact_ = true;
  try {
    uint32_t count = in.ReadPackedInt();
    // Each item takes at least its id and an end marker.
    in.CheckCount(count, 2, "list count");
    in.Charge(uint64_t{count} * sizeof(std::unique_ptr<CatalogItem>), "records");
    items_.reserve(count);
    // Every fresh item of a list holds what the first one holds after its reset.
    std::optional<size_t> resetMemory;
    // Items come in any order and ids may repeat (the last one counts): each is read into a new
    // item at the end, and the list is sorted once at the end, rather than inserting each in
    // place, which is quadratic for descending ids.
    for (uint32_t i = 0; i < count; ++i) {
      int32_t id = static_cast<int32_t>(in.ReadPackedInt());
      if (!items_.empty() && id <= items_.back()->Id) exact_ = false;  // reordered or merged
      in.Charge(ItemMemory(), "records");
      if (i < spare.size()) {
        items_.push_back(std::move(spare[i]));
        items_.back()->SetId(id);  // before Reset, as for a new item
        items_.back()->Reset();
      } else {
        items_.push_back(CreateWithId(id));
      }
      CatalogItem& item = *items_.back();
      if (!resetMemory) resetMemory = ResetRecordMemory(item);
      if (*resetMemory) in.Charge(*resetMemory, "records");
      item.justReset_ = true;
      item.ReadFromStream(in);
      item.SetId(id);  // a Reset that copies a fresh record over itself clears the id
    }
    if (!exact_) SortReadItems();
  } catch (...) {
    Clear();
    throw;
  }
}

size_t ResetRecordMemory(const CatalogBaseItem& record) {
  size_t total = 0;
  CatalogVarData d;
  for (uint32_t id : record.NestedIds()) {
    if (!record.Describe(id, d)) continue;
    if (d.Kind == BindKind::BindList) {
      const CatalogBase& list = d.ListTarget();
      for (size_t i = 0; i < list.Count(); ++i)
        total += list.ItemMemory() + ResetRecordMemory(*list.BaseItemAt(int64_t(i)));
    } else if (d.Kind == BindKind::BindRecord) {
      total += ResetRecordMemory(d.RecordTarget());
    }
  }
  return total;
}

void CatalogBase::SortReadItems() {
  // Sorted through a flat table of (id, place), which keeps the file's order among equal ids:
  // of those, the last one read counts. Reversed lists, the likeliest disorder, just turn round.
  const size_t n = items_.size();
  bool descending = true;
  for (size_t i = 1; i < n && descending; ++i) descending = items_[i]->Id < items_[i - 1]->Id;
  if (descending) {
    std::reverse(items_.begin(), items_.end());
    return;
  }
  std::vector<std::pair<int32_t, uint32_t>> order(n);
  for (size_t i = 0; i < n; ++i) order[i] = {items_[i]->Id, static_cast<uint32_t>(i)};
  std::sort(order.begin(), order.end());
  std::vector<std::unique_ptr<CatalogItem>> sorted;
  sorted.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    if (i + 1 < n && order[i + 1].first == order[i].first) continue;  // a later one counts
    sorted.push_back(std::move(items_[order[i].second]));
  }
  items_ = std::move(sorted);
}

void CatalogBase::WriteToStream(CatalogWriter& out) const {
  out.WritePackedInt(static_cast<uint32_t>(items_.size()));
  for (const auto& item : items_) {
    out.WritePackedInt(static_cast<uint32_t>(item->Id));
    item->WriteToStream(out);
  }
}

}  // namespace veskan
