#pragma once
// --dump-state: the game state as one JSON object, written at exit.
#include <cstdint>
#include <string>

namespace veskan {

struct GameContext;

class JsonWriter {
 public:
  void Key(const std::string& key);
  void Int(int64_t v);
  void Bool(bool v);
  void Null();
  void String(const std::string& utf8);
  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();
  const std::string& Text() const { return text_; }

 private:
  void Separate();
  std::string text_;
  bool needComma_ = false;
};

// `frame` is the player's frame counter (the last frame that ran). A run that ends with an
// error gives its message as `error`, which the dump holds under "error".
std::string DumpState(const GameContext& context, uint64_t frame, const std::string* error = nullptr);
void WriteStateFile(const GameContext& context, uint64_t frame, const std::string& path,
                    const std::string* error = nullptr);
// The dump of a run that ends with `error`, when `path` is set. Never raises: the error that
// ends the run is the one to report, and a dump that fails is one more line on stderr.
void WriteStateFileAtError(const GameContext& context, uint64_t frame, const std::string& path,
                           const std::string& error);

}  // namespace veskan
