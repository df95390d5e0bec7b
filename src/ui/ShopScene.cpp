/*
 * Runs a shop visit as a small state machine. Open stores the request, the first Update calls
 * Setup, and each later Update hands the frame to the handler of ShopState: 0 commands, 1 to 3 the
 * buying list, quantity and pause, 4 to 6 the same for selling. The Enter methods switch state,
 * change the talk text and refill the windows; the Update methods read input and pick the next
 * Enter method. A trade takes its item and amount from NumberWindow, which both directions share.
 * Leave fades out, resets the scene and returns to the field.
 */
#include "ui/ShopScene.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "data/Database.h"
#include "data/ItemRecord.h"
#include "game/GameContext.h"
#include "game/Hero.h"
#include "game/Party.h"
#include "game/SystemState.h"
#include "graphics/Display.h"
#include "graphics/SystemGraphic.h"
#include "input/MultiInput.h"
#include "window/GameTextChars.h"

namespace veskan {
namespace {

enum : int { sndCursor = 0, sndDecision = 1, sndCancel = 2, sndBuzzer = 3 };
// The eleven texts of a shop message set.
enum : int {
  // Message uses these as indexes into a shop set's Texts, so their order must match the order
  // there.
  msFirstGreeting, msReturnGreeting, msBuy, msSell, msLeave, msBuyPrompt, msBuyQuantity, msBought,
  msSellPrompt, msSellQuantity, msSold
};
constexpr int kCarriedLabel = 92, kEquippedLabel = 93;
constexpr int kWaitFrames = 30;
constexpr double kFadeStep = 20;

// All four parameters weigh the same: 5 more attack and 5 less agility count as no change.
int32_t ParameterSum(const Hero& hero) {
  return hero.Attack() + hero.Defense() + hero.Spirit() + hero.Agility();
}

}  // namespace

// Compares the hero's parameter sum before and during the trial. From 100, a trial of 104 gives
// eiBetter and 97 gives eiWorse, while 100 leaves eiSame, or eiEquipped if the item is already
// worn. The trial changes the live hero, so each one must be followed by restore. The item needs
// an equipment slot; DrawPartyLineUp checks that before calling.
EquipIndicator EquipIndicatorFor(Hero& hero, const ItemRecord& item) {
  std::array<int32_t, Hero::kEquipSlots> kept{};
  EquipIndicator k = eiSame;
  for (int slot = 0; slot < Hero::kEquipSlots; ++slot) {
    kept[static_cast<size_t>(slot)] = hero.EquipmentAt(slot);
    if (kept[static_cast<size_t>(slot)] == item.Id) k = eiEquipped;
  }
  auto restore = [&] {
    for (int slot = 0; slot < Hero::kEquipSlots; ++slot)
      hero.SetEquipmentDirect(slot, kept[static_cast<size_t>(slot)]);
  };
  const int32_t before = ParameterSum(hero);
  hero.SetEquipmentDirect(item.EquipmentSlot(), item.Id);
  const int32_t after = ParameterSum(hero);
  if (after > before) k = eiBetter;
  if (after < before) k = eiWorse;
  restore();
  // A second weapon hand may gain from the weapon even where the first would lose.
  if (item.IsWeapon() && hero.TwoWeapons) {
    // The first hand has its old weapon back, so this trial differs from `before` in the second
    // hand alone. With a sum of 100, a first-hand trial of 95 and a second-hand trial of 103 end
    // as eiBetter; without a gain here the first verdict stands.
    hero.SetEquipmentDirect(1, item.Id);
    if (ParameterSum(hero) > before) k = eiBetter;
    restore();
  }
  return k;
}

// BuyWindow keeps a reference to ShopItems, so the goods that Open assigns later reach it without
// another call. ShopItems is declared after BuyWindow and isn't constructed yet at this point;
// only the reference may be taken here.
ShopScene::ShopScene(GameContext& context)
    : Scene(context),
      TalkWindow(context),
      BlankWindow(context),
      HelpWindow(context),
      BuyWindow(context, ShopItems),
      SellWindow(context),
      NumberWindow(context),
      PartyWindow(context),
      PossessionWindow(context),
      GoldWindow(context) {}

void ShopScene::Open(const ShopRequest& request) {
  // A kind outside the known range becomes the nearest valid one, so Setup's choice of the first
  // state covers every request.
  ShopKind = std::clamp(request.ShopKind, int32_t{skBuyAndSell}, int32_t{skSellOnly});
  MessageSet = request.MessageSet;
  ShopItems = request.Goods;
  ResultCell = request.ResultCell;
  ResultSink = request.ResultSink;
}

const ShopTerms& ShopScene::Messages() const {
  const auto& sets = Context().Database->Vocabulary.Shops;
  // Event data may name a set the vocabulary does not have.
  const bool known = MessageSet >= 0 && MessageSet < static_cast<int32_t>(sets.size());
  // An unknown set number falls back to set 0: with three sets, both -1 and 3 speak with the
  // first.
  return sets[known ? static_cast<size_t>(MessageSet) : 0];
}

const std::string& ShopScene::Message(int index) const { return Messages().Texts[static_cast<size_t>(index)]; }

void ShopScene::DrawTalk(int y, std::string_view text) {
  const GameTextChars chars(Context().Codec ? Context().Codec->CodePage() : "CP932");
  // The limit is in bytes, not characters, and the code page tells the cutter how the text is
  // encoded.
  TalkWindow.DrawText(TextLeft, y, true, 0, chars.Cut(text, static_cast<size_t>(TextMaxBytes)));
}

void ShopScene::Prompt(int index) {
  // The command cursor belongs to the commands only.
  TalkWindow.CursorVisible = TalkWindow.CursorActive = false;
  TalkWindow.Refresh();
  DrawTalk(8, Message(index));
}

// Reports the outcome as soon as it is known rather than on leaving. The cell and the sink are
// both optional.
void ShopScene::SetResult(uint8_t value) {
  Result = value;
  if (ResultCell) *ResultCell = value;
  if (ResultSink) ResultSink(value);
}

// Forgets the cell and the sink, so Open has to come after a Reset, not before it. Result is left
// alone and can still be read after the visit.
void ShopScene::Reset() {
  Scene::Reset();
  IsSetUp = false;
  ResultCell = nullptr;
  ResultSink = nullptr;
  for (Window* w : {&TalkWindow, &BlankWindow, static_cast<Window*>(&HelpWindow),
                        static_cast<Window*>(&BuyWindow), static_cast<Window*>(&SellWindow),
                        static_cast<Window*>(&NumberWindow), &PartyWindow, &PossessionWindow,
                        static_cast<Window*>(&GoldWindow)})
    w->Hide();
}

void ShopScene::Setup() {
  GameContext& c = Context();
  SystemState& system = *c.System;
  c.Display->ScreenBoard.Clear();
  BlankWindow.Setup(0, 32, false, 128, 320);
  TalkWindow.Setup(0, 160, false, 80, 320);
  HelpWindow.Setup(0, 0, false, 32, 320);
  BuyWindow.Setup(0, 32, false, 128, 184);
  SellWindow.Columns = 2;
  SellWindow.Setup(0, 32, false, 128, 320);
  NumberWindow.SetupOnce();
  PartyWindow.Setup(184, 32, false, 48, 136);
  PossessionWindow.Setup(184, 80, false, 48, 136);
  GoldWindow.SetupAndRefresh(184, 128, false, 32, 136);
  TalkWindow.Setup(0, 160, false, 80, 320);
  const bool face = system.FaceActive();
  // A face on the left pushes the text from 8 to 80. A face on either side shortens the lines from
  // 50 to 38 bytes.
  TextLeft = face && !system.FaceRight ? 80 : 8;
  TextMaxBytes = face ? 38 : 50;
  IsSetUp = true;
  // A shop that only buys or only sells skips the commands and starts in its list; UpdateList then
  // leaves the shop on cancel instead of going back to them.
  if (ShopKind == skBuyOnly)
    EnterBuyList();
  else if (ShopKind == skSellOnly)
    EnterSellList();
  else
    EnterCommands(true);
  // The visit counts as nothing traded until EnterBought or EnterSold reports 0.
  SetResult(1);
  charSets_.SetLocator(c.Resources);
  // Requests the members' walking sprites once per visit; DrawPartyLineUp finds them by file name
  // each frame.
  for (int i = 0; i < c.Party->MemberCount(); ++i)
    if (const std::string file = c.Party->Member(i)->CharacterFile(); !file.empty()) charSets_.Request(file, false);
  FadeIn(kFadeStep);
}

// --- entering the states

void ShopScene::EnterCommands(bool firstGreeting) {
  const bool face = Context().System->FaceActive();
  ShopState = 0;
  HelpWindow.SetHelpText("");
  TalkWindow.Refresh();
  DrawTalk(8, Message(firstGreeting ? msFirstGreeting : msReturnGreeting));
  DrawTalk(24, "  " + Message(msBuy));
  DrawTalk(40, "  " + Message(msSell));
  DrawTalk(56, "  " + Message(msLeave));
  TalkWindow.TextX = TextLeft + 6;
  // With a face the cursor is 72 pixels narrower, the same 72 by which a left face shifts the
  // text.
  TalkWindow.CursorWidth = face ? 220 : 292;
  // The greeting takes the first line, so the command rows start one cursor height below it.
  TalkWindow.FirstRowY = TalkWindow.CursorHeight + 8;
  TalkWindow.ItemCount = 3;
  TalkWindow.SetCursorActive(true);
}

void ShopScene::EnterBuyList() {
  ShopState = 1;
  Prompt(msBuyPrompt);
  BuyWindow.Refresh();
  // Follows the refresh, so the help and counts describe the item now under the cursor.
  ShowPossession(BuyWindow.CurrentItem());
}

void ShopScene::EnterBuyQuantity() {
  const Party& party = *Context().Party;
  ShopState = 2;
  Prompt(msBuyQuantity);
  NumberWindow.Selling = false;
  NumberWindow.Item = BuyWindow.CurrentItem();
  NumberWindow.Quantity = 1;
  // UpdateList lets through only an item the party can afford and has room for, so this is at
  // least 1. With 250 gold, a price of 60 and 97 carried out of 99, four are affordable but two
  // fit, giving 2.
  NumberWindow.MaxQuantity = ShopBuyLimit(party.Gold, ShopItemRecord(Context(), NumberWindow.Item).Price,
                                          party.ItemCount(NumberWindow.Item));
  NumberWindow.Refresh();
}

void ShopScene::EnterBought() {
  Party& party = *Context().Party;
  const int32_t item = NumberWindow.Item;
  // TotalPrice reads the window's Item and Quantity, so the payment has to come before Item is
  // cleared below.
  party.LoseGold(NumberWindow.TotalPrice());
  party.GainItem(item, NumberWindow.Quantity);
  ShopState = 3;
  Prompt(msBought);
  GoldWindow.Refresh();
  ShowPossession(item);
  // Less gold and one more stack to check can grey other goods, so the whole list is redrawn.
  BuyWindow.Refresh();
  SetResult(0);
  // With Item at 0, Refresh wipes the window and draws nothing more, leaving it blank during the
  // pause.
  NumberWindow.Item = 0;
  NumberWindow.Refresh();
  WaitCounter = kWaitFrames;
}

void ShopScene::EnterSellList() {
  ShopState = 4;
  Prompt(msSellPrompt);
  SellWindow.Refresh();
  ShowPossession(SellWindow.CurrentItem());
}

void ShopScene::EnterSellQuantity() {
  ShopState = 5;
  Prompt(msSellQuantity);
  NumberWindow.Selling = true;
  NumberWindow.Item = SellWindow.CurrentItem();
  NumberWindow.Quantity = 1;
  // The whole stock may be sold; the chosen item comes from the inventory, so there is at least
  // one.
  NumberWindow.MaxQuantity = Context().Party->ItemCount(NumberWindow.Item);
  NumberWindow.Refresh();
  // NumberWindow.Item is cleared after the sale, but the line-up still needs the item during the
  // pause.
  SoldItem = NumberWindow.Item;
}

void ShopScene::EnterSold() {
  Party& party = *Context().Party;
  const int32_t item = NumberWindow.Item;
  party.GainGold(NumberWindow.TotalPrice());
  party.LoseItem(item, NumberWindow.Quantity);
  ShopState = 6;
  Prompt(msSold);
  GoldWindow.Refresh();
  SetResult(0);
  // Uses the local copy of the id, so the new count of the sold item shows, even when it has
  // dropped to 0.
  ShowPossession(item);
  // Refreshing pulls the cursor back if the last kind in the list was sold out.
  SellWindow.Refresh();
  NumberWindow.Item = 0;
  NumberWindow.Refresh();
  WaitCounter = kWaitFrames;
}

void ShopScene::Leave() {
  GameContext& c = Context();
  // The fade comes first, while the windows are still visible, because Reset hides them. The
  // cleared screen is presented so that no shop picture remains when the field takes over.
  FadeOut(kFadeStep);
  c.Display->ScreenBoard.Clear();
  c.Display->Present();
  Reset();
  c.System->CurrentScene = scField;
}

void ShopScene::ShowPossession(int32_t itemId) {
  const Party& party = *Context().Party;
  const Vocabulary& words = Context().Database->Vocabulary;
  // Id 0 stands for an empty list: no description, and both counts show 0 without a look-up.
  HelpWindow.SetHelpText(itemId > 0 ? ShopItemRecord(Context(), itemId).Description : "");
  PossessionWindow.Refresh();
  PossessionWindow.DrawText(8, 8, true, 1, words.Text(kCarriedLabel));
  PossessionWindow.DrawText(8, 24, true, 1, words.Text(kEquippedLabel));
  char count[16];
  std::snprintf(count, sizeof count, "%2d", itemId > 0 ? party.ItemCount(itemId) : 0);
  PossessionWindow.DrawText(116, 8, true, 0, count);
  std::snprintf(count, sizeof count, "%2d", itemId > 0 ? party.EquippedCount(itemId) : 0);
  PossessionWindow.DrawText(116, 24, true, 0, count);
}

// --- each frame

void ShopScene::Update() {
  // Setup waits for the first frame of the visit, after Open has filled in the request.
  if (!IsSetUp) Setup();
  switch (ShopState) {
    case 0: UpdateCommands(); break;
    case 1: UpdateList(false); break;
    case 2: UpdateQuantity(false); break;
    case 3: UpdateWait(false); break;
    case 4: UpdateList(true); break;
    case 5: UpdateQuantity(true); break;
    case 6: UpdateWait(true); break;
    default: break;
  }
}

void ShopScene::UpdateCommands() {
  const MultiInput& input = *Context().Input;
  SystemState& system = *Context().System;
  TalkWindow.Update();
  if (input.IsPressed(liDecision)) {
    system.PlaySystemSound(sndDecision);
    if (TalkWindow.CursorIndex == 0)
      EnterBuyList();
    else if (TalkWindow.CursorIndex == 1)
      EnterSellList();
    else
      Leave();
  } else if (input.IsPressed(liCancel)) {
    system.PlaySystemSound(sndCancel);
    Leave();
  }
}

void ShopScene::UpdateList(bool selling) {
  const MultiInput& input = *Context().Input;
  SystemState& system = *Context().System;
  const Party& party = *Context().Party;
  auto current = [&] { return selling ? SellWindow.CurrentItem() : BuyWindow.CurrentItem(); };
  // The item is compared before and after the cursor moves, so help and counts are redrawn only
  // when it changes.
  const int32_t before = current();
  if (selling)
    SellWindow.Update();
  else
    BuyWindow.Update();
  const int32_t item = current();
  if (item != before) ShowPossession(item);
  if (input.IsPressed(liDecision)) {
    bool accepted = false;
    // An empty list yields 0 and gets the buzzer.
    if (item != 0) {
      const int32_t price = ShopItemRecord(Context(), item).Price;
      // Selling refuses items with a price of 0. Buying needs gold for one piece and room for one
      // more, which keeps the quantity limit at 1 or above.
      accepted = selling ? price != 0
                         : party.Gold >= price && party.ItemCount(item) < Party::kMaxItemCount;
    }
    if (!accepted) {
      system.PlaySystemSound(sndBuzzer);
    } else {
      system.PlaySystemSound(sndDecision);
      if (selling)
        EnterSellQuantity();
      else
        EnterBuyQuantity();
    }
  } else if (input.IsPressed(liCancel)) {
    system.PlaySystemSound(sndCancel);
    if (ShopKind == skBuyAndSell)
      EnterCommands(false);
    else
      Leave();
  }
}

void ShopScene::UpdateQuantity(bool selling) {
  const MultiInput& input = *Context().Input;
  SystemState& system = *Context().System;
  // Runs before the decision is read, so a quantity changed in this same frame is the one traded.
  NumberWindow.Update();
  if (input.IsPressed(liDecision)) {
    system.PlaySystemSound(sndDecision);
    if (selling)
      EnterSold();
    else
      EnterBought();
  } else if (input.IsPressed(liCancel)) {
    system.PlaySystemSound(sndCancel);
    if (selling)
      EnterSellList();
    else
      EnterBuyList();
  }
}

void ShopScene::UpdateWait(bool selling) {
  // Set to 30 on entry, the counter reaches 0 on the thirtieth call, and that call opens the list
  // again.
  if (WaitCounter > 0) --WaitCounter;
  if (WaitCounter > 0) return;
  if (selling)
    EnterSellList();
  else
    EnterBuyList();
}

// --- drawing

void ShopScene::Draw() {
  if (!IsSetUp) return;
  SystemState& system = *Context().System;
  ScreenBoard& board = Context().Display->ScreenBoard;
  HelpWindow.Draw(board);
  if (ShopState == 0) {
    BlankWindow.Draw(board);
    TalkWindow.Draw(board);
  } else {
    TalkWindow.Draw(board);
    if (ShopState == 1)
      BuyWindow.Draw(board);
    else if (ShopState == 4)
      SellWindow.Draw(board);
    else
      NumberWindow.Draw(board);
    // The selling list spans the full 320 pixels and would lie under these panels; the other
    // windows are 184 wide and leave the right 136 free.
    if (ShopState != 4) {
      PartyWindow.Draw(board);
      PossessionWindow.Draw(board);
      GoldWindow.Draw(board);
      // While selling, the line-up judges SoldItem, which outlasts the cleared number window;
      // while buying, the list's cursor still marks the item.
      DrawPartyLineUp(ShopState == 5 || ShopState == 6 ? SoldItem : BuyWindow.CurrentItem());
    }
  }
  // Drawn last so that the face lies on top of the talk window.
  if (system.FaceActive()) {
    Sheet& face = system.FaceSheet();
    board.Draw(system.FaceRight ? 256 : 16, 176, face.GetBounds(), face);
  }
}

void ShopScene::DrawPartyLineUp(int32_t itemId) {
  GameContext& c = Context();
  ScreenBoard& board = c.Display->ScreenBoard;
  const int32_t frames = c.System->FrameCount;
  const ItemRecord* item = itemId > 0 ? &ShopItemRecord(c, itemId) : nullptr;
  for (int i = 0; i < c.Party->MemberCount(); ++i) {
    Hero& hero = *c.Party->Member(i);
    // Each step lasts 12 frames and four steps make a cycle: frame 30 gives 30 / 12 = 2.
    int pattern = (frames / 12) % 4;
    bool animated = true;
    charSets_.Grey = false;
    // A hero who can't use the item stands still in grey and gets no indicator. A shield counts as
    // unusable for a hero with two weapons.
    if (item && (!hero.ItemUsable(*item) || (item->ItemType == ItemRecord::Shield && hero.TwoWeapons))) {
      charSets_.Grey = true;
      pattern = 1;
      animated = false;
    }
    // A hero without a walking sprite shows none.
    const int set = hero.CharacterFile().empty() ? -1 : charSets_.IndexOf(hero.CharacterFile());
    if (set >= 0) {
      charSets_.FadeLevel = hero.CharacterTransparent() ? 3 : 0;
      charSets_.DrawCharacter(board, 200 + 32 * i, 68, 0, pattern, 2, hero.CharacterIndex(), set);
    }
    // Items without an equipment slot get no indicator, which also keeps the trial in
    // EquipIndicatorFor within the hero's slots.
    if (animated && item && item->EquipmentSlot() >= 0)
      c.System->SystemGraphic().DrawIcon(board, 208 + 32 * i, 60, (frames / 8) % 4, EquipIndicatorFor(hero, *item));
  }
  // Grey belongs to the shared sprite drawer, so it is cleared after the last hero too.
  charSets_.Grey = false;
}

}  // namespace veskan
