#include "converters/pir_input.h"

#include <string>
#include <string_view>


namespace zan {

namespace {

constexpr char name_separators[] = " ";
constexpr char residue_extras[] = "-.";
const ResidueFilter residue_filter(residue_extras);

constexpr char pirconv_help[] =
    "Usage:    pirconv            prompts for the NBRF-PIR alignment and the block file to write\n"
    "          pirconv -q [-n]    NBRF-PIR on standard input, block file on standard output\n"
    "Turns a CLUSTAL NBRF-PIR alignment into a block file for zantrel and zanlabel.\n"
    "  -n          gaps written as blanks\n"
    "  -h, --help  this text;  --version  the version\n";

const ConverterProgram pirconv_program = {
    "pirconv",
    pirconv_help,
    "Usage:    pirconv  [-q [-n]]    (-q: NBRF-PIR on standard input, block file on standard"
    " output; -n: gaps as blanks)\n",
    "CLUSTAL NBRF-PIR format to TORVAL Blockfile conversion\n",
    "Enter CLUSTAL NBRF-PIR alignment filename: ",
    "Conversion of CLUSTAL NBRF-PIR file to TORVAL BLOCKFILE format\n",
    "pirconv:  ",
    "Reading .pir file\n",
    true,
    ".-",
    read_pir,
    AlignmentFormat::pir,
};

enum class PirState { between_sequences, title_next, residues };

}  // namespace

void read_pir(ConverterSession& session) {
  PirState state = PirState::between_sequences;
  std::string name;
  TextLines lines(session.text);
  std::string_view line;
  while (lines.next(line)) {
    std::string_view rest = line;
    // A '*' ends a sequence in mid-line; what follows it is taken as a line of its own.
    for (;;) {
      if (state == PirState::title_next) {
        BlocEntry record;
        record.id = name;
        record.title = std::string(rest) + "\n";
        // Aligned sequences are as long as each other: room for as many residues as the last one.
        if (!session.records.empty()) record.seq.reserve(session.records.back().seq.size());
        session.records.push_back(std::move(record));
        state = PirState::residues;
        break;
      }
      if (state == PirState::between_sequences) {
        if (rest.empty() || rest.front() != '>') break;
        const std::size_t start = rest.find_first_not_of(name_separators, 1);
        if (start == std::string_view::npos) break;  // a header that names nothing
        const std::size_t end = rest.find_first_of(name_separators, start);
        name = std::string(rest.substr(start, end == std::string_view::npos ? end : end - start));
        state = PirState::title_next;
        break;
      }
      std::string& seq = session.records.back().seq;
      const std::size_t i = residue_filter.append(seq, rest, '*');
      if (i == rest.size()) break;
      state = PirState::between_sequences;
      rest.remove_prefix(i + 1);
    }
  }
}

int pirconv_main(int argc, char** argv) { return run_converter(pirconv_program, argc, argv); }

}  // namespace zan
