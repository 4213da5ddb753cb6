// Any bytes as a play script against the real game: each line runs, or the runner names
// the line and why it stops (exit 1 or 2). A crash, a sanitizer report or a hang is a fault.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <string>

#include "app/core/HeadlessHost.h"
#include "app/core/ScriptRunner.h"
#include "platform/Engine.h"

namespace {

// The headless host with a budget of frames per input, so `wait 100000` ends the run
// (as a failed line) instead of playing for hours.
class BudgetHost : public ts::RunnerHost {
 public:
  explicit BudgetHost(const ts::AppOptions& options) : m_host(options, m_trace) {}
  ts::Engine& GameEngine() override { return m_host.GameEngine(); }
  void Frame(float dt) override {
    if (++m_frames > kBudget) throw std::runtime_error("out of frames");
    m_host.Frame(dt);
  }
  void Restart() override { m_host.Restart(); }
  void ScreenSize(int& width, int& height) override { m_host.ScreenSize(width, height); }
  ts::FakeAdverts* ScriptedAdverts() override { return m_host.ScriptedAdverts(); }
  // The title again, built from the scene already parsed (a restart would read the file).
  void NewInput() {
    m_frames = 0;
    ts::Engine& engine = m_host.GameEngine();
    engine.services().store->DeleteAll();
    // What an earlier input set up: the screen and the adverts.
    engine.services().screenWidth = 1080;
    engine.services().screenHeight = 1920;
    m_host.ScriptedAdverts()->loadsSucceed = false;
    m_host.ScriptedAdverts()->Unload();
    engine.LoadScene(engine.scene().name());
  }

 private:
  static constexpr long kBudget = 600;
  std::ostringstream m_trace;
  ts::HeadlessHost m_host;
  long m_frames = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static BudgetHost* host = [] {
    ts::AppOptions options;
    options.headless = true;
    options.store = "memory";
    options.lang = "en";
    return new BudgetHost(options);
  }();
  // Each input starts from the title with an empty store.
  host->NewInput();
  std::ostringstream out, err;
  // Includes are found beside the script; there are none in this folder.
  ts::ScriptRunner runner("/nonexistent/fuzz.txt", *host, out, err);
  runner.RunText(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
