/*
 * Changes the picture between scenes by fades, a flash or a patterned transition on a board of 320
 * by 240. HideScene and ShowScene first put the old picture into FromBoard and the new one into
 * ToBoard, because RunTransition and its helpers read only those two. Patterns run over 41 steps,
 * either adding pieces to what is already on screen or composing the whole frame anew. While the
 * display lags, drawing is left out but the frame is still waited for, so a transition keeps its
 * number of steps.
 */
#include "game/Scene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <vector>

#include "game/GameContext.h"
#include "game/SystemState.h"
#include "graphics/Display.h"
#include "input/MultiInput.h"

namespace veskan {
namespace {

constexpr int kW = 320, kH = 240;
// Blocks of 4 by 4 pixels, 80 across and 60 down, which cover the board exactly.
constexpr int kBlocks = 80 * 60;
// Steps run from 0 to 40, so that offsets such as 8 * i and 6 * i end at exactly 320 and 240.
constexpr int kSteps = 41;

bool IsPieceType(int type) { return type >= 1 && type <= 8; }
// These types rebuild the frame from the two boards on each step, so a skipped step leaves no gap,
// unlike the piece types.
bool IsFullFrameType(int type) { return type >= 9 && type <= 18; }

}  // namespace

Scene::Scene(GameContext& context) : context_(context) {}

void Scene::Reset() {
  FromBoard.Clear();
  ToBoard.Clear();
}

void Scene::ClearInput() { context_.Input->PollTwice(); }

void Scene::PresentAndWait() {
  context_.Display->Present();
  context_.Display->WaitFrame();
}

void Scene::RenderFrame() {
  Display& display = *context_.Display;
  if (!display.Lagging()) {
    Draw();
    display.Present();
  }
  display.WaitFrame();
}

void Scene::FadeIn(double step) {
  ScreenBoard& screen = context_.Display->ScreenBoard;
  // Brightness is an integer, so the exact value is kept here. A step of 2.5 from 0 shows 2, 5, 7,
  // 10; adding to Brightness itself would lose the halves.
  double accumulator = screen.Brightness;
  // A step that never reaches full brightness would loop forever: jump there instead.
  if (step <= 0) screen.Brightness = 100;
  while (screen.Brightness < 100) {
    accumulator += step;
    screen.Brightness = std::min(100, static_cast<int>(accumulator));
    RenderFrame();
  }
  // RenderFrame may have skipped the last step while lagging, so the final picture is drawn once
  // more without that test.
  Draw();
  context_.Display->Present();
  ClearInput();
}

void Scene::FadeOut(double step) {
  ScreenBoard& screen = context_.Display->ScreenBoard;
  double accumulator = screen.Brightness;
  // As in FadeIn, a step that cannot reach the end jumps there. From 100 a step of 3 takes 34
  // frames.
  if (step <= 0) screen.Brightness = 0;
  while (screen.Brightness > 0) {
    accumulator -= step;
    screen.Brightness = std::max(0, static_cast<int>(accumulator));
    RenderFrame();
  }
  Draw();
  context_.Display->Present();
  ClearInput();
}

void Scene::FlashScene() {
  ScreenBoard& screen = context_.Display->ScreenBoard;
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < 10; ++i) {
      // Each of the two passes falls from 200 to 110, above the normal 100 that is restored at the
      // end.
      screen.Brightness = 200 - 10 * i;
      RenderFrame();
    }
  }
  screen.Brightness = 100;
  Draw();
  context_.Display->Present();
  ClearInput();
}

void Scene::HideScene(int type) {
  ScreenBoard& screen = context_.Display->ScreenBoard;
  Draw();
  FromBoard.CopyBoard(0, 0, screen, {0, 0, kW, kH});
  // Hiding goes towards a cleared board, not towards the next scene.
  ToBoard.Clear();
  RunTransition(TransitionDirection::Hide, type);
  // Leaves the screen dark for any type, which is why ShowScene has to raise the brightness again.
  screen.Brightness = 0;
  Draw();
  ClearInput();
}

void Scene::ShowScene(int type) {
  ScreenBoard& screen = context_.Display->ScreenBoard;
  // Type 0 keeps the brightness as it is, since RunTransition uses it to choose between fading in
  // and cross-fading.
  if (type != 0) screen.Brightness = 100;
  FromBoard.CopyBoard(0, 0, screen, {0, 0, kW, kH});
  Draw();
  ToBoard.CopyBoard(0, 0, screen, {0, 0, kW, kH});
  // Drawing the new picture has overwritten the screen. The old one is put back because the piece
  // types build on what is there.
  screen.CopyBoard(0, 0, FromBoard, {0, 0, kW, kH});
  RunTransition(TransitionDirection::Show, type);
  ClearInput();
}

void Scene::CrossFade() {
  Display& display = *context_.Display;
  ScreenBoard& screen = display.ScreenBoard;
  for (int i = 0; i < kSteps; ++i) {
    if (!display.Lagging()) {
      // 257 rather than 256 so that the last step reproduces the new picture exactly.
      unsigned h = 256 - static_cast<unsigned>(6.4 * i);
      unsigned g = 257 - h;
      for (int y = 0; y < kH; ++y) {
        const uint16_t* f = FromBoard.ScanLine(y);
        const uint16_t* t = ToBoard.ScanLine(y);
        uint16_t* out = screen.ScanLine(y);
        for (int x = 0; x < kW; ++x) {
          // Each colour channel is blended apart. The weights add up to 257, and even 63 * 257 >>
          // 8 is 63, so no channel spills into its neighbour.
          unsigned r = ((f[x] >> 11) * h + (t[x] >> 11) * g) >> 8;
          unsigned gr = (((f[x] >> 5) & 63) * h + ((t[x] >> 5) & 63) * g) >> 8;
          unsigned b = ((f[x] & 31) * h + (t[x] & 31) * g) >> 8;
          out[x] = static_cast<uint16_t>((r << 11) | (gr << 5) | b);
        }
      }
      display.Present();
    }
    display.WaitFrame();
  }
  ClearInput();
}

void Scene::RunTransition(TransitionDirection direction, int type) {
  Display& display = *context_.Display;
  ScreenBoard& screen = display.ScreenBoard;
  bool hide = direction == TransitionDirection::Hide;
  // Type 19 is a plain cut without steps.
  if (type == 19) {
    screen.CopyBoard(0, 0, ToBoard, {0, 0, kW, kH});
    display.Present();
    return;
  }
  if (type == 0) {
    if (hide) FadeOut(3);
    else if (screen.Brightness < 100) FadeIn(3);
    else CrossFade();
    return;
  }

  std::vector<int> order;
  if (type >= 1 && type <= 3) {
    order.resize(kBlocks);
    std::iota(order.begin(), order.end(), 0);
    // Reversed, the blocks are laid from the bottom up.
    if (type == 3) std::reverse(order.begin(), order.end());
    Random& random = context_.Random;
    if (type == 1) {
      for (int k = 0; k < kBlocks; ++k) std::swap(order[k], order[random.Next(kBlocks)]);
    } else {
      // Each block is swapped with one at most 800 places away, which is ten rows, so the picture
      // still sweeps in one direction but with a ragged edge. The bounds 800 and 4000 keep the
      // partner inside the list.
      for (int k = 800; k < 4000; ++k) std::swap(order[k], order[k - 800 + random.Next(1600)]);
    }
  }

  for (int i = 0; i < kSteps; ++i) {
    // Pieces are laid even while lagging, so that none is lost.
    if (IsPieceType(type)) TransitionStep(direction, type, i, order.empty() ? nullptr : order.data());
    if (!display.Lagging()) {
      if (IsFullFrameType(type)) ComposeFull(direction, type, i);
      display.Present();
    }
    display.WaitFrame();
  }
}

void Scene::TransitionStep(TransitionDirection direction, int type, int i, const int* order) {
  ScreenBoard& s = context_.Display->ScreenBoard;
  const ScreenBoard& to = ToBoard;
  // Pieces keep their place: the same rectangle is read from ToBoard and written to the screen.
  auto copy = [&](int x, int y, int w, int h) { s.CopyBoard(x, y, to, RectXYWH(x, y, w, h)); };
  bool hide = direction == TransitionDirection::Hide;
  switch (type) {
    case 1: case 2: case 3:
      // 40 steps of 120 blocks use up all 4800, so the last step has none left to lay.
      if (i < 40)
        for (int k = 120 * i; k < 120 * i + 120; ++k) copy(4 * (order[k] % 80), 4 * (order[k] / 80), 4, 4);
      break;
    case 4:
      // Every band of 8 rows gains a row each five steps, from its top when hiding and from its
      // bottom when showing.
      for (int k = 0; k < 60; ++k) copy(0, hide ? 8 * k + i / 5 : 8 * k + 7 - i / 5, kW, 1);
      break;
    case 5:
      // The strips from above and below interlock: the first set covers rows 0 to 2 of each group
      // of six, the second rows 3 to 5. Type 6 does the same with columns.
      copy(0, 6 * i, kW, 3);
      copy(0, 237 - 6 * i, kW, 3);
      break;
    case 6:
      copy(8 * i, 0, 4, kH);
      copy(316 - 8 * i, 0, 4, kH);
      break;
    case 7:
      // Closes in from all four edges, which meet in the centre at step 40.
      copy(0, 3 * i, kW, 3);
      copy(0, 240 - 3 * i, kW, 3);
      copy(4 * i, 0, 4, kH);
      copy(320 - 4 * i, 0, 4, kH);
      break;
    case 8:
      // A rectangle grows from the centre; at step 20 it is 160 by 120 at (80, 60).
      copy(160 - 4 * i, 120 - 3 * i, 8 * i, 6 * i);
      break;
    default: break;
  }
}

void Scene::ComposeFull(TransitionDirection direction, int type, int i) {
  ScreenBoard& s = context_.Display->ScreenBoard;
  const ScreenBoard& from = FromBoard;
  const ScreenBoard& to = ToBoard;
  const Rect all{0, 0, kW, kH};
  bool hide = direction == TransitionDirection::Hide;
  switch (type) {
    case 9:
      // The two pictures move as one strip: at step 10 the old one is at -60 and the new one at
      // 180, just below it. Types 10 to 12 do this in the other directions.
      s.CopyBoard(0, -6 * i, from, all);
      s.CopyBoard(0, 240 - 6 * i, to, all);
      break;
    case 10:
      s.CopyBoard(0, 6 * i - 240, to, all);
      s.CopyBoard(0, 6 * i, from, all);
      break;
    case 11:
      s.CopyBoard(-8 * i, 0, from, all);
      s.CopyBoard(320 - 8 * i, 0, to, all);
      break;
    case 12:
      s.CopyBoard(8 * i - 320, 0, to, all);
      s.CopyBoard(8 * i, 0, from, all);
      break;
    case 13:
      if (hide) {
        s.CopyBoard(0, -3 * i, from, {0, 0, kW, 120});
        s.CopyBoard(0, 120 + 3 * i, from, {0, 120, kW, kH});
        // Fills the gap between the parting halves: at step 10 they have moved 30 rows each, and
        // rows 90 to 149 show the new picture.
        s.CopyBoard(0, 120 - 3 * i, to, {0, 120 - 3 * i, kW, 120 + 3 * i});
      } else {
        s.CopyBoard(0, 3 * i - 120, to, {0, 0, kW, 120});
        s.CopyBoard(0, 240 - 3 * i, to, {0, 120, kW, kH});
        s.CopyBoard(0, 3 * i, from, {0, 3 * i, kW, 240 - 3 * i});
      }
      break;
    case 14:
      if (hide) {
        s.CopyBoard(-4 * i, 0, from, {0, 0, 160, kH});
        s.CopyBoard(160 + 4 * i, 0, from, {160, 0, kW, kH});
        s.CopyBoard(160 - 4 * i, 0, to, {160 - 4 * i, 0, 160 + 4 * i, kH});
      } else {
        s.CopyBoard(4 * i - 160, 0, to, {0, 0, 160, kH});
        s.CopyBoard(320 - 4 * i, 0, to, {160, 0, kW, kH});
        s.CopyBoard(4 * i, 0, from, {4 * i, 0, 320 - 4 * i, kH});
      }
      break;
    case 15: {
      const ScreenBoard& under = hide ? to : from;
      const ScreenBoard& over = hide ? from : to;
      // The lower picture goes first, as the four quarters are laid over it, moving out when
      // hiding and in when showing.
      s.CopyBoard(0, 0, under, all);
      const Rect tl{0, 0, 160, 120}, tr{160, 0, kW, 120}, bl{0, 120, 160, kH}, br{160, 120, kW, kH};
      if (hide) {
        s.CopyBoard(-4 * i, -3 * i, over, tl);
        s.CopyBoard(160 + 4 * i, -3 * i, over, tr);
        s.CopyBoard(-4 * i, 120 + 3 * i, over, bl);
        s.CopyBoard(160 + 4 * i, 120 + 3 * i, over, br);
      } else {
        s.CopyBoard(4 * i - 160, 3 * i - 120, over, tl);
        s.CopyBoard(320 - 4 * i, 3 * i - 120, over, tr);
        s.CopyBoard(4 * i - 160, 240 - 3 * i, over, bl);
        s.CopyBoard(320 - 4 * i, 240 - 3 * i, over, br);
      }
      break;
    }
    case 16: {
      int cx = 160, cy = 120;
      if (Scene* current = context_.Scene(context_.System ? context_.System->CurrentScene : -1))
        if (current == context_.Scene(scField)) current->TransitionCentre(cx, cy);
      int m = 40 - i;
      if (hide) {
        // The centre of the zoom glides from the middle of the screen to the target: step 0 gives
        // 160 and step 40 gives cx. Showing runs the same path backwards.
        int px = (2 * cx * i + 160 * m) / (i + 40);
        int py = (2 * (cy - 8) * i + 120 * m) / (i + 40);
        int w = 320 - 8 * i, h = 240 - 6 * i;
        // Keeps the source rectangle inside the board when the target lies near an edge.
        int left = std::clamp(px + 4 * i - 160, 0, 8 * i);
        int top = std::clamp(py - (120 - 3 * i), 0, 6 * i);
        s.StretchBoard(all, from, RectXYWH(left, top, w, h));
      } else {
        int px = (2 * cx * m + 160 * i) / (80 - i);
        int py = (120 * i + 2 * (cy - 8) * m) / (80 - i);
        int w = 8 * i, h = 6 * i;
        int left = std::clamp(px - 4 * i, 0, 320 - 8 * i);
        int top = std::clamp(py - 3 * i, 0, 240 - 6 * i);
        s.StretchBoard(all, to, RectXYWH(left, top, w, h));
      }
      break;
    }
    case 17: {
      // The cell size grows from 1 to 41 when hiding and shrinks back to 1 when showing, where
      // each pixel is its own cell and the picture is exact.
      int a = hide ? i + 1 : 41 - i;
      const ScreenBoard& src = hide ? from : to;
      int b = context_.Random.Next(a);
      int d = a / 2;
      std::array<int, kW> columns;
      // All pixels of a cell read one source column. With a = 4, b = 1 and d = 2, columns 1 to 4
      // all take column 2. The clamp is for cells cut off by the edges.
      for (int x = 0; x < kW; ++x) columns[x] = std::clamp(a * ((b + d + x) / a) - d, 0, kW - 1);
      for (int y = 0; y < kH; ++y) {
        const uint16_t* in = src.ScanLine(std::clamp(a * ((b + d + y) / a) - d, 0, kH - 1));
        uint16_t* out = s.ScanLine(y);
        for (int x = 0; x < kW; ++x) out[x] = in[columns[x]];
      }
      break;
    }
    case 18: {
      int a = hide ? i + 1 : 41 - i;
      const ScreenBoard& src = hide ? from : to;
      for (int y = 0; y < kH; ++y) {
        // The wave repeats every 32 rows, and its phase moves with a, so the ripple travels from
        // step to step.
        double sine = std::sin(((16 * a + 8 * y) % 256) * 2.0 * M_PI / 256.0);
        int c = static_cast<int>(2 * a * sine);
        const uint16_t* in = src.ScanLine(y);
        uint16_t* out = s.ScanLine(y);
        // A negative offset moves the row to the right, a positive one to the left; the side left
        // bare is filled with black.
        if (c < 0) {
          int shift = std::min(-c, kW);
          std::fill(out, out + shift, 0);
          std::copy(in, in + (kW - shift), out + shift);
        } else {
          int shift = std::min(c, kW);
          std::copy(in + shift, in + kW, out);
          std::fill(out + (kW - shift), out + kW, 0);
        }
      }
      break;
    }
    default: break;
  }
}

}  // namespace veskan
