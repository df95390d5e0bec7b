#pragma once
// The fields of the quick save's own blocks, bound in one function per object that both writes
// and reads them, so that the two directions cannot drift apart.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/CatalogReader.h"
#include "data/CatalogWriter.h"

namespace veskan {

class QuickFields {
 public:
  // Writing.
  QuickFields();
  // Reading `bytes`; a field that is not there is a ReadError naming `fileName`.
  QuickFields(std::string_view bytes, const std::string& fileName, uint64_t offset);

  bool Reading() const { return reader_ != nullptr; }
  void Int(int32_t& v);
  void Unsigned(uint32_t& v);
  void Wide(uint64_t& v);
  void Bool(bool& v);
  void Real(double& v);
  void Text(std::string& v);
  // A count of elements of at least `minBytes` each that follow; checked against what is left.
  void Count(size_t& n, size_t minBytes);
  template <typename T>
  void Ints(std::vector<T>& values) {
    size_t n = values.size();
    Count(n, 1);
    values.resize(n);
    for (T& v : values) {
      int32_t i = static_cast<int32_t>(v);
      Int(i);
      v = static_cast<T>(i);
    }
  }
  // Reading: fails unless `n` more bytes are there, so that nothing is made for data that is not.
  void Need(uint64_t n, std::string_view what);
  // A byte run of `n` known bytes (pixels).
  void Raw(uint8_t* data, size_t n);

  std::string& Written() { return writer_.Bytes(); }
  [[noreturn]] void Fail(std::string_view what) const;

 private:
  CatalogWriter writer_;
  std::unique_ptr<CatalogReader> reader_;
};

}  // namespace veskan
