// What the browser page asks of the C++ code: plain C functions over byte
// buffers in the WebAssembly module's memory, and nothing else crosses. The
// page copies a file's bytes into a buffer it takes with rox_alloc, calls a
// function with the buffer's address and size, and reads the answer from
// the output buffer (rox_output_data, rox_output_size), which holds it until
// the next call; a function's return value is a small result code. Sizes and
// addresses are the module's 32-bit ones.
//
// The converter is the command line's (platform/code_page_932.h) over the
// generated tables; the configuration file is read by the command line's
// rule of encodings. Finding the block in an executable stands in for the
// core's own until the page takes that over.
#ifndef WEB_PAGE_MODULE_H_
#define WEB_PAGE_MODULE_H_

#include <cstddef>
#include <cstdint>

// Kept and exported by the linker, though nothing in C++ calls them.
#define ROX_PAGE_EXPORT __attribute__((used))

extern "C" {

// A buffer of `size` bytes for the page to fill, or null when the module's
// memory cannot grow that far; the page gives it back with rox_free.
ROX_PAGE_EXPORT uint8_t* rox_alloc(size_t size);
ROX_PAGE_EXPORT void rox_free(uint8_t* buffer);

// The last call's answer.
ROX_PAGE_EXPORT const uint8_t* rox_output_data();
ROX_PAGE_EXPORT size_t rox_output_size();

// Code page 932 both ways, as the command line converts: the output holds
// what converted before the conversion stopped; the result is a
// platform::ConversionResult, and rox_stop_offset says where in the input it
// stopped (the input's size on kOk).
ROX_PAGE_EXPORT int rox_shift_jis_to_utf8(const uint8_t* text, size_t size);
ROX_PAGE_EXPORT int rox_utf8_to_shift_jis(const uint8_t* text, size_t size);
ROX_PAGE_EXPORT size_t rox_stop_offset();

// What the page's text pane shows of a configuration file's bytes: the
// output is its text as UTF-8 (past a byte-order mark). Returns 1 when the
// file reads as UTF-8, 0 when it reads as Shift-JIS; there each byte that
// is no Shift-JIS text shows as U+FFFD.
ROX_PAGE_EXPORT int rox_config_text(const uint8_t* bytes, size_t size);

// The offset of the first configuration block's label in an executable's
// bytes, or -1 when there is none.
ROX_PAGE_EXPORT int32_t rox_find_block(const uint8_t* bytes, size_t size);

}  // extern "C"

#endif  // WEB_PAGE_MODULE_H_
