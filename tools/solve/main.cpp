// solve: plays every reachable state of the game through the real scene and prints what
// the search proved (tools/solve/README.md).

#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

#include "tools/solve/Solver.h"

namespace {

// Turns the command line into search limits and a choice of start, runs the searches and reduces
// their findings to one verdict. A search starts from a new game, from one chosen milestone, or
// from each milestone in turn with the reports merged into one. Whichever way is taken, a single
// report is printed and judged, and the exit code follows from it, so a script can rely on the
// code alone.
const char* kUsage =
    "usage: solve [--max-states N] [--max-seconds S] [--threads N] [--require-exhaustive]\n"
    "             [--milestones | --from N]\n"
    "  --milestones: one search from each of the walkthrough's milestones, each within the\n"
    "  limits, instead of one from a new game (the limits then apply to each search).\n"
    "  --from N: one search from the Nth milestone (1 is a new game).\n"
    "  Exit 0 when the ending is reached and no dead end, full inventory, fault, unreached\n"
    "  view or unreached hint situation was found; 1 otherwise; 2 for a bad command line.\n";

// True only when the whole text is one positive number: "12x" fails because stod stops after 2 of
// 3 characters, and text that is no number or is out of range throws and is caught. `out` may be
// overwritten even when the result is false.
bool Number(const std::string& text, double& out) {
  try {
    size_t used = 0;
    out = std::stod(text, &used);
    return used == text.size() && out > 0;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

int main(int argc, char** argv) {
  ts::solve::Limits limits;
  // hardware_concurrency may return 0 when the count is unknown, hence the lower bound of 1; 16
  // cores give 4 threads.
  limits.threads = static_cast<int>(std::min(4u, std::max(1u, std::thread::hardware_concurrency())));
  bool requireExhaustive = false, milestones = false;
  int from = -1;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    double value = 0;
    if (arg == "--require-exhaustive") {
      requireExhaustive = true;
    } else if (arg == "--milestones") {
      milestones = true;
    } else if (arg == "--from" && i + 1 < argc && Number(argv[i + 1], value)) {
      // Turned into an index, so "--from 3" gives 2; -1 keeps meaning that no milestone was
      // chosen.
      from = static_cast<int>(value) - 1;
      ++i;
    } else if ((arg == "--max-states" || arg == "--max-seconds" || arg == "--threads") &&
               i + 1 < argc && Number(argv[i + 1], value)) {
      ++i;
      if (arg == "--max-states") limits.maxStates = static_cast<long>(value);
      if (arg == "--max-seconds") limits.maxSeconds = value;
      if (arg == "--threads") limits.threads = static_cast<int>(value);
    } else {
      // An option whose value is missing or refused by Number also ends up here, and the message
      // then names the option, not the value.
      std::cerr << "solve: bad argument '" << arg << "'\n" << kUsage;
      return 2;
    }
  }
  std::cout << "searching (at most " << limits.maxStates << " states, " << limits.maxSeconds
            << " s, " << limits.threads << " threads)" << std::endl;
  ts::solve::Report r;
  // Tested first, so --from wins when --milestones is given too.
  if (from >= 0) {
    auto all = ts::solve::Milestones();
    if (from >= static_cast<int>(all.size())) {
      std::cerr << "solve: there are " << all.size() << " milestones\n";
      return 2;
    }
    std::cout << "from " << all[from].name << std::endl;
    r = ts::solve::Explore(limits, &std::cout, all[from].state);
  } else if (!milestones) {
    r = ts::solve::Explore(limits, &std::cout);
  } else {
    bool first = true;
    for (const auto& m : ts::solve::Milestones()) {
      ts::solve::Report one = ts::solve::Explore(limits, &std::cout, m.state);
      std::cout << "from " << m.name << ": " << one.states << " states"
                << (one.exhaustive ? " (exhaustive)" : "") << ", ending "
                << (one.endingReached ? "reached" : "not reached") << ", "
                << static_cast<int>(one.seconds) << " s" << std::endl;
      // The first report is taken over whole: merging it into a default Report, whose `exhaustive`
      // is false, would leave the total never exhaustive.
      if (first) r = std::move(one);
      else ts::solve::Merge(r, one);
      first = false;
    }
  }
  ts::solve::Print(r, std::cout);
  bool ok = r.endingReached && r.deadEnds.empty() && r.candleDeadEnds.empty() && r.handsFull.empty() && r.faults.empty() &&
            r.unreachedViews.empty() && r.unreachedSituations.empty();
  // Without the option, a search cut short by its limits can still pass if it found the ending and
  // no problems.
  if (requireExhaustive && !r.exhaustive) ok = false;
  std::cout << (ok ? "PASS" : "FAIL") << std::endl;
  return ok ? 0 : 1;
}
