/*
 * These tests read help from a plain-text file. A line "[HID" plus eight digits plus "]" starts a
 * topic, which runs to the next such line. ReadTopics returns every topic in file order, and
 * ReadTopic returns the first topic with the given id. A missing file or one that is not this text
 * form yields nothing, and TopicId formats a number as such an id.
 */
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
    // Text before the first heading belongs to no topic. Line ends are joined with "\n", and the
    // trailing blank line is dropped.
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
    // Binary bytes without any heading give no topic.
    WriteAll(path, std::string("?_\x03\x00\x10\x00\x00\x00", 8));  // some other kind of help file
    EXPECT_EQ(help::ReadTopic(path, "HID00000002"), std::nullopt);
}

TEST(HelpFile, EveryTopicInFileOrder) {
    TempFolder tmp;
    const std::string path = tmp.File("help.hlp");
    // LF and CRLF line ends are mixed. "[HID2]" is an ordinary line of the topic before it, and
    // the id that appears twice yields two topics.
    WriteAll(path,
             "a title before any topic\n"
             "[HID00000002]\n"
             "main window\n"
             "[HID2]\n"  // not a heading: the number has eight digits
             "\n"
             "[HID00000001]\r\n"
             "data folder\r\n"
             "[HID00000002]\n"
             "a second topic 2\n");
    const std::vector<help::Topic> topics = help::ReadTopics(path);
    ASSERT_EQ(topics.size(), 3u);
    EXPECT_EQ(topics[0].id, "HID00000002");
    EXPECT_EQ(topics[0].text, "main window\n[HID2]");
    EXPECT_EQ(topics[1].id, "HID00000001");
    EXPECT_EQ(topics[1].text, "data folder");
    EXPECT_EQ(topics[2].text, "a second topic 2");
    EXPECT_EQ(help::ReadTopic(path, "HID00000002"), std::optional<std::string>("main window\n[HID2]"))
        << "a topic that appears twice is read at its first place";
    EXPECT_TRUE(help::ReadTopics(tmp.File("none")).empty());
}
