#include <gtest/gtest.h>

#include "core/platform/HelpFile.h"
#include "support/TempFolder.h"

using namespace solbeck;

TEST(HelpFile, TopicIdsAndTopics) {
    EXPECT_EQ(help::TopicId(2), "HID00000002");
    EXPECT_EQ(help::TopicId(29), "HID00000029");
    EXPECT_EQ(help::TopicId(0), "HID00000000");

    TempFolder tmp;
    const std::string path = tmp.File("help.hlp");
    WriteAll(path,
             "intro\r\n"
             "[HID00000002]\r\n"
             "main window\r\n"
             "second line\r\n"
             "\r\n"
             "[HID00000004]\r\n"
             "year list\r\n");
    EXPECT_EQ(help::ReadTopic(path, "HID00000002"), std::optional<std::string>("main window\nsecond line"));
    EXPECT_EQ(help::ReadTopic(path, "HID00000004"), std::optional<std::string>("year list"));
    EXPECT_EQ(help::ReadTopic(path, "HID00000005"), std::nullopt);
    EXPECT_EQ(help::ReadTopic(tmp.File("none"), "HID00000002"), std::nullopt);
    WriteAll(path, std::string("?_\x03\x00\x10\x00\x00\x00", 8));  // some other kind of help file
    EXPECT_EQ(help::ReadTopic(path, "HID00000002"), std::nullopt);
}
