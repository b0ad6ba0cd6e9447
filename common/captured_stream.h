// Test helpers: a FILE* onto memory, and err_stream redirected into one for a scope.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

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

}  // namespace zan
