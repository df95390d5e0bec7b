// The equipment screen's preview shows a parameter the candidate raises in the rising colour and
// one it lowers in the falling colour, each drawn as the window's text of that colour.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "MenuFixture.h"
#include "base/Rect.h"
#include "ui/EquipItemWindow.h"

namespace veskan::test {
namespace {

class EquipPreview : public ::testing::Test, public MenuFixture {
 protected:
  // The preview's new-value cell of parameter row `row` (0 attack, 1 defense).
  static Rect Cell(int row) { return RectXYWH(92, 16 * row + 24, 26, 16); }
  static std::vector<uint8_t> Pixels(const Sheet& sheet, const Rect& r) {
    std::vector<uint8_t> v;
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x) v.push_back(sheet.Pixel(x, y));
    return v;
  }
  // The cell as the window draws `value` in `color`.
  std::vector<uint8_t> Drawn(EquipPreviewWindow& w, int row, int color, int32_t value) {
    w.ContentsPicture.FillArea(Cell(row), 0);
    char text[16];
    std::snprintf(text, sizeof text, "%4d", value);
    w.DrawText(92, 16 * row + 24, true, color, text);
    return Pixels(w.ContentsPicture, Cell(row));
  }
};

TEST_F(EquipPreview, RisingAndFallingParametersTakeTheirColours) {
  // The blade adds 9 attack and takes 3 defense.
  ItemRecord& blade = NewItem(ItemRecord::Weapon, "Blade");
  blade.Attack = 9;
  blade.Defense = -3;
  c.Party->GainItem(blade.Id, 1);
  veskan::Hero& arel = Hero(kArel);
  const int32_t attack = arel.Attack(), defense = arel.Defense();
  EquipItemWindow& equip = Scene().EquipWindow;
  equip.SetupFor(kArel);
  c.Input->Pressed = c.Input->Repeat = 1u << liDecision;  // the weapon slot: the blade under the cursor
  equip.Update();
  c.Input->Pressed = c.Input->Repeat = 0;
  equip.Update();
  ASSERT_TRUE(equip.CandidateMode());
  ASSERT_EQ(arel.Attack(), attack + 9);
  ASSERT_EQ(arel.Defense(), defense - 3);
  EquipPreviewWindow& preview = equip.PreviewWindow;
  const std::vector<uint8_t> shownAttack = Pixels(preview.ContentsPicture, Cell(0));
  const std::vector<uint8_t> shownDefense = Pixels(preview.ContentsPicture, Cell(1));
  EXPECT_EQ(shownAttack, Drawn(preview, 0, 2, attack + 9)) << "attack rises";
  EXPECT_EQ(shownDefense, Drawn(preview, 1, 3, defense - 3)) << "defense falls";
  EXPECT_NE(shownAttack, Drawn(preview, 0, 3, attack + 9)) << "the colours must differ for this to tell";
}

}  // namespace
}  // namespace veskan::test
