// The failure that a compile of a configuration file tells (a read or a
// close that failed, a file declared UTF-8 that is not, a character that
// Shift-JIS lacks in a line that reaches the block), in the one shape of
// customizer/failure.h. Host-free: the command line's reader and the
// browser page, which compiles bytes in memory, refuse a patch alike.
#ifndef CUSTOMIZER_COMPILE_FAILURE_H_
#define CUSTOMIZER_COMPILE_FAILURE_H_

#include "customizer/config/compile.h"
#include "customizer/failure.h"

namespace customizer {

// What `compiled` refuses a patch for, naming the file `named`; none
// (ok()) when it refuses nothing.
Failure compile_failure(const CompileResult& compiled, const FailedFile& named);

}  // namespace customizer

#endif  // CUSTOMIZER_COMPILE_FAILURE_H_
