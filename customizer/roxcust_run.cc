// The run sequence: parse, choose the mode and prepare the block, read the
// executable, apply the direct line, write the block.
#include "customizer/roxcust_run.h"

#include <charconv>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "customizer/command_line.h"
#include "customizer/config/compile.h"
#include "customizer/config/config_block.h"
#include "customizer/config/first_group_keys.h"
#include "customizer/explain/config_checker.h"
#include "customizer/explain/config_printer.h"
#include "customizer/explain/config_printer_utf8.h"
#include "customizer/messages.h"
#include "customizer/patch/executable_reader.h"
#include "customizer/patch/executable_writer.h"
#include "customizer/run_options.h"
#include "customizer/source/config_file_reader.h"
#include "platform/code_page_932.h"
#include "platform/dos_time.h"
#include "platform/file.h"
#include "platform/file_identity.h"
#include "platform/path_search.h"
#include "platform/replacement_file.h"
#include "platform/signal_hold.h"
#include "platform/version.h"

namespace customizer {
namespace {

// Data that could not be written to standard output: a reader that has gone
// ends the run quietly, as it ends cat; any other failure is said on `err`.
RunStatus data_not_written(int error, platform::MessageEncoding encoding, std::FILE* err) {
  platform::end_if_reader_gone(error);
  print_message(err, encoding, Message::kStandardOutputFailed, {error});
  return RunStatus::kDataWriteFailed;
}

// --show -o: the shown file written to `name` whole or not at all; a run
// that fails leaves whatever was there as it was.
RunStatus write_shown_file(const std::string& name, const std::string& file,
                           platform::MessageEncoding encoding, std::FILE* err) {
  platform::Replacement replacement;
  int error = platform::begin_replacement(name.c_str(), &replacement);
  if (error == 0) {
    size_t written = 0;
    error = platform::write_all(replacement.file, file.data(), file.size(), &written);
    if (error == 0) {
      error = platform::commit_replacement(&replacement);
    } else {
      platform::abandon_replacement(&replacement);
      platform::end_if_reader_gone(error);  // a FIFO whose reader has gone
    }
  }
  if (error != 0 && replacement.contents_kept) {
    print_message(err, encoding, Message::kShowFileKeptAside,
                  {name, error, replacement.failed_file});
  } else if (error != 0 && !replacement.failed_file.empty()) {
    print_message(err, encoding, Message::kShowWorkFileNotCreated,
                  {name, replacement.failed_file, error});
  } else if (error != 0) {
    print_message(err, encoding, Message::kShowFileFailed, {name, error});
  }
  if (error != 0) return RunStatus::kDataWriteFailed;
  return RunStatus::kConfigShown;
}

// Whether `name` leads to the open executable, by whatever name or link.
bool names_the_executable(const std::string& name, const platform::File& exe) {
  platform::FileIdentity exe_identity;
  platform::FileIdentity identity;
  return platform::identity_of_file(exe, &exe_identity) == 0 &&
         platform::identity_of_path(name.c_str(), &identity) == 0 && identity == exe_identity;
}

// --show: the executable's block, read without writing, printed as the
// configuration file that recreates it, its bytes as they are (--utf8: in
// UTF-8), on standard output or into the -o file. Standard output holds that
// file alone; every message goes to `err`.
RunStatus show_configuration(const RunOptions& options, platform::MessageEncoding encoding,
                             platform::CodePage932& converter, std::FILE* out, std::FILE* err) {
  OpenExecutable exe;
  const PatchReporter report = {.out = err, .err = err, .encoding = encoding};
  if (const PatchResult read =
          read_executable(options.exe_name, ExecutableAccess::kReadOnly, report, &exe);
      !read.ok()) {
    report.print_failure(read);
    return RunStatus::kPatchFailed;
  }
  const bool over_itself =
      !options.out_name.empty() && names_the_executable(options.out_name, exe.file);
  exe.file.close();  // only read: nothing of it to make durable
  if (over_itself) {
    print_message(err, encoding, Message::kSameFile, {options.out_name, options.exe_name});
    return RunStatus::kSameFileRefused;
  }
  const std::string file = options.show_utf8
                               ? print_config_utf8(exe.block, exe.path, converter.converter())
                               : print_config(exe.block, exe.path);
  if (!options.out_name.empty()) return write_shown_file(options.out_name, file, encoding, err);
  platform::write_bytes_unchanged(out);
  if (const int error = platform::write_data(out, file)) {
    return data_not_written(error, encoding, err);
  }
  return RunStatus::kConfigShown;
}

// The configuration file as the readable form of the messages names it.
std::string readable_config_name(const std::string& name, const ConfigReadResult& result) {
  return result.config_path.empty() ? name : platform::name_as_located(name, result.config_path);
}

// The reader prints nothing; its failures are told here, by the name given
// (in the readable form, as located).
void report_config_failure(const ConfigReadResult& result, const std::string& given,
                           platform::MessageEncoding encoding, std::FILE* out) {
  const std::string readable = readable_config_name(given, result);
  const MessageArg name = MessageArg::file(given, readable);
  switch (result.status) {
    case ConfigReadStatus::kOk:
      break;
    case ConfigReadStatus::kNotFound:
      print_message(out, encoding, Message::kFileNotFound, {name});
      break;
    case ConfigReadStatus::kAmbiguous:
      print_message(out, encoding, Message::kAmbiguousName,
                    {result.config_path, result.another_path});
      break;
    case ConfigReadStatus::kOpenFailed:  // there, but a folder or not to be read
      print_message(out, encoding, Message::kOpenFailed, {name, result.error_number});
      break;
    case ConfigReadStatus::kNotRegular:
      print_message(out, encoding, Message::kNotRegularFile, {name});
      break;
    case ConfigReadStatus::kStatusFailed:
      print_message(out, encoding, Message::kStampReadFailed, {name, result.error_number});
      break;
    case ConfigReadStatus::kReadFailed:
      print_message(out, encoding, Message::kConfigReadFailed, {name, result.error_number});
      break;
    case ConfigReadStatus::kCloseFailed:
      print_message(out, encoding, Message::kCloseFailed, {name, result.error_number});
      break;
    case ConfigReadStatus::kUnconvertible: {
      // The character itself only where the message is UTF-8 too.
      const std::string code_point = result.unconvertible.code_point();
      print_message(out, encoding, Message::kUnconvertibleRefused,
                    {name, static_cast<int>(result.unconvertible.line),
                     MessageArg::utf8_text({}, result.unconvertible.utf8()), code_point});
      break;
    }
  }
}

// True, after saying so, when the executable and the configuration file are
// one file (by identity, whatever names lead to it): its own bytes would be
// read as the configuration and patched into it.
bool same_file_refused(const RunOptions& options, platform::MessageEncoding encoding,
                       std::FILE* out) {
  std::string exe_path;
  std::string cfg_path;
  std::string another;
  platform::FileIdentity exe_identity;
  platform::FileIdentity cfg_identity;
  if (platform::locate_file(options.exe_name, &exe_path, &another) != platform::Located::kFound ||
      platform::locate_file(options.cfg_name, &cfg_path, &another) != platform::Located::kFound ||
      platform::identity_of_path(exe_path.c_str(), &exe_identity) != 0 ||
      platform::identity_of_path(cfg_path.c_str(), &cfg_identity) != 0 ||
      exe_identity != cfg_identity) {
    return false;
  }
  print_message(out, encoding, Message::kSameFile, {options.cfg_name, options.exe_name});
  return true;
}

// --check: each finding on `out` as it is found, the file named as located;
// a file that cannot be read fails as in file mode, its message on `err`.
RunStatus check_config(const std::string& name, platform::MessageEncoding encoding,
                       platform::CodePage932& converter, std::FILE* out, std::FILE* err) {
  const CheckResult checked = check_config_file(name, encoding, out, &converter);
  if (checked.read.status != ConfigReadStatus::kOk) {
    report_config_failure(checked.read, name, encoding, err);
    return RunStatus::kConfigFileFailed;
  }
  if (checked.write_error != 0) return data_not_written(checked.write_error, encoding, err);
  return checked.findings == 0 ? RunStatus::kCheckedClean : RunStatus::kCheckedFindings;
}

// After a patch, on `err` and leaving standard output as it was: each
// finding of the direct line after the line itself, or the number of the
// configuration file's findings and how to list them.
void tell_what_did_not_take(const RunOptions& options, const std::vector<Finding>& line_findings,
                            uint64_t file_findings, platform::MessageEncoding encoding,
                            std::FILE* err) {
  if (options.has_direct_line) {
    const std::string_view line(options.direct_line, std::strlen(options.direct_line) - 1);
    const std::string line_shown = platform::file_name_for_message(line, encoding);
    for (const Finding& finding : line_findings) {
      const std::string told = line_shown + ": " + finding_message(encoding, finding);
      std::fwrite(told.data(), 1, told.size(), err);
    }
    std::fflush(err);
    return;
  }
  if (file_findings == 0) return;
  char digits[24];
  const std::to_chars_result count = std::to_chars(digits, digits + sizeof digits, file_findings);
  const std::string_view number(digits, count.ptr);
  if (options.cfg_name == RunOptions{}.cfg_name) {
    print_message(err, encoding, Message::kPatchFindings, {options.cfg_name, number});
  } else {
    print_message(err, encoding, Message::kPatchFindingsNamed,
                  {options.cfg_name, number, options.cfg_name});
  }
}

// Writes `block` into the executable and tells a failure; a request to end
// the run waits until it is told, as it waits over the patch itself.
bool patch_executable(const ConfigBlock& block, const PatchEnding& ending,
                      const PatchReporter& report, OpenExecutable* exe) {
  const bool held = platform::hold_termination_signals() == 0;
  const PatchResult written = write_executable(block, ending, report, exe);
  if (!written.ok()) report.print_failure(written);
  if (held) platform::release_termination_signals();
  return written.ok();
}

}  // namespace

RunStatus run_roxcust(int argc, const char* const* argv, platform::MessageEncoding encoding,
                      std::FILE* out, std::FILE* err) {
  // UTF-8 files and lines are converted by the one converter of the run;
  // a typed line only when the terminal is UTF-8.
  platform::CodePage932 converter;
  RunOptions options;
  std::string_view refused;
  const ParseOutcome parsed =
      parse_command_line(argc, argv, &options, &refused,
                         encoding == platform::MessageEncoding::kUtf8 ? &converter : nullptr);
  if (parsed != ParseOutcome::kRun) {
    // --show and --check keep standard output for their data.
    print_message(names_inspecting_command(argc, argv) ? err : out, encoding,
                  refusal_message(parsed), {refused});
    return RunStatus::kArgumentRefused;
  }
  // A patch goes on whatever happens to its messages; the other commands
  // only print, and end as cat does when their reader goes.
  if (options.command != Command::kPatch) platform::let_closed_pipes_end_the_process();
  switch (options.command) {
    case Command::kPatch:
      break;
    case Command::kUsage:
      if (const int error = print_usage(err, encoding)) {
        platform::end_if_reader_gone(error);
        return RunStatus::kDataWriteFailed;  // not to be said where it failed
      }
      return RunStatus::kUsageShown;
    case Command::kVersion:
      if (const int error = platform::write_data(
              out, format_message(encoding, Message::kVersion, {platform::kToolsVersion}))) {
        return data_not_written(error, encoding, err);
      }
      return RunStatus::kVersionShown;
    case Command::kCheck:
      return check_config(options.cfg_name, encoding, converter, out, err);
    case Command::kShow:
      return show_configuration(options, encoding, converter, out, err);
  }

  // The one block of the run, as built in until a mode changes it, and what
  // the executable gets after it.
  ConfigBlock block = kBuiltinBlock;
  PatchEnding ending;
  ending.exe_name = options.exe_name;
  std::string config_path, cfg_readable_name;
  uint64_t file_findings = 0;  // what --check would say of the file, counted
  if (options.has_direct_line || !options.reset_requested) {
    if (same_file_refused(options, encoding, out)) return RunStatus::kSameFileRefused;
    // File mode reads every line of the file into the block; direct-line
    // mode only locates the file, for its date and time, and -r, -d and -t
    // play no part in it. Either way a file that cannot serve fails here,
    // before the executable is touched.
    const ConfigReadMode mode =
        options.has_direct_line ? ConfigReadMode::kLocateOnly : ConfigReadMode::kReadLines;
    const ConfigReadResult result = read_config_file(options.cfg_name, mode, block,
                                                     finding_counter(&file_findings), &converter);
    if (result.status != ConfigReadStatus::kOk) {
      report_config_failure(result, options.cfg_name, encoding, out);
      return RunStatus::kConfigFileFailed;
    }
    config_path = result.config_path;
    // Direct-line mode names the file by where it was found.
    ending.cfg_name = options.has_direct_line ? config_path : options.cfg_name;
    cfg_readable_name = readable_config_name(options.cfg_name, result);
    ending.cfg_readable_name = cfg_readable_name;
    ending.stamp = result.stamp;
  } else {
    // Reset mode: the built-in block and the date and time of -d and -t.
    if (options.stamp_date == 0 || options.stamp_time == 0) {
      print_message(out, encoding, Message::kStampNotGiven);
      return RunStatus::kStampNotGiven;
    }
    ending.stamp = {options.stamp_date, options.stamp_time};
    if (!platform::is_valid_dos_stamp(ending.stamp)) {
      print_message(out, encoding, Message::kStampInvalid);
      return RunStatus::kStampInvalid;
    }
    ending.reset = true;
  }

  OpenExecutable exe;
  const PatchReporter report = {.out = out, .err = err, .encoding = encoding};
  if (const PatchResult read =
          read_executable(options.exe_name, ExecutableAccess::kUpdate, report, &exe);
      !read.ok()) {
    report.print_failure(read);
    return RunStatus::kPatchFailed;
  }
  std::vector<Finding> line_findings;
  if (options.has_direct_line) {
    // The executable's own block, changed by the one line.
    block = exe.block;
    compile(ConfigSource::of_line(options.direct_line), block, finding_collector(&line_findings));
  }
  if (!patch_executable(block, ending, report, &exe)) return RunStatus::kPatchFailed;
  tell_what_did_not_take(options, line_findings, file_findings, encoding, err);
  return RunStatus::kPatched;
}

}  // namespace customizer
