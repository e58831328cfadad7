// chartlst BASE OUTPUT MODE: converts the chart dump named by BASE into the
// listing OUTPUT. Silent; the exit status is 0 on success and 1 on failure.
#include "chartlist/chart_listing.h"

int main(int argc, char** argv) {
  const char* base = argc > 1 ? argv[1] : nullptr;
  const char* output = argc > 2 ? argv[2] : nullptr;
  const char* mode = argc > 3 ? argv[3] : nullptr;
  return chartlist::run_chart_listing(base, output, mode) == chartlist::ListingResult::kOk ? 0 : 1;
}
