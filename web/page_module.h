// What the browser page asks of the C++ code: plain C functions over byte
// buffers in the WebAssembly module's memory, and nothing else crosses. The
// page copies a file's bytes into a buffer it takes with rox_alloc, calls a
// function with the buffer's address and size, and reads the answer from
// the output buffer (rox_output_data, rox_output_size), which holds it until
// the next call; a function's return value is a small result code. Sizes and
// addresses are the module's 32-bit ones.
//
// The converter is the command line's (platform/code_page_932.h) over the
// generated tables; the configuration file is read, outlined and compiled by
// the command line's own code. Finding the block in an executable stands in
// for the core's own until the page takes that over.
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

// The form's layout (web/form_layout.h) as JSON text in the output.
ROX_PAGE_EXPORT int rox_form_layout();

// A configuration file's lines as the text pane shows them, and the lines
// of its keys and sections (web/config_view.h), as JSON text in the output.
ROX_PAGE_EXPORT int rox_config_lines(const uint8_t* bytes, size_t size);
ROX_PAGE_EXPORT int rox_config_outline(const uint8_t* bytes, size_t size);

// UTF-8 text as Shift-JIS in the output, each character without a code left
// out: returns how many were, and rox_stop_offset says where the first was.
ROX_PAGE_EXPORT int rox_encode_text(const uint8_t* text, size_t size);

// Compiles a configuration file's bytes (web/page_compile.h): the findings
// as JSON text in the output; the block is kept for the next call that
// needs it.
ROX_PAGE_EXPORT int rox_compile(const uint8_t* bytes, size_t size);

// The offset of the first configuration block's label in an executable's
// bytes, or -1 when there is none.
ROX_PAGE_EXPORT int32_t rox_find_block(const uint8_t* bytes, size_t size);

}  // extern "C"

#endif  // WEB_PAGE_MODULE_H_
