#include "formatter/driver/command_reader.h"

#include <string>
#include <vector>

#include "formatter/driver/driver_test_support.h"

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

TEST_F(CommandReaderTest, ALineLongerThanTheLimitComesInPieces) {
  run.settings.max_input_len = 6;
  EXPECT_EQ((std::vector<std::string>{"ABCDE", "FG", "X"}), read_all("abcdefg\nx\n"));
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
  say(run, "Was:\t%d\n", 3);
  run.silent = true;
  say(run, "Was:\t%d\n", 4);
  EXPECT_EQ("Was:\t3\n", errors());
}

}  // namespace
}  // namespace zan
