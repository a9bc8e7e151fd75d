// An output stream whose text reaches a file descriptor through a QueuedWriter: each
// flush of the stream queues what was put since as one piece, and never waits for the
// reader. The runner's standard output and standard error are such streams, so that a
// reader who stops reading (a full pipe, a stopped terminal) never holds up a run. Two
// streams bound for the same place share one writer, which keeps their order.
#pragma once

#include <memory>
#include <ostream>
#include <streambuf>
#include <string>

#include "storage/QueuedWriter.h"

namespace tv82::cli {

class QueuedStream {
public:
    explicit QueuedStream(std::shared_ptr<QueuedWriter> writer);
    QueuedStream(const QueuedStream&) = delete;
    QueuedStream& operator=(const QueuedStream&) = delete;

    std::ostream& stream() { return stream_; }
    QueuedWriter& writer() { return *writer_; }

private:
    class Buffer final : public std::streambuf {
    public:
        explicit Buffer(QueuedWriter& writer) : writer_(writer) {}

    protected:
        int_type overflow(int_type c) override;
        std::streamsize xsputn(const char* text, std::streamsize count) override;
        int sync() override;

    private:
        QueuedWriter& writer_;
        std::string pending_;
    };

    std::shared_ptr<QueuedWriter> writer_;
    Buffer buffer_;
    std::ostream stream_;
};

}  // namespace tv82::cli
