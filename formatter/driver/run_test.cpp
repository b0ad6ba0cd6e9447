// A run under a harness that serves its files and catches the fatal exit.
#include "formatter/driver/run.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "common/files.h"
#include "common/report.h"

namespace zan {
namespace {

namespace fs = std::filesystem;

struct RunEnded {};
[[noreturn]] void throw_run_ended(int) { throw RunEnded{}; }

// The command file is served from memory; each file opened for writing is a stream whose
// closing is counted.
const char* served_commands = "";
int outputs_opened = 0;
int outputs_closed = 0;

int count_close(void*) {
  ++outputs_closed;
  return 0;
}
ssize_t swallow(void*, const char*, std::size_t size) { return static_cast<ssize_t>(size); }

std::FILE* serve(const char* name, const char* mode) {
  if (std::strchr(mode, 'w') != nullptr) {
    ++outputs_opened;
    return fopencookie(nullptr, "w", cookie_io_functions_t{nullptr, swallow, nullptr, count_close});
  }
  if (std::strcmp(name, "run.cmd") != 0) return nullptr;
  return fmemopen(const_cast<char*>(served_commands), std::strlen(served_commands), "r");
}

TEST(RunCommandFile, AFatalReportUnderAHarnessLeavesNoOutputOpenAndNoFileMade) {
  const fs::path dir = fs::temp_directory_path() / ("zan_run_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path was = fs::current_path();
  fs::current_path(dir);
  char messages[512] = {};
  std::FILE* saved_err = err_stream;
  err_stream = fmemopen(messages, sizeof messages, "w");
  set_exit_handler(throw_run_ended);
  set_file_opener(serve);
  for (const char* commands : {"OUTPUT_FILE out.ps\nPIR_SAVE copy.pir\nNOT_A_COMMAND\n",
                               "OUTPUT_FILE a.ps\nOUTPUT_FILE b.pdf\nMAX_NSEQ x\n"}) {
    served_commands = commands;
    outputs_opened = outputs_closed = 0;
    EXPECT_THROW(run_command_file("run.cmd", true, false, false), RunEnded) << commands;
    EXPECT_GT(outputs_opened, 0) << commands;
    EXPECT_EQ(outputs_opened, outputs_closed) << commands;
  }
  set_file_opener(nullptr);
  set_exit_handler(nullptr);
  std::fclose(err_stream);
  err_stream = saved_err;
  EXPECT_TRUE(fs::is_empty(dir));
  fs::current_path(was);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace zan
