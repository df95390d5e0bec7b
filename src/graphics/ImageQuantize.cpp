#include "graphics/ImageQuantize.h"

#include <algorithm>
#include <cstring>

namespace veskan {
namespace {

struct TColourCount {
  uint32_t key;  // 0xRRGGBB
  uint32_t count;
  int Channel(int c) const { return int(key >> (16 - 8 * c)) & 0xFF; }
};

// A box of the colour histogram: entries [begin, end) of the working array.
struct TBox {
  std::size_t begin = 0, end = 0;
  double error = 0;  // weighted sum of squared distances to the box's mean
  uint8_t mean[3] = {};
};

struct TSums {
  double n = 0, s[3] = {0, 0, 0}, sq = 0;
  void Add(const TColourCount& e) {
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

void Measure(const std::vector<TColourCount>& colours, TBox& box) {
  TSums sums;
  for (std::size_t i = box.begin; i < box.end; ++i) sums.Add(colours[i]);
  box.error = box.end - box.begin > 1 ? sums.Error() : 0;
  for (int c = 0; c < 3; ++c) box.mean[c] = uint8_t(sums.n > 0 ? sums.s[c] / sums.n + 0.5 : 0);
}

// Cuts along the channel of widest spread, where the two halves keep the least squared error.
// Returns false when the box cannot be cut.
bool Split(std::vector<TColourCount>& colours, TBox& box, TBox& second) {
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
  std::sort(colours.begin() + box.begin, colours.begin() + box.end,
            [axis](const TColourCount& a, const TColourCount& b) {
              int ca = a.Channel(axis), cb = b.Channel(axis);
              return ca != cb ? ca < cb : a.key < b.key;
            });
  std::size_t count = box.end - box.begin;
  std::vector<double> prefixError(count);
  TSums left;
  for (std::size_t i = 0; i < count; ++i) {
    left.Add(colours[box.begin + i]);
    prefixError[i] = left.Error();
  }
  TSums right;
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

}  // namespace

TRgbaImage RgbaFromBitmap(const TVireonBitmap& bitmap) {
  TRgbaImage image;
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
      const TPaletteEntry& e = bitmap.Palette[bitmap.Pixels[i]];
      image.Pixels[4 * i] = e.Red;
      image.Pixels[4 * i + 1] = e.Green;
      image.Pixels[4 * i + 2] = e.Blue;
    }
    image.Pixels[4 * i + 3] = 0xFF;
  }
  return image;
}

TVireonBitmap QuantizeToPalette(const TRgbaImage& image) {
  TVireonBitmap out;
  out.Width = image.Width;
  out.Height = image.Height;
  out.BitsPerPixel = 8;
  std::size_t n = std::size_t(std::max(0, image.Width)) * std::max(0, image.Height);
  out.Pixels.assign(n, 0);

  std::vector<uint32_t> keys;
  keys.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    const uint8_t* p = image.Pixels.data() + 4 * i;
    if (p[3] >= 128) keys.push_back(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
  }
  std::sort(keys.begin(), keys.end());
  std::vector<TColourCount> colours;
  for (std::size_t i = 0; i < keys.size();) {
    std::size_t j = i;
    while (j < keys.size() && keys[j] == keys[i]) ++j;
    colours.push_back({keys[i], uint32_t(j - i)});
    i = j;
  }

  // index[k] is the palette index of colours[k] once colours is sorted by key again.
  std::vector<std::pair<uint32_t, uint8_t>> mapping;
  if (colours.size() <= 255) {
    for (std::size_t k = 0; k < colours.size(); ++k) {
      uint32_t key = colours[k].key;
      out.Palette[k + 1] = TPaletteEntry{uint8_t(key >> 16), uint8_t(key >> 8), uint8_t(key), 0};
      mapping.emplace_back(key, uint8_t(k + 1));
    }
  } else {
    std::vector<TBox> boxes(1);
    boxes[0].end = colours.size();
    Measure(colours, boxes[0]);
    while (boxes.size() < 255) {
      std::size_t worst = 0;
      for (std::size_t b = 1; b < boxes.size(); ++b)
        if (boxes[b].error > boxes[worst].error) worst = b;
      if (boxes[worst].error <= 0) break;
      TBox second;
      if (!Split(colours, boxes[worst], second)) break;
      boxes.push_back(second);
    }
    for (std::size_t b = 0; b < boxes.size(); ++b) {
      const TBox& box = boxes[b];
      out.Palette[b + 1] = TPaletteEntry{box.mean[0], box.mean[1], box.mean[2], 0};
      for (std::size_t i = box.begin; i < box.end; ++i) mapping.emplace_back(colours[i].key, uint8_t(b + 1));
    }
    std::sort(mapping.begin(), mapping.end());
  }

  for (std::size_t i = 0; i < n; ++i) {
    const uint8_t* p = image.Pixels.data() + 4 * i;
    if (p[3] < 128) continue;
    uint32_t key = uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    auto it = std::lower_bound(mapping.begin(), mapping.end(), std::make_pair(key, uint8_t(0)));
    out.Pixels[i] = it->second;
  }
  return out;
}

}  // namespace veskan
