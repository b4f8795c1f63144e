#include "app/shell/help_topic.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/app/shell/shell_fixture.h"

namespace {

class HelpTopicTest : public shell_test::ShellTest {};

TEST_F(HelpTopicTest, TopicsOpenPagesOfTheProgramFolderAtTheirAnchor) {
    sedtrace::ShowHelpTopic(nullptr, "");
    sedtrace::ShowHelpTopic(nullptr, "files/introduction.htm#run");
    ASSERT_EQ(gui.help_requests().size(), 2u);
    const std::string page = std::string(SEDTRACE_BIN_DIR) + "/help/files/introduction.htm";
    EXPECT_EQ(gui.help_requests()[0].file, page);
    EXPECT_EQ(gui.help_requests()[0].anchor, "");
    EXPECT_EQ(gui.help_requests()[1].file, page);
    EXPECT_EQ(gui.help_requests()[1].anchor, "run");
    EXPECT_TRUE(std::filesystem::is_regular_file(page)) << "the build installs the help pages";
}

TEST_F(HelpTopicTest, APageThatCannotBeShownGivesTheErrorBox) {
    gui.expect_message("The help file could not be displayed.\r\n\r\n");
    sedtrace::ShowHelpTopic(nullptr, "files/wc_missing.htm#Aw");
    ASSERT_EQ(gui.messages().size(), 1u);
    EXPECT_EQ(gui.messages()[0].title, "Help File - Error 0");
    EXPECT_EQ(gui.messages()[0].style, unsigned{basic::Critical});
}

}  // namespace
