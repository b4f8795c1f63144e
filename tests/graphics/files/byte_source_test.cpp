// The byte source the image decoders read from, over each kind of source, and
// the sink the image writers write through.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "graphics/api/operations.h"
#include "graphics/files/byte_sink.h"
#include "graphics/files/byte_source.h"
#include "tests/graphics/files/image_kit.h"
#include "tests/graphics/library_fixture.h"

using image_kit::Bytes;
using tl::ByteSource;

namespace {

class ByteSourceTest : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        m_bytes.resize(1000);
        std::iota(m_bytes.begin(), m_bytes.end(), uint8_t{0});
        m_path = m_dir.file("bytes.bin");
        // The range source sees 1000 bytes that lie between 37 others on each side.
        Bytes framed(37 + 1000 + 37, 0xEE);
        std::copy(m_bytes.begin(), m_bytes.end(), framed.begin() + 37);
        image_kit::write_file(m_dir.file("framed.bin"), framed);
        image_kit::write_file(m_path, m_bytes);
        m_fd = ::open(m_dir.file("framed.bin").c_str(), O_RDONLY);
        // Fills of 7 bytes make every read cross fills.
        tl::op_imagebuf(m_fill, sizeof m_fill);
    }
    void TearDown() override {
        tl::op_imagebuf(nullptr, 0);
        ::close(m_fd);
        LibraryTest::TearDown();
    }

    // The same 1000 bytes from each kind of source.
    std::vector<std::pair<const char*, std::function<ByteSource()>>> sources() {
        return {
            {"memory", [this] { return ByteSource::memory(m_bytes.data(), m_bytes.size()); }},
            {"file", [this] { return ByteSource::file(m_path.c_str()); }},
            {"range of a file", [this] { return ByteSource::file_range(m_fd, 37, 1000); }},
        };
    }

    test_support::TempDir m_dir;
    Bytes m_bytes;
    std::string m_path;
    int m_fd = -1;
    uint8_t m_fill[7];
};

TEST_F(ByteSourceTest, EveryKindReadsSeeksAndStopsAtItsEnd) {
    for (auto& [what, make] : sources()) {
        SCOPED_TRACE(what);
        ByteSource s = make();
        ASSERT_TRUE(s.is_open());
        EXPECT_EQ(s.size(), 1000u);
        EXPECT_EQ(s.get(), 0);
        uint8_t got[20];
        ASSERT_EQ(s.read(got, 20), 20u);
        EXPECT_EQ(got[0], 1);
        EXPECT_EQ(got[19], 20);
        EXPECT_EQ(s.position(), 21u);
        EXPECT_EQ(s.bytes_left(), 979u);

        // Back into bytes already read, and forward past the fill in hand.
        ASSERT_TRUE(s.seek(3));
        EXPECT_EQ(s.get(), 3);
        ASSERT_TRUE(s.skip(500));
        EXPECT_EQ(s.get(), uint8_t(504));
        EXPECT_FALSE(s.seek(1001));
        EXPECT_FALSE(s.skip(1000));
        EXPECT_EQ(s.position(), 505u) << "a refused seek keeps the position";

        // A read past the end gives what there is, then nothing.
        ASSERT_TRUE(s.seek(990));
        uint8_t tail[64];
        EXPECT_EQ(s.read(tail, sizeof tail), 10u);
        EXPECT_EQ(tail[9], uint8_t(999));
        EXPECT_EQ(s.get(), -1);
        EXPECT_EQ(s.read(tail, 1), 0u);
        ASSERT_TRUE(s.seek(1000));
        EXPECT_EQ(s.bytes_left(), 0u);

        // take: in place or through the spare bytes, across fills, short at the end.
        ASSERT_TRUE(s.seek(100));
        uint8_t spare[300];
        const uint8_t* at = nullptr;
        ASSERT_EQ(s.take(300, spare, at), 300u);
        EXPECT_EQ(at[0], 100);
        EXPECT_EQ(at[299], uint8_t(399));
        ASSERT_TRUE(s.seek(800));
        EXPECT_EQ(s.take(300, spare, at), 200u);
        EXPECT_EQ(at[199], uint8_t(999));

        // Large reads (past a fill) and byte-wise reads agree with the data.
        ASSERT_TRUE(s.seek(0));
        Bytes all(1000);
        ASSERT_EQ(s.read(all.data(), all.size()), 1000u);
        EXPECT_EQ(all, m_bytes);
    }
}

TEST_F(ByteSourceTest, TheImageInTheIoBufferIsTheWholeBuffer) {
    uint8_t image[5] = {9, 8, 7, 6, 5};
    tl::op_imagebuf(image, sizeof image);
    ByteSource s = ByteSource::io_buffer();
    ASSERT_TRUE(s.is_open());
    EXPECT_EQ(s.size(), 5u);
    uint8_t got[8];
    EXPECT_EQ(s.read(got, sizeof got), 5u);
    EXPECT_EQ(got[4], 5);
    // A buffer given with no usable size holds no image.
    tl::op_imagebuf(image, -3);
    EXPECT_EQ(ByteSource::io_buffer().size(), 0u);
}

TEST_F(ByteSourceTest, OnlyPlainFilesThatExistOpen) {
    EXPECT_FALSE(ByteSource::file(m_dir.file("missing.bmp").c_str()).is_open());
    EXPECT_FALSE(ByteSource::file("").is_open());
    EXPECT_FALSE(ByteSource::file(nullptr).is_open());
    EXPECT_FALSE(ByteSource::file(m_dir.path().c_str()).is_open());
    // A pipe with no writer would never end (nor open, without waiting for one).
    const std::string fifo = m_dir.file("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(ByteSource::file(fifo.c_str()).is_open());
}

TEST_F(ByteSourceTest, ARangeLeavesItsFileOpen) {
    { ByteSource s = ByteSource::file_range(m_fd, 37, 1000); }
    uint8_t b = 0;
    EXPECT_EQ(::pread(m_fd, &b, 1, 0), 1);
    EXPECT_EQ(b, 0xEE);
}

TEST_F(ByteSourceTest, ASinkPutsTheFileInPlaceOnlyWhenFinished) {
    const std::string path = m_dir.file("out.bin");
    image_kit::write_file(path, {1, 2, 3});
    {
        tl::ByteSink sink(path.c_str());
        ASSERT_TRUE(sink.is_open());
        sink.write(m_bytes.data(), 500);
        // Abandoned: the old file stays, and no temporary file is left.
    }
    EXPECT_EQ(image_kit::read_file(path), (Bytes{1, 2, 3}));
    {
        tl::ByteSink sink(path.c_str());
        sink.write(m_bytes.data(), 998);
        sink.put(m_bytes[998]);
        sink.put(m_bytes[999]);
        EXPECT_TRUE(sink.finish());
    }
    EXPECT_EQ(image_kit::read_file(path), m_bytes);
    for (const auto& entry : std::filesystem::directory_iterator(m_dir.path()))
        EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path() << " was left behind";
}

TEST_F(ByteSourceTest, ASinkIsNotOpenedOverAFolderOrAReadOnlyFile) {
    EXPECT_FALSE(tl::ByteSink(m_dir.path().c_str()).is_open());
    EXPECT_FALSE(tl::ByteSink(m_dir.file("no/such/folder.bin").c_str()).is_open());
    EXPECT_FALSE(tl::ByteSink("").is_open());
    const std::string path = m_dir.file("locked.bin");
    image_kit::write_file(path, {1});
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    // Someone who may write any file (root) may also replace this one.
    if (::access(path.c_str(), W_OK) != 0) {
        EXPECT_FALSE(tl::ByteSink(path.c_str()).is_open());
    }
}

}  // namespace
