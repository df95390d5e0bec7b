#pragma once
// What the interpreter asks of the message window and the message pool; the window's own code
// answers it.
#include <cstdint>

namespace veskan {

class ScriptMessagePort {
 public:
  virtual ~ScriptMessagePort() = default;
  virtual bool IsVisible() const = 0;
  // The closing animation runs.
  virtual bool IsClosing() const = 0;
  // The first frame of the closing animation.
  virtual bool AtFirstClosingStep() const = 0;
  // Closing, but still marked to stay open for a message that follows at once.
  virtual bool StaysOpen() const = 0;
  virtual void Close() = 0;
  // Gone at once, without the closing animation.
  virtual void Hide() = 0;
  virtual bool PoolHasLines() const = 0;
  // Starts a new page and moves lines of the pool into it (one line a page in battle); true
  // when the window got lines, else the window closes.
  virtual bool ShowPoolPage(bool battle) = 0;
  // The face chosen for messages is forgotten.
  virtual void ClearFaceSelection() = 0;
  // The inn's question: pending until the window closes, then its answer (0 stay) and price.
  virtual bool InnQuestionPending() const { return false; }
  virtual int32_t InnAnswer() const { return 1; }
  virtual int32_t InnPrice() const { return 0; }
  virtual void ClearInnQuestion() {}
};

}  // namespace veskan
