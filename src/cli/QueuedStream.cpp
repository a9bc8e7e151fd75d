#include "cli/QueuedStream.h"

#include <utility>

namespace tv82::cli {

QueuedStream::QueuedStream(std::shared_ptr<QueuedWriter> writer)
    : writer_(std::move(writer)), buffer_(*writer_), stream_(&buffer_)
{
}

QueuedStream::Buffer::int_type QueuedStream::Buffer::overflow(int_type c)
{
    if (!traits_type::eq_int_type(c, traits_type::eof())) pending_ += traits_type::to_char_type(c);
    return traits_type::not_eof(c);
}

std::streamsize QueuedStream::Buffer::xsputn(const char* text, std::streamsize count)
{
    pending_.append(text, static_cast<size_t>(count));
    return count;
}

// A piece the queue has no room for is lost: the writer counts it and says so later.
int QueuedStream::Buffer::sync()
{
    if (!pending_.empty()) writer_.write(pending_);
    pending_.clear();
    return 0;
}

}  // namespace tv82::cli
