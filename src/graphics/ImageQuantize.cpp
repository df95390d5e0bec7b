#include "graphics/ImageQuantize.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace veskan {
namespace {

struct ColourCount {
  uint32_t key;  // 0xRRGGBB
  uint32_t count;
  uint32_t id;  // its place in key order, which the cuts shuffle
  int Channel(int c) const { return int(key >> (16 - 8 * c)) & 0xFF; }
};

// A box of the colour histogram: entries [begin, end) of the working array.
struct Box {
  std::size_t begin = 0, end = 0;
  double error = 0;  // weighted sum of squared distances to the box's mean
  uint8_t mean[3] = {};
};

struct Sums {
  double n = 0, s[3] = {0, 0, 0}, sq = 0;
  void Add(const ColourCount& e) {
    double w = e.count;
    n += w;
    for (int c = 0; c < 3; ++c) {
      double v = e.Channel(c);
      s[c] += w * v;
      sq += w * v * v;
    }
  }
  double Error() const {
    if (n <= 0) return 0;
    return sq - (s[0] * s[0] + s[1] * s[1] + s[2] * s[2]) / n;
  }
};

void Measure(const std::vector<ColourCount>& colours, Box& box) {
  Sums sums;
  for (std::size_t i = box.begin; i < box.end; ++i) sums.Add(colours[i]);
  box.error = box.end - box.begin > 1 ? sums.Error() : 0;
  for (int c = 0; c < 3; ++c) box.mean[c] = uint8_t(sums.n > 0 ? sums.s[c] / sums.n + 0.5 : 0);
}

// Cuts along the channel of widest spread, where the two halves keep the least squared error.
// Returns false when the box cannot be cut.
bool Split(std::vector<ColourCount>& colours, Box& box, Box& second) {
  if (box.end - box.begin < 2) return false;
  int lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
  for (std::size_t i = box.begin; i < box.end; ++i)
    for (int c = 0; c < 3; ++c) {
      lo[c] = std::min(lo[c], colours[i].Channel(c));
      hi[c] = std::max(hi[c], colours[i].Channel(c));
    }
  int axis = 0;
  for (int c = 1; c < 3; ++c)
    if (hi[c] - lo[c] > hi[axis] - lo[axis]) axis = c;
  // A stable counting sort by that channel: linear, and the same order on every run.
  std::size_t starts[257] = {};
  for (std::size_t i = box.begin; i < box.end; ++i) ++starts[colours[i].Channel(axis) + 1];
  for (int v = 0; v < 256; ++v) starts[v + 1] += starts[v];
  std::vector<ColourCount> sorted(box.end - box.begin);
  for (std::size_t i = box.begin; i < box.end; ++i) sorted[starts[colours[i].Channel(axis)]++] = colours[i];
  std::copy(sorted.begin(), sorted.end(), colours.begin() + box.begin);
  std::size_t count = box.end - box.begin;
  std::vector<double> prefixError(count);
  Sums left;
  for (std::size_t i = 0; i < count; ++i) {
    left.Add(colours[box.begin + i]);
    prefixError[i] = left.Error();
  }
  Sums right;
  double best = -1;
  std::size_t cut = 1;
  for (std::size_t i = count - 1; i >= 1; --i) {
    right.Add(colours[box.begin + i]);
    double total = prefixError[i - 1] + right.Error();
    if (best < 0 || total <= best) {
      best = total;
      cut = i;
    }
  }
  second.begin = box.begin + cut;
  second.end = box.end;
  box.end = box.begin + cut;
  Measure(colours, box);
  Measure(colours, second);
  return true;
}

struct Centre {
  uint8_t c[3];
};

// The entries sorted by red, so that a search can stop once red alone is farther than the best.
struct CentreIndex {
  std::vector<Centre> byRed;
  std::vector<uint8_t> original;  // byRed[k] is centre original[k]
  explicit CentreIndex(const std::vector<Centre>& centres) {
    std::vector<uint8_t> order(centres.size());
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = uint8_t(k);
    std::stable_sort(order.begin(), order.end(),
                     [&](uint8_t a, uint8_t b) { return centres[a].c[0] < centres[b].c[0]; });
    for (uint8_t k : order) byRed.push_back(centres[k]), original.push_back(k);
  }
};

// The nearest entry; of equally near ones the lowest, so that the answer does not depend on the
// search order.
std::size_t Nearest(const ColourCount& colour, const CentreIndex& index) {
  int r = colour.Channel(0), g = colour.Channel(1), b = colour.Channel(2);
  const std::vector<Centre>& c = index.byRed;
  std::size_t start =
      std::lower_bound(c.begin(), c.end(), r, [](const Centre& e, int red) { return e.c[0] < red; }) -
      c.begin();
  std::size_t best = 0;
  int bestDistance = 1 << 30;
  auto consider = [&](std::size_t k) {
    int dr = r - c[k].c[0], dg = g - c[k].c[1], db = b - c[k].c[2];
    int d = dr * dr + dg * dg + db * db;
    if (d < bestDistance || (d == bestDistance && index.original[k] < best)) {
      bestDistance = d;
      best = index.original[k];
    }
    return dr * dr;
  };
  for (std::size_t k = start; k < c.size(); ++k)
    if (consider(k) > bestDistance) break;
  for (std::size_t k = start; k-- > 0;)
    if (consider(k) > bestDistance) break;
  return best;
}

// The boxes are a good start, not the best partition: each colour moves to its nearest entry and
// each entry to the mean of its colours, twice, then every colour takes its nearest entry.
void Refine(const std::vector<ColourCount>& colours, std::vector<Centre>& centres,
            std::vector<uint8_t>& nearest) {
  for (int round = 0; round < 2; ++round) {
    CentreIndex index(centres);
    std::vector<Sums> sums(centres.size());
    for (std::size_t i = 0; i < colours.size(); ++i) {
      nearest[i] = uint8_t(Nearest(colours[i], index));
      sums[nearest[i]].Add(colours[i]);
    }
    for (std::size_t k = 0; k < centres.size(); ++k)
      if (sums[k].n > 0)
        for (int c = 0; c < 3; ++c) centres[k].c[c] = uint8_t(sums[k].s[c] / sums[k].n + 0.5);
  }
  CentreIndex index(centres);
  for (std::size_t i = 0; i < colours.size(); ++i) nearest[i] = uint8_t(Nearest(colours[i], index));
}

}  // namespace

RgbaImage RgbaFromBitmap(const DecodedImage& bitmap) {
  RgbaImage image;
  image.Width = bitmap.Width;
  image.Height = bitmap.Height;
  std::size_t n = std::size_t(std::max(0, bitmap.Width)) * std::max(0, bitmap.Height);
  image.Pixels.resize(n * 4);
  for (std::size_t i = 0; i < n; ++i) {
    if (bitmap.BitsPerPixel == 24) {
      const uint8_t* p = bitmap.Pixels.data() + 3 * i;
      image.Pixels[4 * i] = p[2];
      image.Pixels[4 * i + 1] = p[1];
      image.Pixels[4 * i + 2] = p[0];
    } else {
      const PaletteEntry& e = bitmap.Palette[bitmap.Pixels[i]];
      image.Pixels[4 * i] = e.Red;
      image.Pixels[4 * i + 1] = e.Green;
      image.Pixels[4 * i + 2] = e.Blue;
    }
    image.Pixels[4 * i + 3] = 0xFF;
  }
  return image;
}

namespace {

// Up to 255 colours the palette holds each one exactly; counting them stops at the 256th.
class ExactColours {
 public:
  bool Add(uint32_t key) {
    if (overflow_) return false;
    size_t slot = (key * 2654435761u) >> 23;  // 512 slots
    while (used_[slot]) {
      if (keys_[slot] == key) return true;
      slot = (slot + 1) & 511;
    }
    if (count_ == 255) {
      overflow_ = true;
      return false;
    }
    used_[slot] = true;
    keys_[slot] = key;
    ++count_;
    return true;
  }
  bool Overflowed() const { return overflow_; }
  // The colours in key order, and each key's palette index (1..count) in `lookup`.
  std::vector<uint32_t> Sorted() const {
    std::vector<uint32_t> keys;
    for (size_t i = 0; i < 512; ++i)
      if (used_[i]) keys.push_back(keys_[i]);
    std::sort(keys.begin(), keys.end());
    return keys;
  }
  uint8_t IndexOf(uint32_t key, const std::vector<uint32_t>& sorted) const {
    return uint8_t(std::lower_bound(sorted.begin(), sorted.end(), key) - sorted.begin() + 1);
  }

 private:
  std::array<uint32_t, 512> keys_{};
  std::array<bool, 512> used_{};
  int count_ = 0;
  bool overflow_ = false;
};

// Many colours are first gathered into 5-6-5 cells, as the screen itself holds them: the
// palette is cut from the cells' mean colours weighted by their pixels, and each cell takes
// its nearest entry.
constexpr size_t kCells = size_t{1} << 16;

inline uint32_t CellOf(const uint8_t* p) {
  return uint32_t(p[0] >> 3) << 11 | uint32_t(p[1] >> 2) << 5 | uint32_t(p[2] >> 3);
}

}  // namespace

DecodedImage QuantizeToPalette(const RgbaImage& image) {
  DecodedImage out;
  out.Width = image.Width;
  out.Height = image.Height;
  out.BitsPerPixel = 8;
  const std::size_t n = std::size_t(std::max(0, image.Width)) * std::max(0, image.Height);
  out.Pixels.assign(n, 0);
  const uint8_t* pixels = image.Pixels.data();

  ExactColours exact;
  for (std::size_t i = 0; i < n && !exact.Overflowed(); ++i) {
    const uint8_t* p = pixels + 4 * i;
    if (p[3] >= 128) exact.Add(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
  }
  if (!exact.Overflowed()) {
    const std::vector<uint32_t> keys = exact.Sorted();
    for (std::size_t k = 0; k < keys.size(); ++k)
      out.Palette[k + 1] = PaletteEntry{uint8_t(keys[k] >> 16), uint8_t(keys[k] >> 8), uint8_t(keys[k]), 0};
    // Runs of one colour are common: the last answer is reused.
    uint32_t lastKey = 0xFFFFFFFFu;
    uint8_t lastIndex = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const uint8_t* p = pixels + 4 * i;
      if (p[3] < 128) continue;
      const uint32_t key = uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
      if (key != lastKey) {
        lastKey = key;
        lastIndex = exact.IndexOf(key, keys);
      }
      out.Pixels[i] = lastIndex;
    }
    return out;
  }

  struct Cell {
    uint32_t count = 0;
    uint64_t sum[3] = {0, 0, 0};
  };
  std::vector<Cell> cells(kCells);
  for (std::size_t i = 0; i < n; ++i) {
    const uint8_t* p = pixels + 4 * i;
    if (p[3] < 128) continue;
    Cell& c = cells[CellOf(p)];
    ++c.count;
    c.sum[0] += p[0];
    c.sum[1] += p[1];
    c.sum[2] += p[2];
  }
  std::vector<ColourCount> colours;
  std::vector<uint32_t> cellOfColour;
  for (std::size_t cell = 0; cell < kCells; ++cell) {
    const Cell& c = cells[cell];
    if (c.count == 0) continue;
    uint32_t key = 0;
    for (int ch = 0; ch < 3; ++ch) key = key << 8 | uint32_t((c.sum[ch] + c.count / 2) / c.count);
    colours.push_back({key, c.count, uint32_t(colours.size())});
    cellOfColour.push_back(uint32_t(cell));
  }

  std::vector<Box> boxes(1);
  boxes[0].end = colours.size();
  Measure(colours, boxes[0]);
  while (boxes.size() < 255) {
    std::size_t worst = 0;
    for (std::size_t b = 1; b < boxes.size(); ++b)
      if (boxes[b].error > boxes[worst].error) worst = b;
    if (boxes[worst].error <= 0) break;
    Box second;
    if (!Split(colours, boxes[worst], second)) break;
    boxes.push_back(second);
  }
  std::vector<Centre> centres;
  for (const Box& box : boxes) centres.push_back({box.mean[0], box.mean[1], box.mean[2]});
  std::vector<uint8_t> nearest(colours.size());
  for (std::size_t b = 0; b < boxes.size(); ++b)
    for (std::size_t i = boxes[b].begin; i < boxes[b].end; ++i) nearest[i] = uint8_t(b);
  Refine(colours, centres, nearest);
  for (std::size_t b = 0; b < centres.size(); ++b)
    out.Palette[b + 1] = PaletteEntry{centres[b].c[0], centres[b].c[1], centres[b].c[2], 0};
  std::vector<uint8_t> paletteOfCell(kCells, 0);
  for (std::size_t i = 0; i < colours.size(); ++i)
    paletteOfCell[cellOfColour[colours[i].id]] = uint8_t(nearest[i] + 1);
  for (std::size_t i = 0; i < n; ++i) {
    const uint8_t* p = pixels + 4 * i;
    if (p[3] >= 128) out.Pixels[i] = paletteOfCell[CellOf(p)];
  }
  return out;
}

}  // namespace veskan
