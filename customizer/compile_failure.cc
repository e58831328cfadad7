// A compile's result as a failure, in the order a reader meets them.
#include "customizer/compile_failure.h"

namespace customizer {

Failure compile_failure(const CompileResult& compiled, const FailedFile& named) {
  Failure failure = {.file = named};
  if (compiled.read_error != 0) {
    failure.what = Failed::kConfigRead;
    failure.error_number = compiled.read_error;
  } else if (compiled.close_error != 0) {
    failure.what = Failed::kConfigClose;
    failure.error_number = compiled.close_error;
  } else if (compiled.not_utf8_line != 0) {
    failure.what = Failed::kNotUtf8;
    failure.line = compiled.not_utf8_line;
  } else if (compiled.unconvertible.line != 0) {
    failure.what = Failed::kUnconvertible;
    failure.line = compiled.unconvertible.line;
    failure.character = compiled.unconvertible.utf8();
  } else {
    return {};
  }
  return failure;
}

}  // namespace customizer
