// What the browser page asks of the C++ code: plain C functions over byte
// buffers in the WebAssembly module's memory, and nothing else crosses. The
// page copies a file's bytes (and a name, UTF-8) into buffers it takes with
// rox_alloc, calls a function with their addresses and sizes, and reads the
// answer: text (JSON, mostly) in the output buffer (rox_output_data,
// rox_output_size) and bytes (a patched file) in the data buffer
// (rox_data_data, rox_data_size), both held until the next call; a
// function's return value is a small result code. Sizes and addresses are
// the module's 32-bit ones; offsets and sizes in a disk image, which may
// pass 4 GiB, cross as doubles (exact to 2^53).
//
// The converter is the command line's (platform/code_page_932.h) over the
// generated tables; the configuration is read, outlined and compiled by the
// core (customizer/config/), its findings and refusals told in the command
// line's words (customizer/messages.h), a disk image read by the disk-image
// layer (diskimage/).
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

// What a file's first line (UTF-8, no byte-order mark) declares, as the
// compiler reads a declaration: a customizer::DeclaredCoding, 0 for none.
ROX_PAGE_EXPORT int rox_declared_coding(const uint8_t* text, size_t size);

// UTF-8 text as Shift-JIS in the output, each character without a code left
// out: returns how many were, and rox_stop_offset says where the first was.
ROX_PAGE_EXPORT int rox_encode_text(const uint8_t* text, size_t size);

// Compiles a configuration file's bytes (web/page_compile.h): the findings
// as JSON text in the output; the block is kept for the patches below.
ROX_PAGE_EXPORT int rox_compile(const uint8_t* bytes, size_t size);

// What an executable's bytes are to a patch (web/page_executable.h): 0 with
// {"label": offset} in the output, or 1 with {"message": why not, the file
// named `name` in it, "labelled": whether it holds a block's label}.
ROX_PAGE_EXPORT int rox_check_executable(const uint8_t* bytes, size_t size, const uint8_t* name,
                                         size_t name_size);

// The patch of file mode: the executable's bytes with the block compiled
// last, in the data buffer, and {"label", "size"} in the output; or 1 with
// {"message"}, also when the configuration (named `config_name`) is
// declared UTF-8 and is not, or holds a character that Shift-JIS has no code
// for, as the command line refuses it.
ROX_PAGE_EXPORT int rox_patch_executable(const uint8_t* bytes, size_t size, const uint8_t* name,
                                         size_t name_size, const uint8_t* config_name,
                                         size_t config_name_size);

// The DOS date and time words of a moment (seconds since the epoch) in the
// browser's time zone, as the command line stamps a file's time: the date
// word in the high 16 bits, the time word in the low ones.
ROX_PAGE_EXPORT uint32_t rox_dos_stamp(double seconds);

// A disk image, read in pieces (web/page_image.h). rox_image_begin starts a
// new image of `size` bytes; rox_image_piece hands over the piece `index`.
// The steps below return a web::ImageStep: 0 with their answer in the
// output, 1 with {"message"} or {"page"}, or 2 when they need the piece
// rox_needed_piece names, after which the page adds it and calls again.
ROX_PAGE_EXPORT void rox_image_begin(double size);
ROX_PAGE_EXPORT void rox_image_piece(double index, const uint8_t* bytes, size_t size);
ROX_PAGE_EXPORT double rox_needed_piece();
ROX_PAGE_EXPORT int rox_image_list(const uint8_t* name, size_t name_size);
ROX_PAGE_EXPORT int rox_image_file(const uint8_t* name, size_t name_size, uint32_t partition,
                                   const uint8_t* path, size_t path_size);
// The patch in place with the block compiled last, stamped with the DOS
// words `stamp` (as rox_dos_stamp gives them): the writes' bytes in the
// data buffer.
ROX_PAGE_EXPORT int rox_image_patch(const uint8_t* name, size_t name_size, uint32_t partition,
                                    const uint8_t* path, size_t path_size,
                                    const uint8_t* executable, size_t executable_size,
                                    const uint8_t* config_name, size_t config_name_size,
                                    uint32_t stamp);

// The last call's bytes.
ROX_PAGE_EXPORT const uint8_t* rox_data_data();
ROX_PAGE_EXPORT size_t rox_data_size();

}  // extern "C"

#endif  // WEB_PAGE_MODULE_H_
