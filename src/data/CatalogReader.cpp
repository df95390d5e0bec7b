/*
 * Reads packed numbers, strings and slices from bytes in memory, throwing a ReadError with file
 * name and offset when the data runs short. A reader made over a payload points at the file record
 * owned by the outermost reader, so nested readers draw on one memory budget and must not outlive
 * that owner. Position and odd-number count stay separate for each reader.
 */
#include "data/CatalogReader.h"

#include <algorithm>

#include "base/Errors.h"

namespace veskan {

CatalogReader::CatalogReader(std::string_view bytes, std::string fileName, uint64_t baseOffset)
    : bytes_(bytes),
      own_{std::move(fileName),
           std::min(kRecordMemoryAllowance + kRecordMemoryPerByte * static_cast<uint64_t>(bytes.size()),
                    kRecordMemoryCap),
           0},
      file_(&own_),
      baseOffset_(baseOffset) {}

CatalogReader::CatalogReader(std::string_view payload, const CatalogReader& parent, uint64_t baseOffset)
    : bytes_(payload), file_(parent.file_), baseOffset_(baseOffset) {}

void CatalogReader::FailAt(uint64_t pos, std::string_view what) const {
  throw ReadError(file_->Name + ": offset " + std::to_string(baseOffset_ + pos) + ": " + std::string(what));
}

void CatalogReader::FailBudget(std::string_view what) const {
  Fail("too many " + std::string(what) + ": the records of this file would take more than " +
       std::to_string(file_->Budget >> 20) + " MiB");
}

void CatalogReader::Seek(uint64_t pos) {
  if (pos > bytes_.size()) FailAt(pos, "position past the end of the data");
  pos_ = static_cast<size_t>(pos);
}

uint8_t CatalogReader::ReadByte() {
  if (pos_ >= bytes_.size()) Fail("unexpected end of data");
  return static_cast<uint8_t>(bytes_[pos_++]);
}

// High group first, seven bits a byte: 0x81 0x80 0x00 builds 1, 128, 16384.
uint32_t CatalogReader::ReadLongPackedInt() {
  size_t start = pos_;
  uint32_t value = 0;
  for (int i = 0; i < 5; ++i) {
    if (pos_ >= bytes_.size()) FailAt(start, "number cut off by the end of data");
    uint8_t b = static_cast<uint8_t>(bytes_[pos_++]);
    value = (value << 7) | (b & 0x7F);
    if (!(b & 0x80)) {
      // A leading empty group, or bits above 32, cannot come back from the value alone.
      const uint8_t first = static_cast<uint8_t>(bytes_[start]);
      // 0x80 0x05 yields 5, which 0x05 alone encodes; in a five-byte number only four bits of the
      // first group fit in 32.
      if ((i > 0 && first == 0x80) || (i == 4 && first > 0x8F)) ++oddNumbers_;
      return value;
    }
  }
  FailAt(start, "number longer than five bytes");
}

// The view points into the reader's bytes and is valid only while they are.
std::string_view CatalogReader::ReadBytes(uint64_t n) {
  if (n > Remaining()) Fail("length " + std::to_string(n) + " passes the end of data");
  std::string_view out = bytes_.substr(pos_, static_cast<size_t>(n));
  pos_ += static_cast<size_t>(n);
  return out;
}

std::string CatalogReader::ReadPackedString() {
  uint32_t n = ReadPackedInt();
  return std::string(ReadBytes(n));
}

void CatalogReader::CheckCount(uint64_t count, uint64_t minElementBytes, std::string_view what) const {
  if (minElementBytes == 0) minElementBytes = 1;
  // Dividing avoids overflow from a huge count: with 7 bytes left at 2 each, 3 passes and 4 fails.
  if (count > Remaining() / minElementBytes)
    Fail(std::string(what) + " " + std::to_string(count) + " exceeds the data that follows");
}

}  // namespace veskan
