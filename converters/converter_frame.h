// The frame the three converters share: command-line forms, prompts, messages, block-file output.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "alignment/bloc_entry.h"

namespace zan {

// One conversion: where it reads and writes, and the sequences read so far.
struct ConverterSession {
  std::FILE* input = nullptr;      // the alignment
  std::FILE* output = nullptr;     // the block file
  std::FILE* progress = nullptr;   // progress messages; null under "-q"
  bool gaps_to_blanks = false;     // "-n"
  std::vector<BlocEntry> records;  // from 0, in input order: id, title, residues from seq[0]
};

// What differs between msfconv, fastaconv and pirconv.
struct ConverterProgram {
  const char* usage_line;
  const char* banner_title;
  const char* input_prompt;
  const char* conversion_line;
  const char* credit_prefix;
  const char* reading_message;
  bool title_has_line_end;  // the title carries its own line end (header written ">%s %s")
  const char* gap_chars;    // what "-n" writes as blanks
  void (*read_input)(ConverterSession& session);
};

// The whole program: no arguments (prompts), "-q" or "-q" "-n" (filter). Returns 0; a wrong
// command line, a file that cannot be opened or an input-format error end the run (status 1).
int run_converter(const ConverterProgram& program, int argc, char** argv);

// Writes text on the session's progress stream, unless quiet.
void write_progress(const ConverterSession& session, const char* text);

// Appends one residue to seq when c is a letter or one of the extra characters; returns
// whether it did.
bool append_residue(std::string& seq, char c, const char* extra);

// Reads one word from stream, leading white space skipped, up to white space or end of
// input; false when no word is left.
bool read_word(std::FILE* stream, std::string& word);

}  // namespace zan
