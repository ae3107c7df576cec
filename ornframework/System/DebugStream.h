#pragma once

#include "ornframework/Threading/Mutex.h"

#include <functional>
#include <ostream>
#include <string>

namespace Orn {

/// Collects text and hands it to a sink at each flush, and before the pending text grows beyond `kMaxChunk`.
/// Like a string buffer it tells and moves its write position within the pending text, and writes over what lies
/// behind that. Several threads may write, though their texts can interleave: every character takes the lock, for
/// the buffer keeps no put area that a stream would write into unguarded.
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
    typename Traits::pos_type seekoff(typename Traits::off_type offset, std::ios_base::seekdir direction,
                                      std::ios_base::openmode which) override;
    typename Traits::pos_type seekpos(typename Traits::pos_type position, std::ios_base::openmode which) override;

private:
    void Put(Char character);
    void Emit(size_t length);

    Sink mSink;
    Mutex mLock;
    std::basic_string<Char> mPending;
    /// Where the next character goes: at the end of the pending text unless a seek moved it back.
    size_t mPut = 0;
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
