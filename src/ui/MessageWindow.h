#pragma once
// The message window: pages of up to four lines typed character by character with the game's
// control codes, a face on either side, choices, number entry and the gold window; and the
// message pool, the lines (level-ups, battle reports) the window shows without an event.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "game/BattleEnv.h"
#include "map/FieldScene.h"
#include "script/Interpreter.h"
#include "script/ScriptMessagePort.h"
#include "window/GoldWindow.h"
#include "window/HelpWindow.h"
#include "window/Window.h"

namespace veskan {

class Interpreter;

class MessagePool {
 public:
  int PoolCount() const { return static_cast<int>(lines_.size()); }
  void PoolClear() { lines_.clear(); }
  void PoolAdd(std::string line) { lines_.push_back(std::move(line)); }
  // The first line, removed; empty when the pool is.
  std::string PoolTake();

 private:
  std::deque<std::string> lines_;
};

class MessageWindow : public Window, public ScriptMessagePort, public FieldMessageWindow {
 public:
  static constexpr int kMaxLines = kMaxPageLines;
  static constexpr int kMaxNumberDigits = 7;
  static constexpr int32_t kMaxNumber = 9999999;

  MessageWindow(GameContext& context, MessagePool& pool);

  // --- Pages
  void StartPage() override;
  void StartBattlePage();
  int LineCount() const override { return static_cast<int>(Lines.size()); }
  void AddLine(std::string_view text) override;
  void AddChoice(std::string_view text) override;
  void SetCancelChoice(int32_t choice) override { CancelChoice = choice; }
  void ShowGold();
  void SetResultTarget(Interpreter* scripter, const FrameHandle& frame) override;
  // The inn's two choices; the answer is read once the window has closed.
  void SetInnQuestion(int32_t price) override;
  void AnswerInn(int32_t answer) override { innAnswer_ = answer; }
  // Number entry of `digits` digits (clamped to 1..7) into variable `variable`.
  void SetNumberInput(int digits, int32_t variable) override;

  // --- What the dump and tests see
  // The page's text (lines before the choices) with the codes that draw nothing left out.
  std::string PlainText() const;
  std::vector<std::string> ChoiceTexts() const;
  bool ChoicesActive() const { return CursorActive && NumberDigits == 0 && choiceCount_ > 0; }
  bool NumberEntryActive() const { return numberEntry_; }
  bool TypingDone() const { return typingDone_; }
  veskan::GoldWindow& Gold() { return GoldWindow; }

  // --- Window slots, and the two ports (one override serves both where they meet)
  void Update() override;
  void Draw(ScreenBoard& board) override;
  void Hide() override;
  void Close() override;
  bool IsVisible() const override { return Window::IsVisible(); }
  bool IsReady() const override { return Window::IsReady(); }
  bool IsClosing() const override { return CloseStep > 0; }
  bool AtFirstClosingStep() const override { return CloseStep == 1; }
  bool StaysOpen() const override { return staysOpen_; }
  bool PoolHasLines() const override { return pool_.PoolCount() > 0; }
  bool ShowPoolPage(bool battle) override;
  void ClearFaceSelection() override;
  bool InnQuestionPending() const override { return innPending_; }
  int32_t InnAnswer() const override { return innAnswer_; }
  int32_t InnPrice() const override { return InnPriceValue; }
  void ClearInnQuestion() override { innPending_ = false; }
  void StartClosing() override { Close(); }
  int ClosingStep() const override { return CloseStep; }
  void ClearStaysOpen() override { staysOpen_ = false; }

  veskan::GoldWindow GoldWindow;
  std::vector<std::string> Lines;
  int32_t TypingLine = 0, TypingChar = 0, TypingX = 0;
  int32_t Position = 0;
  int32_t TextColor = 0;
  int32_t TextSpeed = 1;
  int32_t TypingDelay = 0;
  bool WaitingInText = false;
  bool CloseWithoutKey = false;
  int32_t CancelChoice = 0;
  int32_t NumberValue = 0;
  int32_t NumberDigits = 0;
  int32_t NumberVariable = 0;
  bool InnQuestion = false;
  int32_t InnPriceValue = 0;

 private:
  // Keeps and restores the whole window, typing and choices included, for a quick save.
  friend class MessageWindowState;
  void ResetPage();
  bool FaceOnLeft() const;
  bool FaceActive() const;
  bool InstantByKeys() const;
  // Types until the frame ends; true when typing goes on next frame.
  bool Type();
  void FinishTyping();
  void StartNumberEntry();
  void UpdateChoices();
  void UpdateNumberEntry();
  void RedrawDigits();
  void StoreResult(int value);
  std::string ExpandVariables(std::string_view text) const;
  std::string ExpandNames(std::string_view text) const;
  bool IsLeadByte(unsigned char c) const;

  MessagePool& pool_;
  bool staysOpen_ = false;
  bool typingDone_ = false;
  bool instant_ = false;
  bool numberEntry_ = false;
  int choiceStart_ = -1;
  int choiceCount_ = 0;
  std::vector<uint8_t> digits_;
  struct {
    Interpreter* Scripter = nullptr;
    FrameHandle Frame;
  } target_;
  bool innPending_ = false;
  int32_t innAnswer_ = 1;
};

// Level-up and learned-skill lines of the party go into the message pool; a group ends a page.
class MessagePoolHooks : public IPartyHooks {
 public:
  explicit MessagePoolHooks(MessagePool& pool) : pool_(pool) {}
  void PushMessage(const std::string& raw) override { pool_.PoolAdd(raw); }
  void EndMessageGroup() override { pool_.PoolAdd(""); }

 private:
  MessagePool& pool_;
};

}  // namespace veskan
