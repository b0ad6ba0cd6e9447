// Test helpers of the driver: in-memory streams and a run fed from an inline command text.
#pragma once

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "common/report.h"
#include "formatter/state/formatter_run.h"

namespace zan_driver_test {

// A temporary FILE* that tests write into or read from, with its whole text on demand.
class TempStream {
 public:
  explicit TempStream(const std::string& text = "") : file_(std::tmpfile()) {
    std::fputs(text.c_str(), file_);
    std::rewind(file_);
  }
  ~TempStream() { std::fclose(file_); }
  TempStream(const TempStream&) = delete;
  TempStream& operator=(const TempStream&) = delete;

  std::FILE* file() const { return file_; }
  std::string text() const {
    std::fflush(file_);
    const long at = std::ftell(file_);
    std::rewind(file_);
    std::string all;
    for (int c = std::getc(file_); c != EOF; c = std::getc(file_)) all += static_cast<char>(c);
    std::fseek(file_, at, SEEK_SET);
    return all;
  }

 private:
  std::FILE* file_;
};

// The error stream goes to memory for the test's lifetime; death tests restore stderr.
class CapturedErrors : public ::testing::Test {
 protected:
  void SetUp() override { zan::err_stream = errors_.file(); }
  void TearDown() override { zan::err_stream = stderr; }
  std::string errors() const { return errors_.text(); }

 private:
  TempStream errors_;
};

// The text of tests/fixtures/<name>.
inline std::string read_fixture(const std::string& name) {
  std::string text;
  if (std::FILE* file = std::fopen((std::string(ZAN_TEST_FIXTURES) + "/" + name).c_str(), "rb")) {
    for (int c = std::getc(file); c != EOF; c = std::getc(file)) text += static_cast<char>(c);
    std::fclose(file);
  }
  return text;
}

// An extended regular expression that matches text literally.
inline std::string literal(const std::string& text) {
  std::string pattern;
  for (char c : text) {
    if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) pattern += '\\';
    pattern += c;
  }
  return pattern;
}

}  // namespace zan_driver_test
