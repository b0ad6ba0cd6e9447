#include "formatter/driver/command_reader.h"

#include <cstdio>

#include "common/line_reader.h"
#include "common/numbers.h"
#include "common/report.h"
#include "common/strings.h"

namespace zan {

namespace {

constexpr char zero_byte_fmt[] =
    "ZANTREL command file line %ld holds a zero byte: not a text file\n";

}  // namespace

bool read_command_line(FormatterRun& run, const char*& keyword) {
  keyword = nullptr;
  run.cursor.position = nullptr;
  if (!read_line_piece(run.command_stream, run.line, run.settings.max_input_len)) {
    // A stream that fails (a directory, a read error) is not a command file that ended.
    if (std::ferror(run.command_stream) != 0) fail_with("Cannot read ZANTREL command file");
    return false;
  }
  if (run.line_ended) ++run.line_number;
  run.line_ended = run.line.back() == '\n';
  // The line goes to the error stream exactly as read, comments and empty lines included,
  // before anything else is done with it.
  if (!run.silent) std::fwrite(run.line.data(), 1, run.line.size(), err_stream);
  // A zero byte would cut the line short unseen: the rest of it, or all of step 2 after it.
  if (run.line.find('\0') != std::string::npos) {
    std::fprintf(err_stream, zero_byte_fmt, run.line_number);
    fail_exit();
  }
  // A carriage return before the line end (a file written on Windows) is not part of a token.
  if (run.line.size() >= 2 && run.line.compare(run.line.size() - 2, 2, "\r\n") == 0) {
    run.line.erase(run.line.size() - 2, 1);
  }
  run.tokens = run.line;
  char* first = next_token(run.tokens.data(), command_delimiters, run.cursor);
  if (first != nullptr) keyword = upper_in_place(first);
  return true;
}

}  // namespace zan
