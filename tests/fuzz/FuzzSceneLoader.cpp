// Any bytes as a scene file: read by both JSON readers, checked, and built with its
// creation and start steps, or refused with a SceneLoadError. Anything else is a fault.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/core/GameSession.h"
#include "platform/Adverts.h"
#include "platform/Audio.h"
#include "platform/JsonDoc.h"
#include "platform/SceneLoader.h"
#include "platform/Store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  // The web build reads scenes with its own parser.
  ts::JsonDoc doc;
  std::string error;
  ts::ParseJson(text, doc, error);

  ts::MemoryStore store;
  ts::SilentAudio audio;
  ts::FakeAdverts adverts;
  ts::Input input;
  ts::AppOptions options;
  options.lang = "en";
  const ts::StringTable strings{{"title", "Three Spells"}, {"msg.a", "A"}};
  try {
    ts::GameSession session(text, "fuzz.json", strings, options, store, audio, adverts, input);
    session.engine().Frame(1.0f / 60);
  } catch (const ts::SceneLoadError&) {
  }
  return 0;
}
