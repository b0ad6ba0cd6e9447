#include "common/files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "common/test_support.h"

namespace zan {
namespace {

const char missing_file[] = "/nonexistent-folder/none.blc";

std::string missing_report() {
  return std::string("Cannot Open File: ") + missing_file + ": " + std::strerror(ENOENT) + "\n";
}

TEST(OpenOrReport, FlagsOtherThanOneReportAndReturnNull) {
  for (int flag : {0, 2, -1}) {
    CapturedErrStream err;
    EXPECT_EQ(nullptr, open_or_report(missing_file, "r", flag)) << flag;
    EXPECT_EQ(missing_report(), err.text()) << flag;
  }
}

TEST(OpenOrReportDeathTest, FlagOneEndsWithStatusOne) {
  EXPECT_EXIT(open_or_report(missing_file, "r", 1), testing::ExitedWithCode(1),
              "^" + missing_report() + "$");
}

TEST(OpenOrReport, OpensAndClosesAnExistingFile) {
  CapturedErrStream err;
  std::FILE* file = open_or_report("/dev/null", "w", 1);
  ASSERT_NE(nullptr, file);
  EXPECT_EQ(0, close_or_report(file, 1));
  EXPECT_EQ("", err.text());
}

TEST(CloseOrReport, FailedCloseReportsAndReturnsTheResult) {
  CapturedErrStream err;
  std::FILE* full = std::fopen("/dev/full", "w");
  ASSERT_NE(nullptr, full);
  std::fputs("text that cannot be flushed", full);
  EXPECT_NE(0, close_or_report(full, 0));
  EXPECT_NE(0, close_or_report(nullptr, 2));
  EXPECT_EQ(std::string("Error closing File: ") + std::strerror(ENOSPC) + "\n" +
                "Error closing File: " + std::strerror(EBADF) + "\n",
            err.text());
}

TEST(CloseOrReportDeathTest, FlagOneEndsWithStatusOne) {
  auto close_full = [] {
    std::FILE* full = std::fopen("/dev/full", "w");
    std::fputs("x", full);
    close_or_report(full, 1);
  };
  EXPECT_EXIT(close_full(), testing::ExitedWithCode(1), "^Error closing File: ");
}

TEST(NamesFileOf, SameRegularFileByAnyNameButNothingElse) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("files_test_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string input = (dir / "input.blc").string();
  const std::string other = (dir / "other.blc").string();
  std::FILE* stream = std::fopen(input.c_str(), "w");
  ASSERT_NE(nullptr, stream);
  std::fclose(std::fopen(other.c_str(), "w"));
  fs::create_symlink(input, dir / "link.blc");
  std::fclose(stream);
  stream = std::fopen(input.c_str(), "r");

  EXPECT_TRUE(names_file_of(input.c_str(), stream));
  EXPECT_TRUE(names_file_of((dir / "link.blc").c_str(), stream));
  EXPECT_TRUE(names_file_of((dir / "." / "input.blc").c_str(), stream));
  EXPECT_FALSE(names_file_of(other.c_str(), stream));
  EXPECT_FALSE(names_file_of((dir / "missing.blc").c_str(), stream));
  EXPECT_FALSE(names_file_of(input.c_str(), nullptr));
  std::fclose(stream);

  std::FILE* device = std::fopen("/dev/null", "r");
  EXPECT_FALSE(names_file_of("/dev/null", device));  // a device is not emptied by opening it
  std::fclose(device);
  fs::remove_all(dir);
}

// Identity: the same regular file under another name or through a link, nothing else.
TEST(IdentityOf, NamesAndStreamsOfOneRegularFileAgree) {
  const std::string dir = ::testing::TempDir() + "/identity_of";
  std::filesystem::create_directories(dir);
  const std::string a = dir + "/a";
  std::FILE* stream = std::fopen(a.c_str(), "w");
  ASSERT_NE(nullptr, stream);
  std::filesystem::remove(dir + "/b");
  std::filesystem::create_hard_link(a, dir + "/b");
  EXPECT_EQ(identity_of(a.c_str()), identity_of((dir + "/b").c_str()));
  EXPECT_EQ(identity_of(a.c_str()), identity_of(stream));
  EXPECT_FALSE(identity_of((dir + "/missing").c_str()));
  EXPECT_FALSE(identity_of("/dev/null"));
  EXPECT_FALSE(identity_of(static_cast<std::FILE*>(nullptr)));
  std::fclose(stream);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zan
