#include "common/files.h"

#include <cerrno>
#include <string>

#include <sys/stat.h>

#include "common/report.h"

namespace zan {

namespace {
FileOpener file_opener = nullptr;
}  // namespace

std::FILE* open_file(const char* name, const char* mode) {
  return file_opener != nullptr ? file_opener(name, mode) : std::fopen(name, mode);
}

void set_file_opener(FileOpener opener) { file_opener = opener; }

std::FILE* open_or_report(const char* name, const char* mode, int exit_flag) {
  std::FILE* stream = open_file(name, mode);
  if (stream != nullptr) return stream;
  const int error_number = errno;
  const std::string message = std::string("Cannot Open File: ") + name;
  errno = error_number;
  report_error(message.c_str());
  if (exit_flag == 1) fail_exit();
  return nullptr;
}

int close_or_report(std::FILE* stream, int exit_flag) {
  int result = EOF;
  if (stream == nullptr) {
    // Closing nothing is a failed close, not a crash.
    errno = EBADF;
  } else {
    result = std::fclose(stream);
  }
  if (result == 0) return 0;
  report_error("Error closing File");
  if (exit_flag == 1) fail_exit();
  return result;
}

bool names_file_of(const char* name, std::FILE* stream) {
  if (stream == nullptr) return false;
  struct stat named {};
  struct stat opened {};
  if (stat(name, &named) != 0 || fstat(fileno(stream), &opened) != 0) return false;
  return S_ISREG(named.st_mode) && named.st_dev == opened.st_dev && named.st_ino == opened.st_ino;
}

}  // namespace zan
