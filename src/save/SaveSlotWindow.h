#pragma once
// One slot of the save screen: the leader's name, level and HP and the faces of up to four
// members, read from the slot's header.
#include <array>
#include <cstdint>
#include <string>

#include "graphics/Sheet.h"
#include "save/SaveFile.h"
#include "window/HelpWindow.h"
#include "window/Window.h"

namespace veskan {

class SaveSlotWindow : public Window {
 public:
  SaveSlotWindow(GameContext& context, int slot);

  // Reads the slot's header and draws what the list shows of it.
  void SetupSlot(bool saveMode);
  bool HasGame() const { return TimeStamp > 0; }
  void Draw(ScreenBoard& board) override;
  void Hide() override;

  const int Slot;
  double TimeStamp = 0;
  std::array<Sheet, SaveHeader::kFaces> Faces;

 private:
  void LoadFace(Sheet& sheet, const std::string& name, int32_t index);
};

}  // namespace veskan
