/*
 * Writes the "message" key and its value into the open JSON object, taking the page from the
 * context's message window and converting its text to UTF-8.
 */
#include "app/MessageStateDump.h"

#include "app/StateDump.h"
#include "base/TextCodec.h"
#include "game/GameContext.h"
#include "ui/MessageWindow.h"

namespace veskan {

void AddMessageState(JsonWriter& json, const GameContext& context) {
  json.Key("message");
  // The cast also gives null when Messages is null or another kind of object, so both end as JSON
  // null.
  const auto* window = dynamic_cast<const MessageWindow*>(context.Messages);
  // A window that is closing has been answered: the page is over.
  if (!window || !window->IsVisible() || window->IsClosing()) {
    json.Null();
    return;
  }
  const TextCodec fallback;
  const TextCodec& codec = context.Codec ? *context.Codec : fallback;
  json.BeginObject();
  json.Key("text");
  json.String(codec.ToUtf8(window->PlainText()));
  json.Key("choices");
  json.BeginArray();
  for (const std::string& choice : window->ChoiceTexts()) json.String(codec.ToUtf8(choice));
  json.EndArray();
  json.Key("cursor");
  json.Int(window->CursorIndex);
  // The key appears only while the window has digits to enter.
  if (window->NumberDigits > 0) {
    json.Key("number");
    json.Int(window->NumberValue);
  }
  json.EndObject();
}

}  // namespace veskan
