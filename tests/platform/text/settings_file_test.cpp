// The settings file is read only when it is a regular file of bounded size: a FIFO is neither
// waited on nor read, a device such as /dev/zero is not read endlessly, a file over the limit
// is refused whole, and a good file gives its sections' values.
#include "platform/text/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/testdb.h"

namespace zempo::test {
namespace {

using text::SettingsFileState;

void write(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

std::vector<std::pair<std::string, std::string>> connection(const text::SettingsFile& f) {
    std::vector<std::pair<std::string, std::string>> out;
    text::forEachSetting(f, "connection", [&](const std::string& k, const std::string& v) {
        out.emplace_back(k, v);
    });
    return out;
}

TEST(SettingsFile, OnlyARegularFileOfBoundedSizeIsRead) {
    TempDir dir;
    const std::string fifo = dir.file("fifo.ini");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string large = dir.file("large.ini");
    write(large, "[connection]\nuser_name=X\n" + std::string(text::kSettingsFileLimit, ';'));
    const std::string atLimit = dir.file("limit.ini");
    const std::string head = "[connection]\nuser_name=Y\n";
    write(atLimit, head + std::string(text::kSettingsFileLimit - head.size(), '#'));
    std::filesystem::create_directory(dir.file("folder"));

    struct Case {
        std::string path;
        SettingsFileState state;
        size_t values;
    };
    const Case cases[] = {
        {fifo, SettingsFileState::NotRegular, 0},  // not opened for a writer that never comes
        {"/dev/zero", SettingsFileState::NotRegular, 0},  // not read without end
        {"/dev/null", SettingsFileState::NotRegular, 0},
        {dir.file("folder"), SettingsFileState::NotRegular, 0},
        {large, SettingsFileState::TooLarge, 0},  // nothing of it, not even its first lines
        {atLimit, SettingsFileState::Read, 1},
        {dir.file("none.ini"), SettingsFileState::Missing, 0},
        {dir.file("none/deeper.ini"), SettingsFileState::Missing, 0},
        {"", SettingsFileState::Missing, 0},
    };
    for (const Case& c : cases) {
        const text::SettingsFile f = text::readSettingsFile(c.path);
        EXPECT_EQ(f.state, c.state) << c.path;
        EXPECT_EQ(connection(f).size(), c.values) << c.path;
    }
}

TEST(SettingsFile, AFileThatCannotBeOpenedIsUnreadable) {
    if (::geteuid() == 0) GTEST_SKIP() << "root opens any file";
    TempDir dir;
    const std::string path = dir.file("closed.ini");
    write(path, "[connection]\nuser_name=X\n");
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    EXPECT_EQ(text::readSettingsFile(path).state, SettingsFileState::Unreadable);
}

TEST(SettingsFile, AGoodFileGivesItsSectionsKeysInOrder) {
    TempDir dir;
    const std::string path = dir.file("zempo.ini");
    write(path,
          "; a comment\n"
          "[http]\n"
          "timeout=5\n"
          "  [ connection ]  \r\n"
          "server_name = /data/zempo.db \r\n"
          "# user_name=commented\n"
          "no equals sign\n"
          "password=a=b;c\n"
          "user_name=first\n"
          "user_name=last");  // no line end at the end
    const text::SettingsFile f = text::readSettingsFile(path);
    ASSERT_EQ(f.state, SettingsFileState::Read);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"server_name", "/data/zempo.db"},
        {"password", "a=b;c"},
        {"user_name", "first"},
        {"user_name", "last"}};
    EXPECT_EQ(connection(f), expected);
}

// A UTF-8 byte-order mark is no part of the first line; a file in UTF-16 or UTF-32 (by its
// mark) is not read, and says its encoding.
TEST(SettingsFile, AByteOrderMarkIsReadOrTheEncodingRefused) {
    TempDir dir;
    const std::string text = "[connection]\npassword=senha1\n";
    // The text in UTF-16 or UTF-32 of either order, after its mark.
    const auto wide = [&](const std::string& mark, size_t width, bool little) {
        std::string out = mark;
        for (char c : text) {
            std::string unit(width, '\0');
            unit[little ? 0 : width - 1] = c;
            out += unit;
        }
        return out;
    };
    struct Case {
        const char* name;
        std::string bytes;
        SettingsFileState state;
        const char* encoding;
        const char* problem;
    };
    const Case cases[] = {
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + text, SettingsFileState::Read, "", ""},
        {"UTF-8 without a mark", text, SettingsFileState::Read, "", ""},
        {"UTF-16LE", wide("\xFF\xFE", 2, true), SettingsFileState::NotUtf8, "UTF-16LE",
         "está codificado em UTF-16LE, não em UTF-8"},
        {"UTF-16BE", wide("\xFE\xFF", 2, false), SettingsFileState::NotUtf8, "UTF-16BE",
         "está codificado em UTF-16BE, não em UTF-8"},
        {"UTF-32LE", wide(std::string("\xFF\xFE\0\0", 4), 4, true), SettingsFileState::NotUtf8,
         "UTF-32LE", "está codificado em UTF-32LE, não em UTF-8"},
        {"UTF-32BE", wide(std::string("\0\0\xFE\xFF", 4), 4, false), SettingsFileState::NotUtf8,
         "UTF-32BE", "está codificado em UTF-32BE, não em UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file("zempo.ini");
        write(path, c.bytes);
        const text::SettingsFile f = text::readSettingsFile(path);
        EXPECT_EQ(f.state, c.state);
        EXPECT_EQ(f.encoding, c.encoding);
        EXPECT_EQ(text::settingsFileProblem(f), c.problem);
        const auto expected =
            c.state == SettingsFileState::Read
                ? std::vector<std::pair<std::string, std::string>>{{"password", "senha1"}}
                : std::vector<std::pair<std::string, std::string>>{};
        EXPECT_EQ(connection(f), expected);
    }
}

}  // namespace
}  // namespace zempo::test
