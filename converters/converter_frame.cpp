#include "converters/converter_frame.h"

#include <cctype>
#include <cstring>

#include "common/files.h"
#include "common/report.h"
#include "converters/block_writer.h"

namespace zan {

namespace {

constexpr char banner_start[] = "\n\n";
constexpr char banner_credit_lines[] =
    "Part of the zantrel suite: block files for zantrel and zanlabel\n"
    "Alignment lines of any length are read whole; gaps keep their columns\n";
constexpr char banner_limits[] = "Max number/length of alignment - Defined by System\n";
constexpr char banner_malloc_note[] = "If you get a malloc error message - see manual\n\n";
constexpr char opening_fmt[] = "Opening: %s\n";
constexpr char block_prompt[] = "Enter Block filename: ";
constexpr char preamble_start[] = "\n";
constexpr char preamble_credit[] = "block file for zantrel and zanlabel\n\n";
constexpr char sequences_read_fmt[] = "All %d sequences read in\n";
constexpr char writing_message[] = "Writing .blc file\n";
constexpr char done_message[] = "All done\n";
constexpr char read_failure_msg[] = "Error reading input file";
constexpr char own_input_msg[] = "The block file named is the input file; it is not overwritten\n";

// Writes a prompt and reads the answer, a file name of any length.
std::string ask_file_name(const char* prompt) {
  std::fputs(prompt, out_stream);
  std::fflush(out_stream);
  std::string name;
  read_word(in_stream, name);
  std::fprintf(out_stream, opening_fmt, name.c_str());
  return name;
}

// The interactive form: banner, then both file names at prompts; either file failing to open
// ends the run.
void open_prompted_files(const ConverterProgram& program, ConverterSession& session) {
  std::fputs(banner_start, out_stream);
  std::fputs(program.banner_title, out_stream);
  std::fputs(banner_credit_lines, out_stream);
  std::fputs(banner_limits, out_stream);
  std::fputs(banner_malloc_note, out_stream);
  const std::string input_name = ask_file_name(program.input_prompt);
  session.input = open_or_report(input_name.c_str(), "r", 1);
  const std::string block_name = ask_file_name(block_prompt);
  // Opening the input for writing would empty it before a line is read.
  if (names_file_of(block_name.c_str(), session.input)) {
    std::fputs(own_input_msg, err_stream);
    fail_exit();
  }
  session.output = open_or_report(block_name.c_str(), "w", 1);
  session.progress = out_stream;
}

}  // namespace

void write_progress(const ConverterSession& session, const char* text) {
  if (session.progress != nullptr) std::fputs(text, session.progress);
}

bool append_residue(std::string& seq, char c, const char* extra) {
  const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  if (!letter && (c == '\0' || std::strchr(extra, c) == nullptr)) return false;
  seq.push_back(c);
  return true;
}

bool read_word(std::FILE* stream, std::string& word) {
  word.clear();
  int c = std::getc(stream);
  while (c != EOF && std::isspace(c)) c = std::getc(stream);
  while (c != EOF && !std::isspace(c)) {
    word.push_back(static_cast<char>(c));
    c = std::getc(stream);
  }
  return !word.empty();
}

int run_converter(const ConverterProgram& program, int argc, char** argv) {
  init_streams();
  ConverterSession session;
  if (argc > 1) {
    if (std::strcmp(argv[1], "-q") != 0) {
      std::fputs(program.usage_line, err_stream);
      fail_exit();
    }
    session.input = in_stream;
    session.output = out_stream;
    session.gaps_to_blanks = argc > 2 && std::strcmp(argv[2], "-n") == 0;
  } else {
    open_prompted_files(program, session);
  }

  std::fputs(preamble_start, session.output);
  std::fputs(program.conversion_line, session.output);
  std::fputs(program.credit_prefix, session.output);
  std::fputs(preamble_credit, session.output);

  write_progress(session, program.reading_message);
  program.read_input(session);
  // A read error is not the end of the alignment.
  if (std::ferror(session.input)) fail_with(read_failure_msg);
  for (BlocEntry& record : session.records) record.slen = static_cast<int>(record.seq.size());

  if (session.progress != nullptr) {
    std::fprintf(session.progress, sequences_read_fmt, static_cast<int>(session.records.size()));
  }
  write_progress(session, writing_message);
  if (session.gaps_to_blanks) blank_gaps(session.records, program.gap_chars);
  write_block_file(session.output, session.records, program.title_has_line_end);
  // Closing flushes: a block file that could not be written all is reported, not taken as done.
  close_or_report(session.output, 1);
  write_progress(session, done_message);
  return 0;
}

}  // namespace zan
