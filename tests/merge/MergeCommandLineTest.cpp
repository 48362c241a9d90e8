// o_merge's command line, and the two files it names opened as the window appears.
#include <gtest/gtest.h>

#include "merge/MergeCommandLine.h"
#include "tests/merge/MergeWindowFixture.h"
#include "tests/support/SettingsFiles.h"

namespace {

using Args = std::vector<std::string>;

TEST(MergeCommandLineTest, HelpVersionFilesAndUsageErrors) {
  EXPECT_EQ(ParseMergeCommandLine({}).Action, TMergeCommandLine::Run);
  EXPECT_EQ(ParseMergeCommandLine({"--help"}).Action, TMergeCommandLine::Help);
  EXPECT_EQ(ParseMergeCommandLine({"--version"}).Action, TMergeCommandLine::Version);
  // Answered only for a line with no other fault: a file name beside them is a stray word.
  EXPECT_EQ(ParseMergeCommandLine({"--version", "extra"}).Error, "unexpected argument 'extra'");
  EXPECT_EQ(ParseMergeCommandLine({"a.sav", "b.sav", "--help"}).Action, TMergeCommandLine::Usage);
  EXPECT_EQ(ParseMergeCommandLine({"--help", "--bogus"}).Error, "unknown option '--bogus'");
  TMergeCommandLine files = ParseMergeCommandLine({"old.sav", "Quorbs44.sav"});
  EXPECT_EQ(files.Action, TMergeCommandLine::Run);
  EXPECT_EQ(files.Source, "old.sav");
  EXPECT_EQ(files.Destination, "Quorbs44.sav");
  EXPECT_EQ(ParseMergeCommandLine({"--", "-odd.sav", "b.sav"}).Source, "-odd.sav");
  for (const Args& bad :
       {Args{"--bogus"}, Args{"-x"}, Args{"one.sav"}, Args{"a", "b", "c"}, Args{"", "b.sav"}, Args{"a.sav", ""}}) {
    TMergeCommandLine line = ParseMergeCommandLine(bad);
    EXPECT_EQ(line.Action, TMergeCommandLine::Usage) << bad[0];
    EXPECT_FALSE(line.Error.empty());
  }
  EXPECT_NE(MergeUsageText().find("SOURCE DEST"), std::string::npos);
  // The option as typed, not getopt's code for it.
  EXPECT_EQ(ParseMergeCommandLine({"--help=1"}).Error, "option '--help' takes no value");
  EXPECT_EQ(ParseMergeCommandLine({"--vers=1"}).Error, "option '--vers' takes no value");
  EXPECT_EQ(ParseMergeCommandLine({"-q"}).Error, "unknown option '-q'");
  EXPECT_EQ(ParseMergeCommandLine({"--bogus=1"}).Error, "unknown option '--bogus'");
}

class MergeStartFiles : public merge_test::MergeWindowTest {
 protected:
  // The tool started again, as `o_merge source destination`.
  bool StartWith(const std::string& source, const std::string& destination) {
    app.reset();
    app = std::make_unique<TMergeApp>();
    app->StartSource = source;
    app->StartDestination = destination;
    return RunStart();
  }
  // src.sav with three names, dst.sav with two.
  void WriteBoth() {
    using namespace settings_test;
    dir.Write("src.sav", MakeFile(3, NumberedNames("src ", 3)));
    dir.Write("dst.sav", MakeFile(2, NumberedNames("dst ", 2)));
  }
};

TEST_F(MergeStartFiles, SourceAndDestinationAreOpenWhenTheWindowAppears) {
  using namespace settings_test;
  WriteBoth();
  ASSERT_TRUE(StartWith("src.sav", "dst.sav"));
  EXPECT_EQ(ListTexts(IdSourceList), NumberedNames("src ", 3));
  EXPECT_EQ(ListTexts(IdDestList), NumberedNames("dst ", 2));
  EXPECT_TRUE(LabelNames(IdSourceLabel, "src.sav"));
}

// Files opened at start must not be opened again later: a click on a list, which
// reports to the window, once reloaded both lists and lost the row just clicked.
TEST_F(MergeStartFiles, ClickedRowsStaySelectedAndCopy) {
  WriteBoth();
  ASSERT_TRUE(StartWith("src.sav", "dst.sav"));
  ClickItem(IdDestList, 1);
  EXPECT_EQ(Selected(IdDestList), 1);
  ClickItem(IdSourceList, 2);
  EXPECT_EQ(Selected(IdSourceList), 2);
  EXPECT_EQ(Selected(IdDestList), 1) << "a click on the left list cleared the right one";
  Click(IdCopySetting);
  EXPECT_EQ(ListTexts(IdDestList), (std::vector<std::string>{"dst 0", "dst 1", "src 2"}));
  EXPECT_EQ(Selected(IdDestList), 2);
}

TEST_F(MergeStartFiles, AFileThatCannotBeReadIsReportedAndTheOtherStillOpens) {
  using namespace settings_test;
  dir.Write("dst.sav", MakeFile(2, NumberedNames("dst ", 2)));
  std::vector<std::string> box;
  host_->Steps.push_back(ReadMessageBox(&box));
  ASSERT_TRUE(StartWith("missing.sav", "dst.sav"));
  EXPECT_FALSE(box.empty());
  EXPECT_TRUE(ListTexts(IdSourceList).empty());
  EXPECT_EQ(ListTexts(IdDestList), NumberedNames("dst ", 2));
  // The host window has the tool's size, not the error box's: the box came after the window.
  RECT client;
  GetClientRect(window->HWindow, &client);
  EXPECT_EQ(host_->ScreenWidth(), client.Width());
  EXPECT_EQ(host_->ScreenHeight(), client.Height());
}

}  // namespace
