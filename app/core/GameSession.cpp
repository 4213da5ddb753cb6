/*
 * Sets up a running game from a scene and its texts. Each constructor registers the components,
 * settles the language and loads the scene into the loader; Start then fills the services and
 * makes the engine, handing it a function that builds the scene through the loader. SwitchLanguage
 * later changes the texts in place, and the services carry a callback to it so the game can ask
 * for a switch itself.
 */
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
  const std::filesystem::path folder = std::filesystem::path(scenePath).parent_path() / "strings";
  // For content/GameScene.json in Japanese this is content/strings/ja.json. A missing file is no
  // error here: the loader starts with an empty table.
  std::filesystem::path strings = folder / (m_language + ".json");
  StringTable table;
  if (std::filesystem::exists(strings)) table = LoadStringTable(strings.string());
  // `folder` is captured by copy, as the function outlives this constructor. `out` is assigned
  // only when the load succeeds.
  m_strings = [folder](const std::string& language, StringTable& out, std::string& error) {
    try {
      out = LoadStringTable((folder / (language + ".json")).string());
      return true;
    } catch (const SceneLoadError& e) {
      error = e.what();
      return false;
    }
  };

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

bool GameSession::SwitchLanguage(const std::string& language, std::string& error) {
  // When the language is already in use, no text is redone and `onLanguage` is not told.
  if (language == m_language) return true;
  StringTable table;
  if (!m_strings) {
    error = "this host has no string table for '" + language + "'";
    return false;
  }
  if (!m_strings(language, table, error)) return false;
  // Behaviours that redo their texts read the new language.
  const std::string before = m_services.language;
  m_services.language = language;
  std::vector<std::string> missing = Retext(scene(), table);
  // On a missing text the services go back to the old language, which keeps them equal to
  // m_language; only the first missing text is named.
  if (!missing.empty()) {
    m_services.language = before;
    error = "the string table for '" + language + "' has no text '" + missing.front() + "'";
    return false;
  }
  // Moved only now, since Retext had to read the table first.
  m_loader->SetStrings(std::move(table));
  m_language = language;
  if (m_services.trace) m_services.trace("language " + language);
  if (onLanguage) onLanguage(language);
  return true;
}

void GameSession::Start(const AppOptions& options, Store& store, AudioOut& audio,
                        Adverts& adverts, Input& input,
                        Callback<void(const std::string&)> trace) {
  m_services.store = &store;
  m_services.audio = &audio;
  m_services.adverts = &adverts;
  m_services.input = &input;
  m_services.trace = std::move(trace);
  m_services.roomGrid = kRoomGrid;
  adverts.settings = options.adUnits;
  m_services.language = m_language;
  m_services.switchLanguage = [this](const std::string& language) {
    std::string error;
    // The callback returns nothing to the game, so a refused switch is reported here instead.
    if (!SwitchLanguage(language, error)) m_services.ReportOnce("language: " + error);
  };

  // The engine's builder keeps this bare pointer. m_loader is declared before m_engine and so is
  // destroyed after it.
  SceneLoader* loader = m_loader.get();
  m_engine = std::make_unique<Engine>(
      m_services, [loader](const std::string&, Services& s) { return loader->Build(s); },
      loader->sceneName());
}

}  // namespace ts
