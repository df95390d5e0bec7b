#pragma once
// Reading the chunk format from bytes in memory, within bounds that hold whatever the input.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace veskan {

// Files come from anywhere, so reading one takes time linear in its size and memory within a
// small factor of it, whatever its layout; what passes these bounds is refused (ReadError with
// the file, the offset and what was too large):
// - a list's count must fit in what remains at 2 bytes per item (an id and an end marker);
// - records nest at most kMaxRecordNesting deep (our own data nests less than 10 deep);
// - one record repeats chunk ids at most kMaxChunkRepeats times (an editor never repeats one;
//   each repeat's bytes are kept for writing back);
// - the records (with what their resets make), lists and kept chunks made from one file take at
//   most kRecordMemoryAllowance plus kRecordMemoryPerByte for each byte of the file, and never
//   more than kRecordMemoryCap, so that any file is read or refused within a few tens of
//   megabytes and milliseconds. Real files stay far below: a database written by our own writer
//   takes about 3 bytes for each of its bytes (the largest real ones hold 2 or 3 MB), and only a
//   file of empty records, which no editor writes, comes near the bound.
// Reading is linear for repeated chunk ids (each repeat looks back at one earlier chunk, not
// all), descending or repeated item ids (items are sorted once at the end) and deep nesting.
inline constexpr int kMaxRecordNesting = 32;
inline constexpr uint32_t kMaxChunkRepeats = 256;
inline constexpr uint64_t kRecordMemoryAllowance = 8u << 20;
inline constexpr uint64_t kRecordMemoryPerByte = 16;
inline constexpr uint64_t kRecordMemoryCap = 32u << 20;

// A bounded reader over bytes in memory. Every read is checked; errors are ReadError naming
// the file and the byte offset.
class CatalogReader {
 public:
  CatalogReader(std::string_view bytes, std::string fileName, uint64_t baseOffset = 0);
  // A reader over one chunk's payload of `parent`'s bytes, at `baseOffset` in the file: it
  // shares the parent's file name and memory account.
  CatalogReader(std::string_view payload, const CatalogReader& parent, uint64_t baseOffset);
  CatalogReader(const CatalogReader&) = delete;
  CatalogReader& operator=(const CatalogReader&) = delete;

  size_t Pos() const { return pos_; }
  size_t Size() const { return bytes_.size(); }
  size_t Remaining() const { return bytes_.size() - pos_; }
  bool AtEnd() const { return pos_ >= bytes_.size(); }
  std::string_view Bytes() const { return bytes_; }
  const std::string& FileName() const { return file_->Name; }
  // Where this reader's first byte lies in the file (a reader over one chunk's payload).
  uint64_t BaseOffset() const { return baseOffset_; }

  void Seek(uint64_t pos);  // past the end is a read error
  // Numbers read so far that were encoded longer than needed or carried bits above 32: their
  // bytes cannot be written back from the value.
  uint64_t OddNumbers() const { return oddNumbers_; }
  uint8_t ReadByte();
  // More than five bytes is a read error: no 32-bit value needs them.
  uint32_t ReadPackedInt() {
    // Most numbers (ids, lengths, small values) take one byte, nearly all the rest two.
    if (pos_ < bytes_.size()) {
      const uint8_t first = static_cast<uint8_t>(bytes_[pos_]);
      if (!(first & 0x80)) {
        ++pos_;
        return first;
      }
      if (first != 0x80 && pos_ + 1 < bytes_.size()) {  // 0x80 leads an odd number: the long way
        const uint8_t second = static_cast<uint8_t>(bytes_[pos_ + 1]);
        if (!(second & 0x80)) {
          pos_ += 2;
          return (uint32_t{first & 0x7Fu} << 7) | second;
        }
      }
    }
    return ReadLongPackedInt();
  }
  std::string_view ReadBytes(uint64_t n);
  std::string ReadPackedString();
  // A size read from the file: `count` elements of at least `minElementBytes` each must fit in
  // what remains, so nothing is allocated for data that cannot be there.
  void CheckCount(uint64_t count, uint64_t minElementBytes, std::string_view what) const;

  [[noreturn]] void Fail(std::string_view what) const { FailAt(pos_, what); }
  [[noreturn]] void FailAt(uint64_t pos, std::string_view what) const;

  // Counts `bytes` of memory made for `what` from this file; refused past the file's bound.
  void Charge(uint64_t bytes, std::string_view what) {
    file_->Charged += bytes;
    if (file_->Charged > file_->Budget) FailBudget(what);
  }
  // Gives back what `bytes` of memory charged earlier took, when the reader frees it (the
  // defaults a list's read replaces).
  void Refund(uint64_t bytes) { file_->Charged -= bytes < file_->Charged ? bytes : file_->Charged; }
  // For our own records copied through their bytes: not outside input, so not bounded.
  void SetUnbounded() { file_->Budget = UINT64_MAX; }
  uint64_t Charged() const { return file_->Charged; }

 private:
  uint32_t ReadLongPackedInt();
  [[noreturn]] void FailBudget(std::string_view what) const;

  // What the readers of one file share.
  struct FileRead {
    std::string Name;
    uint64_t Budget = 0;
    uint64_t Charged = 0;
  };

  std::string_view bytes_;
  FileRead own_;
  FileRead* file_;
  uint64_t baseOffset_;
  size_t pos_ = 0;
  uint64_t oddNumbers_ = 0;
};

}  // namespace veskan
