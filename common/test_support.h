// What the unit tests of every folder share: streams onto memory and temporary files, the error
// stream captured, literal patterns for death tests, and the stored fixtures.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "common/report.h"

namespace zan {

// A writable FILE* whose contents text() returns (flushing first).
class CapturedStream {
 public:
  CapturedStream() : file_(open_memstream(&data_, &size_)) {}
  ~CapturedStream() {
    if (file_ != nullptr) std::fclose(file_);
    std::free(data_);
  }
  CapturedStream(const CapturedStream&) = delete;
  CapturedStream& operator=(const CapturedStream&) = delete;

  std::FILE* file() const { return file_; }
  std::string text() {
    std::fflush(file_);
    return std::string(data_, size_);
  }

 private:
  char* data_ = nullptr;
  std::size_t size_ = 0;
  std::FILE* file_;
};

// Points err_stream at a CapturedStream until the end of the scope.
class CapturedErrStream {
 public:
  CapturedErrStream() : saved_(err_stream) { err_stream = captured_.file(); }
  ~CapturedErrStream() { err_stream = saved_; }
  CapturedErrStream(const CapturedErrStream&) = delete;
  CapturedErrStream& operator=(const CapturedErrStream&) = delete;

  std::string text() { return captured_.text(); }

 private:
  CapturedStream captured_;
  std::FILE* saved_;
};

// A readable FILE* over a copy of text.
class StringInput {
 public:
  explicit StringInput(std::string text) : text_(std::move(text)) {
    // fmemopen refuses a zero-size buffer on some libraries; an empty text reads as end of input.
    file_ =
        text_.empty() ? std::fopen("/dev/null", "r") : fmemopen(text_.data(), text_.size(), "r");
  }
  ~StringInput() {
    if (file_ != nullptr) std::fclose(file_);
  }
  StringInput(const StringInput&) = delete;
  StringInput& operator=(const StringInput&) = delete;

  std::FILE* file() const { return file_; }

 private:
  std::string text_;
  std::FILE* file_ = nullptr;
};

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

// A test whose error stream goes to memory; death tests still report on stderr.
class CapturedErrors : public ::testing::Test {
 protected:
  void SetUp() override { err_stream = errors_.file(); }
  void TearDown() override { err_stream = stderr; }
  std::string errors() const { return errors_.text(); }

 private:
  TempStream errors_;
};

// An extended regular expression that matches text literally.
inline std::string literal(std::string_view text) {
  std::string pattern;
  for (char c : text) {
    if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos) pattern += '\\';
    pattern += c;
  }
  return pattern;
}

#ifdef ZAN_TEST_FIXTURES
// The text of tests/fixtures/<name>.
inline std::string read_fixture(const std::string& name) {
  std::string text;
  if (std::FILE* file = std::fopen((std::string(ZAN_TEST_FIXTURES) + "/" + name).c_str(), "rb")) {
    for (int c = std::getc(file); c != EOF; c = std::getc(file)) text += static_cast<char>(c);
    std::fclose(file);
  }
  return text;
}
#endif

}  // namespace zan
