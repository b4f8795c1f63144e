// The stream objects behind stream ids: a stream written into a movie file,
// a compressing stream over it, and a stream read from a file.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/avifile/avifil32.h"
#include "platform/avifile/byte_source.h"
#include "platform/avifile/compressor.h"
#include "platform/avifile/riff_reader.h"
#include "platform/avifile/riff_writer.h"

namespace avi {

class Stream {
public:
    virtual ~Stream() = default;
    virtual int32_t set_format(int32_t position, const void* format, size_t size) = 0;
    virtual int32_t write(int32_t start, int32_t samples, const void* data, size_t size, uint32_t flags,
                          int32_t* samples_written, int32_t* bytes_written) = 0;
    virtual const std::vector<uint8_t>& format() const = 0;
    virtual StreamInfo info() const = 0;
};

// A stream of a movie being written: samples are stored as given.
class FileStream final : public Stream {
public:
    explicit FileStream(std::shared_ptr<AviWriter> writer) : m_writer(std::move(writer)) {}
    int32_t set_format(int32_t position, const void* format, size_t size) override;
    int32_t write(int32_t start, int32_t samples, const void* data, size_t size, uint32_t flags,
                  int32_t* samples_written, int32_t* bytes_written) override;
    const std::vector<uint8_t>& format() const override { return m_writer->format(); }
    StreamInfo info() const override { return m_writer->info(); }
    AviWriter& writer() { return *m_writer; }

private:
    std::shared_ptr<AviWriter> m_writer;
};

// Takes uncompressed pictures and writes them through a codec into its
// source stream, every picture a key frame.
class CompressedStream final : public Stream {
public:
    CompressedStream(std::shared_ptr<FileStream> source, std::unique_ptr<Compressor> codec,
                     const CompressOptions& options)
        : m_source(std::move(source)), m_codec(std::move(codec)), m_options(options) {}
    int32_t set_format(int32_t position, const void* format, size_t size) override;
    int32_t write(int32_t start, int32_t samples, const void* data, size_t size, uint32_t flags,
                  int32_t* samples_written, int32_t* bytes_written) override;
    const std::vector<uint8_t>& format() const override { return m_source->format(); }
    StreamInfo info() const override { return m_source->info(); }

private:
    std::shared_ptr<FileStream> m_source;
    std::unique_ptr<Compressor> m_codec;
    CompressOptions m_options;
    bool m_have_input = false;
    size_t m_picture_bytes = 0;
};

// A stream of an existing file, read through its own open file.
class ReadStream final : public Stream {
public:
    static int32_t open(std::unique_ptr<ByteSource> source, uint32_t type, int32_t index,
                        std::shared_ptr<ReadStream>& out);
    int32_t set_format(int32_t, const void*, size_t) override { return kErrReadOnly; }
    int32_t write(int32_t, int32_t, const void*, size_t, uint32_t, int32_t*, int32_t*) override { return kErrReadOnly; }
    const std::vector<uint8_t>& format() const override { return m_data.format; }
    StreamInfo info() const override { return m_data.info; }
    const StreamData& data() const { return m_data; }
    const ByteSource& source() const { return *m_source; }

private:
    ReadStream(std::unique_ptr<ByteSource> source, StreamData data)
        : m_source(std::move(source)), m_data(std::move(data)) {}
    std::unique_ptr<ByteSource> m_source;
    StreamData m_data;
};

}  // namespace avi
