#include "formatter/render/ps_buffer.h"

#include <cstdio>
#include <string>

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
    for (int i = 0; i < 30000; ++i) {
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

// A failed write is kept by the stream, as the document's end checks it.
TEST(PsBuffer, AFailedWriteLeavesTheStreamInError) {
  std::FILE* out = std::fopen("/dev/full", "w");
  if (out == nullptr) GTEST_SKIP() << "no /dev/full";
  {
    PsBuffer ps(out);
    ps.put(std::string(PsBuffer::write_chunk * 2, 'x'));
  }
  EXPECT_TRUE(std::fflush(out) != 0 || std::ferror(out) != 0);
  std::fclose(out);
}

}  // namespace
}  // namespace zan
