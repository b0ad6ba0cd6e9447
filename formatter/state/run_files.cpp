#include "formatter/state/run_files.h"

#include <algorithm>

#include "common/files.h"
#include "common/report.h"

namespace zan {
namespace {

bool is_input(const FormatterRun& run, const FileIdentity& identity) {
  const auto& inputs = run.input_files;
  if (std::find(inputs.begin(), inputs.end(), identity) != inputs.end()) return true;
  const std::optional<FileIdentity> block = identity_of(run.block_stream);
  return block && *block == identity;
}

}  // namespace

void note_input_file(FormatterRun& run, std::FILE* stream, const char* keyword) {
  constexpr char written_input_fmt[] = "%s names the file that %s writes; it is not read\n";
  const std::optional<FileIdentity> identity = identity_of(stream);
  if (!identity) return;
  for (const RunOutputFile& output : run.output_files) {
    if (output.identity == *identity) {
      fail_report(written_input_fmt, keyword, output.keyword);
    }
  }
  run.input_files.push_back(*identity);
}

void refuse_own_input(const FormatterRun& run, const char* name, const char* keyword) {
  constexpr char own_input_fmt[] = "%s names an input of this run; it is not overwritten\n";
  const std::optional<FileIdentity> identity = identity_of(name);
  if (identity && is_input(run, *identity)) {
    fail_report(own_input_fmt, keyword);
  }
}

void note_output_file(FormatterRun& run, const char* name, std::FILE* stream, const char* keyword) {
  // The name, and the stream where it is not the same file (one written beside it and
  // renamed over it at the end).
  for (const std::optional<FileIdentity>& identity : {identity_of(name), identity_of(stream)}) {
    if (identity) run.output_files.push_back(RunOutputFile{*identity, keyword});
  }
}

}  // namespace zan
