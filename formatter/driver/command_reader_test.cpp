#include "formatter/driver/command_reader.h"

#include <string>
#include <vector>

#include "formatter/driver/driver_test_support.h"
#include "formatter/state/arguments.h"

namespace zan {
namespace {

using zan_driver_test::TempStream;

class CommandReaderTest : public zan_driver_test::CapturedErrors {
 protected:
  // Every line of text: the keyword (or "-" for none) and the arguments read after it.
  std::vector<std::string> read_all(const std::string& text) {
    TempStream commands(text);
    run.command_stream = commands.file();
    std::vector<std::string> lines;
    const char* keyword = nullptr;
    while (read_command_line(run, keyword)) {
      std::string seen = keyword == nullptr ? "-" : keyword;
      for (const char* arg = next_arg(run); arg != nullptr; arg = next_arg(run)) {
        seen += std::string("|") + arg;
      }
      lines.push_back(seen);
    }
    return lines;
  }
  FormatterRun run;
};

TEST_F(CommandReaderTest, SplitsOnTheFiveDelimitersAndUpperCasesOnlyTheKeyword) {
  const std::vector<std::string> expected = {
      "MASK|LEGAL|ARNDCQ", "-", "-", "#NOTE|x", "SETUP", "SHADE_CHARS|gp|ALL|0.5", "A|b"};
  EXPECT_EQ(expected, read_all("mask LEGAL \"ARNDCQ\"\n"
                               "\n"
                               "  , \t\n"
                               "  ,#note x\n"
                               "setUp\n"
                               "\tshade_chars,gp  ALL\t0.5\n"
                               "a b"));
}

TEST_F(CommandReaderTest, EchoesEveryLineAsReadUnlessSilent) {
  read_all("setup\n\n# c\nlast");
  EXPECT_EQ("setup\n\n# c\nlast", errors());
  run.silent = true;
  read_all("setup\n");
  EXPECT_EQ("setup\n\n# c\nlast", errors());
}

TEST_F(CommandReaderTest, WindowsLineEndsAreEchoedAsReadButAreNoPartOfATokenOrTheLine) {
  EXPECT_EQ((std::vector<std::string>{"SETUP", "TEXT|1|a"}), read_all("setup\r\ntext 1 a\r\n"));
  EXPECT_EQ("setup\r\ntext 1 a\r\n", errors());
  // TEXT takes its text from the line itself, which holds no carriage return.
  TempStream commands("text 1 a\r\n");
  run.command_stream = commands.file();
  const char* keyword = nullptr;
  ASSERT_TRUE(read_command_line(run, keyword));
  EXPECT_EQ("text 1 a\n", run.line);
}

TEST_F(CommandReaderTest, ALineLongerThanTheLimitComesInPieces) {
  run.settings.max_input_len = 6;
  EXPECT_EQ((std::vector<std::string>{"ABCDE", "FG", "X"}), read_all("abcdefg\nx\n"));
}

// Reads every line of text (which may hold zero bytes) silently, pieces of at most 5 characters.
void read_silently(const std::string& text) {
  std::FILE* file = std::tmpfile();
  std::fwrite(text.data(), 1, text.size(), file);
  std::rewind(file);
  FormatterRun run;
  run.silent = true;
  run.settings.max_input_len = 6;
  run.command_stream = file;
  const char* keyword = nullptr;
  while (read_command_line(run, keyword)) {
  }
}

TEST(CommandReaderDeathTest, AZeroByteEndsTheRunNamingTheLine) {
  const char message[] = "^ZANTREL command file line 3 holds a zero byte: not a text file\n$";
  // Line 1 comes in two pieces and still counts as one line.
  EXPECT_EXIT(read_silently(std::string("abcdefg\nx\n\0y\nz\n", 13)), testing::ExitedWithCode(1),
              message);
  EXPECT_EXIT(read_silently(std::string("a\n\nshade\0 A\n", 13)), testing::ExitedWithCode(1),
              message);
}

TEST_F(CommandReaderTest, MissingOrNonNumericArgumentsReadAsZero) {
  TempStream commands("pointsize\nx_offset abc 12x -7 2.5e1\n");
  run.command_stream = commands.file();
  const char* keyword = nullptr;
  ASSERT_TRUE(read_command_line(run, keyword));
  EXPECT_EQ(0, read_int_arg(run));
  EXPECT_EQ(0.0, read_real_arg(run));
  EXPECT_EQ(nullptr, next_arg(run));
  ASSERT_TRUE(read_command_line(run, keyword));
  EXPECT_EQ(0, read_int_arg(run));
  EXPECT_EQ(12, read_int_arg(run));
  EXPECT_EQ(-7, read_int_arg(run));
  EXPECT_EQ(25.0, read_real_arg(run));
  EXPECT_EQ(0, read_int_arg(run));
  EXPECT_FALSE(read_command_line(run, keyword));
}

TEST_F(CommandReaderTest, ArgumentsBeforeAnyLineAreMissing) {
  EXPECT_EQ(nullptr, next_arg(run));
  EXPECT_EQ(0, read_int_arg(run));
}

TEST_F(CommandReaderTest, SayIsLeftOutInSilentMode) {
  progress(run, "Was:\t%d\n", 3);
  run.silent = true;
  progress(run, "Was:\t%d\n", 4);
  EXPECT_EQ("Was:\t3\n", errors());
}

}  // namespace
}  // namespace zan
