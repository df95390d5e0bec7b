#pragma once
// What the interpreter, the message commands and the battle scene ask of the message window and
// the message pool; the window's own code answers it.
#include <cstdint>
#include <string_view>

namespace veskan {

class Interpreter;
class ScreenBoard;
struct FrameHandle;

class ScriptMessagePort {
 public:
  // Lines of one page, choices included.
  static constexpr int kMaxPageLines = 4;

  virtual ~ScriptMessagePort() = default;
  virtual bool IsVisible() const = 0;
  // Open and not opening or closing.
  virtual bool IsReady() const = 0;
  // The closing animation runs.
  virtual bool IsClosing() const = 0;
  // The first frame of the closing animation.
  virtual bool AtFirstClosingStep() const = 0;
  // Closing, but still marked to stay open for a message that follows at once.
  virtual bool StaysOpen() const = 0;
  virtual void Close() = 0;
  // Gone at once, without the closing animation.
  virtual void Hide() = 0;
  // One frame of typing, input and animation; the battle scene runs it in its own loop.
  virtual void Update() = 0;
  virtual void Draw(ScreenBoard& board) = 0;
  virtual bool PoolHasLines() const = 0;
  // Starts a new page and moves lines of the pool into it (one line a page in battle); true
  // when the window got lines, else the window closes.
  virtual bool ShowPoolPage(bool battle) = 0;
  // The face chosen for messages is forgotten.
  virtual void ClearFaceSelection() = 0;

  // --- A page as the message commands build it
  virtual void StartPage() = 0;
  virtual int LineCount() const = 0;
  virtual void AddLine(std::string_view text) = 0;
  virtual void AddChoice(std::string_view text) = 0;
  // What cancel answers: 0 cancel is refused, n > 0 the answer n - 1.
  virtual void SetCancelChoice(int32_t choice) = 0;
  // Number entry of `digits` digits into variable `variable`.
  virtual void SetNumberInput(int digits, int32_t variable) = 0;
  // The chosen index goes into the selector byte of the frame `frame` names in `scripter`; when
  // that frame is gone by then, the answer is dropped.
  virtual void SetResultTarget(Interpreter* scripter, const FrameHandle& frame) = 0;

  // The inn's question: pending until the window closes, then its answer (0 stay) and price.
  virtual void SetInnQuestion(int32_t price) = 0;
  // An inn that asks nothing (no price) is answered at once.
  virtual void AnswerInn(int32_t answer) = 0;
  virtual bool InnQuestionPending() const { return false; }
  virtual int32_t InnAnswer() const { return 1; }
  virtual int32_t InnPrice() const { return 0; }
  virtual void ClearInnQuestion() {}
};

}  // namespace veskan
