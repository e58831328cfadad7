// A termination request sent while held does not stop the work; it ends the
// process when the hold ends. Each case runs in a child process, which the
// request really ends; the child notes in a file how far it got.
#include "platform/signal_hold.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "testing/test_support.h"

namespace platform {
namespace {

struct Request {
  int signal_number;
  bool nested;  // held twice over, so that only the outer end lets it through
  std::string progress_path;
};

void note(const Request& request, const char* step) {
  if (std::FILE* file = std::fopen(request.progress_path.c_str(), "a")) {
    std::fputs(step, file);
    std::fclose(file);
  }
}

std::string raise_while_held(const void* context) {
  const Request& request = *static_cast<const Request*>(context);
  if (hold_termination_signals() != 0) return "no hold";
  if (request.nested && hold_termination_signals() != 0) return "no nested hold";
  std::raise(request.signal_number);
  note(request, "raised;");
  if (request.nested) {
    release_termination_signals();
    note(request, "inner end;");
  }
  release_termination_signals();
  note(request, "outer end;");
  return "not ended";
}

TEST(SignalHoldTest, RequestTakesEffectWhenTheHoldEnds) {
  static const struct {
    int signal_number;
    bool nested;
    const char* progress;
  } kCases[] = {
      {SIGINT, false, "raised;"},           {SIGTERM, false, "raised;"},
      {SIGTERM, true, "raised;inner end;"},
#ifdef SIGHUP
      {SIGHUP, false, "raised;"},
#endif
#ifdef SIGQUIT
      {SIGQUIT, false, "raised;"},
#endif
#ifdef SIGPIPE
      {SIGPIPE, false, "raised;"},          {SIGALRM, false, "raised;"},
      {SIGUSR1, false, "raised;"},          {SIGUSR2, false, "raised;"},
      {SIGVTALRM, false, "raised;"},        {SIGPROF, false, "raised;"},
      {SIGXCPU, false, "raised;"},          {SIGRTMAX, false, "raised;"},
#endif
  };
  const std::string progress_path =
      (std::filesystem::path(testing::TempDir()) / "rox_signal_hold_progress").string();
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << "signal " << c.signal_number << (c.nested ? " nested" : ""));
    std::remove(progress_path.c_str());
    const Request request{c.signal_number, c.nested, progress_path};
    std::string output;
    const int status = run_in_child(ChildLimits{}, raise_while_held, &request, &output);
    if (status == kChildCannotComply) GTEST_SKIP() << "this host makes no child processes here";
    // Ended by the signal (a wait status whose low bits name it) at the end
    // of the hold, and not before.
    EXPECT_EQ(c.signal_number, status & 0x7f);
    EXPECT_EQ("", output);
    std::stringstream progress;
    progress << std::ifstream(progress_path).rdbuf();
    EXPECT_EQ(c.progress, progress.str());
  }
  std::remove(progress_path.c_str());
}

TEST(SignalHoldTest, HoldWithoutRequestChangesNothing) {
  ASSERT_EQ(0, hold_termination_signals());
  ASSERT_EQ(0, hold_termination_signals());
  release_termination_signals();
  release_termination_signals();
  release_termination_signals();  // one end too many is harmless
  SUCCEED();
}

}  // namespace
}  // namespace platform
