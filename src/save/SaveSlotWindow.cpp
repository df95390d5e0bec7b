/*
 * Shows one save slot as a window: its label, and for a used slot the leader's name, level, HP and
 * the members' faces. SetupSlot reads the header and loads the pictures, Draw copies the loaded
 * faces over the window, and Hide frees them, so a hidden slot needs SetupSlot again before its
 * faces can show.
 */
#include "save/SaveSlotWindow.h"

#include <cstdio>
#include <optional>

#include "base/AsciiText.h"
#include "base/Errors.h"
#include "base/Log.h"
#include "data/Database.h"
#include "data/ResourceLocator.h"
#include "game/GameContext.h"
#include "game/GameTerm.h"
#include "graphics/ImageLoader.h"
#include "graphics/ScreenBoard.h"
#include "save/SaveGame.h"

namespace veskan {
namespace {

constexpr int kSlotLabelText = 148;
constexpr int kLevelText = 128;
constexpr int kHpText = 129;
constexpr int kColorNormal = 0;
constexpr int kColorLabel = 1;
constexpr int kColorDisabled = 3;
constexpr int kFaceSize = 48;

}  // namespace

SaveSlotWindow::SaveSlotWindow(GameContext& context, int slot) : Window(context), Slot(slot) {
  for (Sheet& face : Faces) face.Transparent = true;
}

void SaveSlotWindow::SetupSlot(bool saveMode) {
  Setup(0, 0, false, 64, 320);
  ItemCount = 1;
  const std::string& label = GameTerm(Context(), kSlotLabelText);
  // Six pixels for each byte of the label plus 15: a label of 4 bytes gives 39.
  CursorWidth = 6 * static_cast<int>(label.size()) + 15;

  // An unreadable slot shows as empty.
  SaveHeader header;
  ReadSlotHeader(Context(), Slot, header);
  TimeStamp = header.SaveTimeStamp;

  // An empty slot is greyed only when loading, since a save may go into it.
  DrawText(8, 8, true, HasGame() || saveMode ? kColorNormal : kColorDisabled,
           label + '\x01' + FormatNumber("%2d", Slot));
  // Done before the early return, so a slot that is now empty does not keep its former faces.
  for (Sheet& face : Faces) face.FreeImage();
  if (!HasGame()) return;

  const Vocabulary* words = Context().Database ? &Context().Database->Vocabulary : nullptr;
  DrawText(8, 24, true, kColorNormal, header.LeaderName);
  DrawText(8, 40, true, kColorLabel, words ? words->Text(kLevelText) : std::string());
  DrawText(20, 40, true, kColorNormal, FormatNumber("%2d", header.LeaderLevel));
  DrawText(50, 40, true, kColorLabel, words ? words->Text(kHpText) : std::string());
  DrawText(62, 40, true, kColorNormal, FormatNumber("%3d", header.LeaderHp));
  for (int i = 0; i < SaveHeader::kFaces; ++i)
    LoadFace(Faces[static_cast<size_t>(i)], header.FaceName(i), header.FaceIndex(i));
}

void SaveSlotWindow::LoadFace(Sheet& sheet, const std::string& name, int32_t index) {
  if (name.empty() || index < 0) return;
  const ResourceLocator* locator = Context().Resources;
  std::optional<std::string> path =
      locator ? locator->FindResourceFile(name, kFaceSetFolder, kPictureExtensions) : std::nullopt;
  if (!path) {
    Log::Lenient("faceset:" + name, "face set \"" + name + "\" is missing");
    return;
  }
  try {
    DecodedImage bitmap;
    LoadImageFile(bitmap, *path);
    sheet.SetSize(kFaceSize, kFaceSize);
    sheet.Clear();
    // The sheet holds four faces a row: index 6 is column 2, row 1, taken from (96, 48).
    sheet.LoadFromBitmap(bitmap, (index % 4) * kFaceSize, (index / 4) * kFaceSize);
  } catch (const GameError& e) {
    // The sheet may already have its size when loading fails; freeing it makes Draw pass it over.
    sheet.FreeImage();
    Log::Lenient(*path, *path + ": " + e.what());
  }
}

void SaveSlotWindow::Draw(ScreenBoard& board) {
  Window::Draw(board);
  if (!IsVisible()) return;
  for (int i = 0; i < SaveHeader::kFaces; ++i) {
    Sheet& face = Faces[static_cast<size_t>(i)];
    // A width of 0 marks a face that was not loaded. The others keep their own places, 96, 152,
    // 208 and 264 from the window's left edge.
    if (face.Width() > 0) board.Draw(WindowX + 96 + 56 * i, WindowY + 8, face.GetBounds(), face);
  }
}

void SaveSlotWindow::Hide() {
  Window::Hide();
  for (Sheet& face : Faces) face.FreeImage();
}

}  // namespace veskan
