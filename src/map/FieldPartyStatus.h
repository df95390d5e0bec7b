#pragma once
// What the field asks of the party's members; the party's own code answers it.

namespace veskan {

class FieldPartyStatus {
 public:
  virtual ~FieldPartyStatus() = default;
  virtual bool HasMembers() const = 0;
  virtual bool AnyMemberCanAct() const = 0;
};

}  // namespace veskan
