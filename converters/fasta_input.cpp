#include "converters/fasta_input.h"

#include <string>
#include <string_view>


namespace zan {

namespace {

constexpr char name_separators[] = " -";
constexpr char residue_extras[] = "-.";
const ResidueFilter residue_filter(residue_extras);

constexpr char fastaconv_help[] =
    "Usage:    fastaconv            prompts for the FASTA alignment and the block file to write\n"
    "          fastaconv -q [-n]    FASTA on standard input, block file on standard output\n"
    "Turns a aligned FASTA (or A2M) alignment into a block file for zantrel and zanlabel.\n"
    "  -n          gaps written as blanks\n"
    "  -h, --help  this text;  --version  the version\n";

const ConverterProgram fastaconv_program = {
    "fastaconv",
    fastaconv_help,
    "Usage:    fastaconv  [-q [-n]]    (-q: FASTA on standard input, block file on standard output;"
    " -n: gaps as blanks)\n",
    "FASTA format to TORVAL Blockfile conversion\n",
    "Enter FASTA format alignment filename: ",
    "Conversion of FASTA file to TORVAL BLOCKFILE format\n",
    "fastaconv:  ",
    "Reading .fas file\n",
    false,
    ".-",
    read_fasta,
    AlignmentFormat::fasta,
};

// Starts a record from a header line (its first character is '>'): the name is the first word
// cut at a blank or '-', the title the rest after that separator. Returns false when the
// header names nothing.
bool start_record(std::string_view header, ConverterSession& session) {
  const std::size_t start = header.find_first_not_of(name_separators, 1);
  if (start == std::string_view::npos) return false;
  std::size_t end = header.find_first_of(name_separators, start);
  if (end == std::string_view::npos) end = header.size();
  BlocEntry record;
  record.id = std::string(header.substr(start, end - start));
  if (end < header.size()) record.title = std::string(header.substr(end + 1));
  // Aligned sequences are as long as each other: room for as many residues as the last one.
  if (!session.records.empty()) record.seq.reserve(session.records.back().seq.size());
  session.records.push_back(std::move(record));
  return true;
}

}  // namespace

void read_fasta(ConverterSession& session) {
  bool in_sequence = false;
  TextLines lines(session.text);
  std::string_view line;
  while (lines.next(line)) {
    std::string_view rest = line;
    // A '*' ends a sequence in mid-line; what follows it is taken as a line of its own.
    for (;;) {
      const bool header = !rest.empty() && rest.front() == '>';
      if (header) {
        in_sequence = start_record(rest, session);
        break;
      }
      if (!in_sequence) break;  // text outside a sequence
      std::string& seq = session.records.back().seq;
      const std::size_t i = residue_filter.append(seq, rest, '*');
      if (i == rest.size()) break;
      in_sequence = false;
      rest.remove_prefix(i + 1);
    }
  }
}

int fastaconv_main(int argc, char** argv) { return run_converter(fastaconv_program, argc, argv); }

}  // namespace zan
