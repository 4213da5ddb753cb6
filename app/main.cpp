#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/core/AppOptions.h"
#include "app/core/HeadlessHost.h"
#include "app/core/ScriptRunner.h"
#include "app/core/Stores.h"
#include "core/SaveCode.h"
#include "platform/SceneLoader.h"
#ifdef TS_HAVE_WINDOW
#include "app/desktop/Desktop.h"
#endif

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = ts::ParseCommandLine(args, error);
  if (!options) {
    std::cerr << "three-spells: " << error << "\n" << ts::UsageText();
    return 2;
  }
  if (options->help) {
    std::cout << ts::UsageText();
    return 0;
  }
  try {
    if (options->saveCode) {
      // Read even while a game holds the file: the code is of what it last saved.
      auto store = ts::OpenStore(*options);
      std::cout << ts::savecode::Encode(*store) << "\n";
      return 0;
    }
#ifdef TS_HAVE_WINDOW
    if (!options->headless) return ts::RunDesktop(*options);
#else
    if (!options->headless)
      std::cerr << "three-spells: this build has no window; running headless\n";
#endif
    if (options->script.empty()) {
      // Headless play: commands come from standard input as the player types them.
      options->trace = true;
      ts::HeadlessHost host(*options, std::cout);
      ts::ScriptRunner runner("<stdin>", host, std::cout, std::cerr);
      return runner.RunStream(std::cin);
    }
    ts::HeadlessHost host(*options, std::cout);
    ts::ScriptRunner runner(options->script, host, std::cout, std::cerr);
    const int code = runner.Run();
    if (code == 0 && options->ads)
      std::cout << "adverts: " << host.InterstitialsShown() << " interstitials shown and closed, "
                << host.BannersShown() << " banners shown\n";
    return code;
  } catch (const ts::SceneLoadError& e) {
    std::cerr << "three-spells: cannot load the scene: " << e.what() << "\n";
    return 3;
  } catch (const std::exception& e) {
    std::cerr << "three-spells: " << e.what() << "\n";
    return 3;
  }
}
