#include "common/program_info.h"

#include <cstdio>
#include <cstring>

#include "common/report.h"

namespace zan {

bool answer_help_or_version(int argc, char** argv, const char* program, const char* usage) {
  if (argc < 2) return false;
  const char* arg = argv[1];
  if (std::strcmp(arg, "-h") == 0 || std::strcmp(arg, "--help") == 0) {
    std::fputs(usage, out_stream);
    return true;
  }
  if (std::strcmp(arg, "--version") == 0) {
    std::fprintf(out_stream, "%s %s\n", program, suite_version);
    return true;
  }
  return false;
}

}  // namespace zan
