#include "formatter/render/ps_buffer.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <sys/resource.h>

#include <gtest/gtest.h>

#include "common/test_support.h"
#include "formatter/render/ps_text.h"

namespace zan {
namespace {

// Appends a document of many chunks through buf and ps_write in turn, with an inner buffer in
// the middle, and returns the text it must leave.
std::string write_mixed(std::FILE* out) {
  std::string expected = "%!PS odd start\n";
  std::fputs(expected.c_str(), out);
  {
    PsBuffer ps(out);
    // Past the first chunks the background writer takes over.
    for (int i = 0; i < 120000; ++i) {
      ps.put_int(i);
      ps.put(' ');
      ps_write(out, "(%c) %d P\n", static_cast<char>('A' + i % 26), i);
      expected += std::to_string(i) + " (" + static_cast<char>('A' + i % 26) + ") " +
                  std::to_string(i) + " P\n";
      if (i == 12345) {
        PsBuffer inner(out);
        inner.put("inner\n");
        ps_write(out, "after inner\n");
        expected += "inner\nafter inner\n";
      }
    }
    const std::string long_text(PsBuffer::write_chunk * 3 + 7, 'x');
    ps.put(long_text);
    expected += long_text;
    ps.put_fixed2(-0.005);
    expected += "-0.01";
  }
  std::fputs("%%EOF\n", out);
  expected += "%%EOF\n";
  return expected;
}

// Text put in the buffer and text ps_write writes to the same stream come out in the order
// they were written, on a file (written past the stream's buffer) and on memory; the stream's
// position is right once the buffer ends.
TEST(PsBuffer, KeepsTheOrderOfBufferAndStreamTextAndTheStreamPosition) {
  {
    TempStream file;
    const std::string expected = write_mixed(file.file());
    EXPECT_EQ(static_cast<long>(expected.size()), std::ftell(file.file()));
    EXPECT_TRUE(file.text() == expected);
  }
  {
    CapturedStream memory;
    const std::string expected = write_mixed(memory.file());
    EXPECT_TRUE(memory.text() == expected);
  }
}

// A failed write is kept by the stream, as the document's end checks it: one long piece (written
// at once) and many short ones (through the background writer).
TEST(PsBuffer, AFailedWriteLeavesTheStreamInError) {
  for (const bool pieces : {false, true}) {
    std::FILE* out = std::fopen("/dev/full", "w");
    if (out == nullptr) GTEST_SKIP() << "no /dev/full";
    {
      PsBuffer ps(out);
      if (pieces) {
        for (int i = 0; i < 400000; ++i) ps.put("0123456789");
      } else {
        ps.put(std::string(PsBuffer::write_chunk * 2, 'x'));
      }
    }
    EXPECT_TRUE(std::fflush(out) != 0 || std::ferror(out) != 0) << pieces;
    std::fclose(out);
  }
}

// A write that fails once the background writer has taken over (the file may grow to 1 MiB
// only, the document's last piece fails): the rest goes through the stream, which keeps the
// failure.
TEST(PsBuffer, AFailedBackgroundWriteLeavesTheStreamInError) {
  const auto write_past_limit = [] {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{1 << 20, 1 << 20};
    setrlimit(RLIMIT_FSIZE, &limit);
    std::FILE* out = std::tmpfile();
    {
      PsBuffer ps(out);
      for (int i = 0; i < 150000; ++i) ps.put("0123456789");
    }
    const bool failed = std::fflush(out) != 0 || std::ferror(out) != 0;
    std::_Exit(failed ? 0 : 1);
  };
  EXPECT_EXIT(write_past_limit(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace zan
