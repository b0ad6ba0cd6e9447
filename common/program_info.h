// What every program of the suite answers to -h, --help and --version.
#pragma once

namespace zan {

// The version every program reports.
constexpr char suite_version[] = "2.0";

// When the first argument is -h or --help, writes usage to out_stream; when it is --version,
// writes "<program> <version>". Returns true when it answered, and the program then ends with
// status 0.
bool answer_help_or_version(int argc, char** argv, const char* program, const char* usage);

}  // namespace zan
