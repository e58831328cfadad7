// The run sequence: parse, choose the mode and prepare the block, read the
// executable, apply the direct line, write the block or, in a dry run, say
// what writing it would change.
#include "customizer/roxcust_run.h"

#include <cerrno>
#include <charconv>
#include <string>
#include <string_view>
#include <vector>

#include "customizer/command_line.h"
#include "customizer/config/compile.h"
#include "customizer/config/config_block.h"
#include "customizer/config/first_group_keys.h"
#include "customizer/config/setting_keys.h"
#include "customizer/explain/config_checker.h"
#include "customizer/explain/config_diff.h"
#include "customizer/explain/config_printer.h"
#include "customizer/explain/config_printer_utf8.h"
#include "customizer/explain/key_reference.h"
#include "customizer/failure.h"
#include "customizer/failure_message.h"
#include "customizer/messages.h"
#include "customizer/patch/executable_reader.h"
#include "customizer/patch/executable_writer.h"
#include "customizer/run_options.h"
#include "customizer/source/config_file_reader.h"
#include "diskimage/named_file.h"
#include "platform/code_page_932.h"
#include "platform/dos_time.h"
#include "platform/dos_time_text.h"
#include "platform/file.h"
#include "platform/file_identity.h"
#include "platform/path_search.h"
#include "platform/replacement_file.h"
#include "platform/signal_hold.h"
#include "platform/version.h"

namespace customizer {
namespace {

// `name` located once, on the host or inside a disk image: a path typed in
// UTF-8 where the messages are UTF-8 is converted to Shift-JIS.
diskimage::NamedFile locate(std::string_view name, platform::MessageEncoding encoding,
                            platform::CodePage932& converter) {
  return diskimage::locate_named_file(
      name, encoding == platform::MessageEncoding::kUtf8 ? &converter : nullptr);
}

// Where a file was found, as the direct line's messages name it: its path,
// or IMAGE::PATH inside an image.
std::string found_path(const diskimage::NamedFile& file) {
  return file.in_image ? file.shown : file.host.path;
}

// The run's end after `failure`, told on `stream`. Data that could not be
// written to standard output because its reader has gone ends the run
// quietly instead, as it ends cat.
RunStatus fail(const Failure& failure, RunStatus status, platform::MessageEncoding encoding,
               std::FILE* stream) {
  if (failure.what == Failed::kStandardOutput) platform::end_if_reader_gone(failure.error_number);
  tell_failure(stream, encoding, failure);
  return status;
}

// --show -o: the shown file written to `name` whole or not at all; a run
// that fails leaves whatever was there as it was. A regular file that is
// there already is replaced only when `replace` says so; a device or a FIFO
// is written directly.
Failure write_shown_file(const std::string& name, const std::string& file, bool replace) {
  platform::Replacement replacement;
  int error = platform::begin_replacement(
      name.c_str(), &replacement,
      replace ? platform::ExistingTarget::kReplace : platform::ExistingTarget::kKeep);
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
  if (error == 0) return {};
  if (error == EEXIST && !replace && replacement.failed_file.empty()) {
    return {.what = Failed::kShownFileExists, .file = {name}};
  }
  // A replacement that could not be renamed and was written over the file in
  // place names the file its contents wait in, and so does one whose new
  // file could not be made.
  if (replacement.contents_kept) {
    return {.what = Failed::kShownFileKeptAside,
            .error_number = error,
            .file = {name},
            .other = {replacement.failed_file}};
  }
  if (!replacement.failed_file.empty()) {
    return {.what = Failed::kShownWorkFile,
            .error_number = error,
            .file = {name},
            .other = {replacement.failed_file}};
  }
  return {.what = Failed::kShownFile, .error_number = error, .file = {name}};
}

// A command's data on standard output, as its bytes, flushed.
Failure write_standard_output(std::string_view data, std::FILE* out) {
  platform::write_bytes_unchanged(out);
  if (const int error = platform::write_data(out, data)) {
    return {.what = Failed::kStandardOutput, .error_number = error};
  }
  return {};
}

// --show: the executable's block, read without writing, printed as the
// configuration file that recreates it, its bytes as they are (--utf8: in
// UTF-8), on standard output or into the -o file. Standard output holds that
// file alone; every message goes to `err`.
RunStatus show_configuration(const RunOptions& options, platform::MessageEncoding encoding,
                             platform::CodePage932& converter, std::FILE* out, std::FILE* err) {
  OpenExecutable exe;
  const PatchReporter report = {.out = err, .err = err, .encoding = encoding};
  if (const Failure read = read_executable(locate(options.exe_name, encoding, converter),
                                           ExecutableAccess::kReadOnly, report, &exe);
      !read.ok()) {
    return fail(read, RunStatus::kPatchFailed, encoding, err);
  }
  // The file shown is never written over the executable, nor over the image
  // that holds it.
  const bool over_itself =
      !options.out_name.empty() && platform::is_same_file(exe.file, options.out_name.c_str());
  exe.file.close();  // only read: nothing of it to make durable
  if (over_itself) {
    return fail(
        {.what = Failed::kSameFile, .file = {options.out_name}, .other = {options.exe_name}},
        RunStatus::kSameFileRefused, encoding, err);
  }
  // The first comment line names the executable and its time stamp.
  const std::string source = exe.path + ", dated " + stamp_text(current_stamp(exe));
  const std::string file = options.show_utf8
                               ? print_config_utf8(exe.block, source, converter.converter())
                               : print_config(exe.block, source);
  const Failure written = options.out_name.empty()
                              ? write_standard_output(file, out)
                              : write_shown_file(options.out_name, file, options.replace_output);
  if (written.what == Failed::kShownFileExists) {
    return fail(written, RunStatus::kShownFileKept, encoding, err);
  }
  if (!written.ok()) return fail(written, RunStatus::kDataWriteFailed, encoding, err);
  return RunStatus::kConfigShown;
}

// --check: each finding on `out` as it is found, the file named as located;
// a file that cannot be read fails as in file mode, its message on `err`.
RunStatus check_config(const std::string& name, platform::MessageEncoding encoding,
                       platform::CodePage932& converter, std::FILE* out, std::FILE* err) {
  const CheckResult checked =
      check_config_file(locate(name, encoding, converter), encoding, out, &converter);
  if (!checked.failure.ok()) {
    const bool unwritten = checked.failure.what == Failed::kStandardOutput;
    return fail(checked.failure,
                unwritten ? RunStatus::kDataWriteFailed : RunStatus::kConfigFileFailed, encoding,
                err);
  }
  return checked.findings == 0 ? RunStatus::kCheckedClean : RunStatus::kCheckedFindings;
}

// After a patch, on `err` and leaving standard output as it was: each
// finding of the direct line after the line itself, or the number of the
// configuration file's findings and how to list them.
void tell_what_did_not_take(const RunOptions& options, const std::vector<Finding>& line_findings,
                            uint64_t file_findings, platform::MessageEncoding encoding,
                            std::FILE* err) {
  if (options.has_direct_line) {
    const std::string line_shown = platform::file_name_for_message(options.direct_line, encoding);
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

// After a patch, on `err`: what it did that the user may not have meant. A
// configuration file whose time DOS cannot hold gave the executable the
// nearest time DOS can; a direct line that starts a list section emptied
// the list, as no entry lines follow it.
void tell_what_else_changed(const RunOptions& options, bool stamp_outside,
                            const PatchEnding& ending, const OpenExecutable& exe,
                            platform::MessageEncoding encoding, std::FILE* err) {
  if (stamp_outside) {
    print_message(err, encoding, Message::kStampOutsideDos,
                  {MessageArg::file(ending.cfg_name, ending.cfg_readable_name),
                   executable_arg(exe, ending.exe_name), platform::dos_stamp_text(ending.stamp)});
  }
  if (!options.has_direct_line) return;
  if (const KeyRow* row = find_setting_key(options.direct_line); row && row->list.has_value()) {
    print_message(err, encoding, Message::kDirectLineEmptiedList, {row->key});
  }
}

// Writes `block` into the executable and tells a failure. Requests to end
// the run are held here, and only here: from before the first change until
// the patch is told (its success lines or its failure), so that a patch is
// all or nothing and said.
bool patch_executable(const ConfigBlock& block, const PatchEnding& ending,
                      const PatchReporter& report, OpenExecutable* exe) {
  const bool held = platform::hold_termination_signals() == 0;
  const Failure written = write_executable(block, ending, report, exe);
  if (!written.ok()) tell_failure(report.out, report.encoding, written);
  if (held) platform::release_termination_signals();
  return written.ok();
}

// --keys: the reference of every key and list section, or of the ones
// named, in the order named, its words in the user's message form. A name
// that picks nothing is refused with the nearest key, as --check hints it.
RunStatus show_keys(const RunOptions& options, platform::MessageEncoding encoding, std::FILE* out,
                    std::FILE* err) {
  const ReferenceForm form = {.english = false, .encoding = encoding};
  std::string text;
  if (options.key_names.empty()) {
    text = print_key_reference(form);
  } else {
    const std::vector<std::string_view> names(options.key_names.begin(), options.key_names.end());
    const KeySelection selection = select_keys(names);
    if (!selection.ok) {
      const std::string_view name = names[selection.unknown];
      if (selection.nearest.empty()) {
        print_message(err, encoding, Message::kKeyUnknownNoHint, {name});
      } else {
        print_message(err, encoding, Message::kKeyUnknown, {name, selection.nearest});
      }
      return RunStatus::kKeyUnknown;
    }
    text = print_key_reference(selection.keys, form);
  }
  if (const Failure written = write_standard_output(text, out); !written.ok()) {
    return fail(written, RunStatus::kDataWriteFailed, encoding, err);
  }
  return RunStatus::kKeysShown;
}

// A patch in any mode, or a stamp: the block and the time the executable is
// to get, worked out from the files, each located once, here; then the
// executable, read, and written. A dry run (--diff) checks all the same,
// opens the executable for reading only, and prints what would change
// instead, its messages on `err`.
RunStatus patch_or_try(const RunOptions& options, platform::MessageEncoding encoding,
                       platform::CodePage932& converter, std::FILE* out, std::FILE* err) {
  std::FILE* const says = options.dry_run ? err : out;
  const bool stamp_only = options.command == Command::kStamp;
  // The one block of the run, as built in until a mode changes it, and what
  // the executable gets after it.
  ConfigBlock block = kBuiltinBlock;
  PatchEnding ending;
  ending.exe_name = options.exe_name;
  const diskimage::NamedFile exe_file = locate(options.exe_name, encoding, converter);
  diskimage::NamedFile cfg_file;
  std::string cfg_found_at;    // where it was found, as the direct line's messages name it
  uint64_t file_findings = 0;  // what --check would say of the file, counted
  bool stamp_outside = false;  // the file's time is not one DOS holds
  const bool takes_file = stamp_only ? !options.typed_stamp.has_value()
                                     : options.has_direct_line || !options.reset_requested;
  if (takes_file) {
    cfg_file = locate(options.cfg_name, encoding, converter);
    // The executable's own bytes would be read as the configuration and
    // patched into it: one file, whatever names lead to it, is refused.
    if (diskimage::is_same_named_file(exe_file, cfg_file)) {
      return fail(
          {.what = Failed::kSameFile, .file = {options.cfg_name}, .other = {options.exe_name}},
          RunStatus::kSameFileRefused, encoding, says);
    }
    // File mode reads every line of the file into the block; direct-line
    // mode and a stamp only take the file's date and time, and -r, -d and
    // -t play no part in them. Either way a file that cannot serve fails
    // here, before the executable is touched.
    const ConfigReadMode mode = options.has_direct_line || stamp_only ? ConfigReadMode::kLocateOnly
                                                                      : ConfigReadMode::kReadLines;
    const ConfigReadResult result =
        read_config_file(cfg_file, mode, block, finding_counter(&file_findings), &converter);
    if (!result.failure.ok()) {
      return fail(result.failure, RunStatus::kConfigFileFailed, encoding, says);
    }
    // Direct-line mode names the file by where it was found.
    cfg_found_at = found_path(cfg_file);
    ending.cfg_name = options.has_direct_line ? cfg_found_at : options.cfg_name;
    ending.cfg_readable_name = cfg_file.in_image ? cfg_file.readable : cfg_file.host.readable;
    ending.cfg_readable_is_utf8 = cfg_file.in_image;
    ending.stamp = result.stamp;
    stamp_outside = result.stamp_outside;
    ending.said = stamp_only ? PatchSaid::kFileStamp : PatchSaid::kConfiguration;
  } else if (options.typed_stamp.has_value()) {
    // Reset mode or a stamp at the date and time typed, whatever it is.
    ending.stamp = *options.typed_stamp;
    ending.said = stamp_only ? PatchSaid::kTypedStamp : PatchSaid::kReset;
  } else {
    // Reset mode: the built-in block and the date and time of -d and -t.
    if (options.stamp_date == 0 || options.stamp_time == 0) {
      print_message(says, encoding, Message::kStampNotGiven);
      return RunStatus::kStampNotGiven;
    }
    ending.stamp = {options.stamp_date, options.stamp_time};
    if (!platform::is_valid_dos_stamp(ending.stamp)) {
      print_message(says, encoding, Message::kStampInvalid);
      return RunStatus::kStampInvalid;
    }
    ending.said = PatchSaid::kReset;
  }

  OpenExecutable exe;
  const PatchReporter report = {.out = says, .err = err, .encoding = encoding};
  const ExecutableAccess access =
      options.dry_run ? ExecutableAccess::kReadOnly : ExecutableAccess::kUpdate;
  if (const Failure read = read_executable(exe_file, access, report, &exe); !read.ok()) {
    return fail(read, RunStatus::kPatchFailed, encoding, says);
  }
  std::vector<Finding> line_findings;
  if (options.has_direct_line || stamp_only) {
    // The executable's own block, changed by the one line; a stamp writes
    // it back as it is, so that the journal covers the change of time.
    block = exe.block;
    if (options.has_direct_line) {
      const std::string line = options.direct_line + '\n';
      compile(ConfigSource::of_line(line), block, finding_collector(&line_findings));
    }
  }
  if (options.dry_run) {
    exe.file.close();  // only read: nothing of it to make durable
    if (const Failure fits = block_fits(exe, ending.exe_name); !fits.ok()) {
      return fail(fits, RunStatus::kPatchFailed, encoding, says);
    }
    const DryRunReport tried = dry_run_report(exe.block, block, current_stamp(exe), ending.stamp,
                                              {.english = false, .encoding = encoding});
    if (const Failure written = write_standard_output(tried.text, out); !written.ok()) {
      return fail(written, RunStatus::kDataWriteFailed, encoding, err);
    }
    tell_what_did_not_take(options, line_findings, file_findings, encoding, err);
    return tried.block_changes || tried.stamp_changes ? RunStatus::kDryRunChanges
                                                      : RunStatus::kDryRunSame;
  }
  if (!patch_executable(block, ending, report, &exe)) return RunStatus::kPatchFailed;
  tell_what_else_changed(options, stamp_outside, ending, exe, encoding, err);
  tell_what_did_not_take(options, line_findings, file_findings, encoding, err);
  return stamp_only ? RunStatus::kStamped : RunStatus::kPatched;
}

RunStatus run_command(int argc, const char* const* argv, platform::MessageEncoding encoding,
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
    // --show, --check, --keys and --diff keep standard output for their data.
    print_message(names_inspecting_command(argc, argv) ? err : out, encoding,
                  refusal_message(parsed), {refused});
    return RunStatus::kArgumentRefused;
  }
  // A patch or a stamp goes on whatever happens to its messages; the other
  // commands and a dry run only print, and end as cat does when their
  // reader goes.
  const bool writes = options.command == Command::kPatch || options.command == Command::kStamp;
  if (!writes || options.dry_run) platform::let_closed_pipes_end_the_process();
  switch (options.command) {
    case Command::kPatch:
    case Command::kStamp:
      return patch_or_try(options, encoding, converter, out, err);
    case Command::kUsage:
      if (const int error = print_usage(err, encoding)) {
        platform::end_if_reader_gone(error);
        return RunStatus::kDataWriteFailed;  // not to be said where it failed
      }
      return RunStatus::kUsageShown;
    case Command::kVersion:
      if (const int error = platform::write_data(
              out, format_message(encoding, Message::kVersion, {platform::kToolsVersion}))) {
        return fail({.what = Failed::kStandardOutput, .error_number = error},
                    RunStatus::kDataWriteFailed, encoding, err);
      }
      return RunStatus::kVersionShown;
    case Command::kCheck:
      return check_config(options.cfg_name, encoding, converter, out, err);
    case Command::kShow:
      return show_configuration(options, encoding, converter, out, err);
    case Command::kKeys:
      return show_keys(options, encoding, out, err);
  }
  return RunStatus::kArgumentRefused;
}

}  // namespace

RunStatus run_roxcust(int argc, const char* const* argv, platform::MessageEncoding encoding,
                      std::FILE* out, std::FILE* err) {
  const RunStatus status = run_command(argc, argv, encoding, out, err);
  // A dry run tells its trouble apart from its answers, whatever the trouble.
  const bool answered = status == RunStatus::kUsageShown || status == RunStatus::kVersionShown ||
                        status == RunStatus::kDryRunSame || status == RunStatus::kDryRunChanges;
  return answered || !names_dry_run(argc, argv) ? status : RunStatus::kDryRunFailed;
}

}  // namespace customizer
