#include "app/core/GameSession.h"

#include <filesystem>

#include "app/core/RegisterGame.h"

namespace ts {

std::string GameSession::DefaultScenePath() {
  return std::string(TS_CONTENT_DIR) + "/GameScene.json";
}

GameSession::GameSession(const AppOptions& options, Store& store, AudioOut& audio,
                         Adverts& adverts, Input& input,
                         Callback<void(const std::string&)> trace) {
  RegisterGameComponents(m_registry);
  m_language = options.lang.empty() ? LanguageFromLocale() : options.lang;
  std::string scenePath = options.scenePath.empty() ? DefaultScenePath() : options.scenePath;

  // The string tables sit beside the scene file, one per language.
  std::filesystem::path strings =
      std::filesystem::path(scenePath).parent_path() / "strings" / (m_language + ".json");
  StringTable table;
  if (std::filesystem::exists(strings)) table = LoadStringTable(strings.string());

  m_loader = std::make_unique<SceneLoader>(m_registry, std::move(table));
  m_loader->LoadFile(scenePath);
  Start(options, store, audio, adverts, input, std::move(trace));
}

GameSession::GameSession(const std::string& sceneText, const std::string& sceneFile,
                         StringTable strings, const AppOptions& options, Store& store,
                         AudioOut& audio, Adverts& adverts, Input& input,
                         Callback<void(const std::string&)> trace) {
  RegisterGameComponents(m_registry);
  // The caller, who chose the string table, names the language: there may be no
  // environment to read it from (the web page has none).
  m_language = options.lang.empty() ? "en" : options.lang;
  m_loader = std::make_unique<SceneLoader>(m_registry, std::move(strings));
  m_loader->LoadText(sceneText, sceneFile);
  Start(options, store, audio, adverts, input, std::move(trace));
}

void GameSession::Start(const AppOptions& options, Store& store, AudioOut& audio,
                        Adverts& adverts, Input& input,
                        Callback<void(const std::string&)> trace) {
  m_services.store = &store;
  m_services.audio = &audio;
  m_services.adverts = &adverts;
  m_services.input = &input;
  m_services.trace = std::move(trace);
  adverts.settings = options.adUnits;

  SceneLoader* loader = m_loader.get();
  m_engine = std::make_unique<Engine>(
      m_services, [loader](const std::string&, Services& s) { return loader->Build(s); },
      loader->sceneName());
}

}  // namespace ts
