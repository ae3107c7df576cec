#pragma once

#include "ornframework/Threading/Mutex.h"

#include <functional>
#include <ostream>
#include <string>

namespace Orn {

/// Collects text and hands it to a sink at each flush, and before the pending text grows beyond `kMaxChunk`.
/// Several threads may write, though their texts can interleave.
template <class Char> class basic_debugbuf : public std::basic_streambuf<Char> {
public:
    /// Called with the buffer's lock held; the text may be empty.
    using Sink = std::function<void(const Char* text)>;

    static constexpr size_t kMaxChunk = 1023;

    explicit basic_debugbuf(Sink sink) : mSink(std::move(sink)) {}
    ~basic_debugbuf() override { FlushPending(); }

    /// A flush that leaves the sink alone when there is no text.
    void FlushPending();

protected:
    using Traits = std::char_traits<Char>;

    std::streamsize xsputn(const Char* text, std::streamsize count) override;
    typename Traits::int_type overflow(typename Traits::int_type character) override;
    int sync() override;

private:
    void Emit(size_t length);

    Sink mSink;
    Mutex mLock;
    std::basic_string<Char> mPending;
};

extern template class basic_debugbuf<char>;
extern template class basic_debugbuf<wchar_t>;

/// An output stream with a debug buffer of its own.
template <class Char> class basic_dostream : public std::basic_ostream<Char> {
public:
    explicit basic_dostream(typename basic_debugbuf<Char>::Sink sink)
        : std::basic_ostream<Char>(nullptr), mBuffer(std::move(sink)) {
        this->rdbuf(&mBuffer);
    }

    void FlushPending() { mBuffer.FlushPending(); }

private:
    basic_debugbuf<Char> mBuffer;
};

} // namespace Orn
