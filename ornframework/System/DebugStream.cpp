#include "ornframework/System/DebugStream.h"

#include "ornframework/System/Win32.h"

namespace Orn {
namespace {

// Half a surrogate pair cannot be converted, so it waits for the next chunk.
bool MayEndChunk(wchar_t unit) {
    return !IS_HIGH_SURROGATE(unit);
}

bool MayEndChunk(char) {
    return true;
}

} // namespace

template <class Char> void basic_debugbuf<Char>::FlushPending() {
    const MutexGuard guard(mLock);
    if (!mPending.empty())
        Emit(mPending.size());
}

template <class Char> std::streamsize basic_debugbuf<Char>::xsputn(const Char* text, std::streamsize count) {
    if (count <= 0)
        return 0;
    const MutexGuard guard(mLock);
    for (const Char unit : std::basic_string_view(text, static_cast<size_t>(count))) {
        if (mPut >= kMaxChunk)
            Emit(MayEndChunk(mPending.back()) ? mPending.size() : mPending.size() - 1);
        Put(unit);
    }
    return count;
}

template <class Char>
auto basic_debugbuf<Char>::overflow(typename Traits::int_type character) -> typename Traits::int_type {
    if (Traits::eq_int_type(character, Traits::eof()))
        return Traits::not_eof(character);
    const MutexGuard guard(mLock);
    Put(Traits::to_char_type(character));
    return character;
}

template <class Char> int basic_debugbuf<Char>::sync() {
    const MutexGuard guard(mLock);
    Emit(mPending.size());
    return 0;
}

template <class Char>
auto basic_debugbuf<Char>::seekoff(typename Traits::off_type offset, std::ios_base::seekdir direction,
                                   std::ios_base::openmode which) -> typename Traits::pos_type {
    using Offset = typename Traits::off_type;
    // There is nothing to read.
    if ((which & std::ios_base::in) != 0 || (which & std::ios_base::out) == 0)
        return Offset(-1);

    const MutexGuard guard(mLock);
    const auto end = static_cast<Offset>(mPending.size());
    Offset base = end;
    if (direction == std::ios_base::beg)
        base = 0;
    else if (direction == std::ios_base::cur)
        base = static_cast<Offset>(mPut);
    if (offset < -base || offset > end - base)
        return Offset(-1);
    mPut = static_cast<size_t>(base + offset);
    return static_cast<Offset>(mPut);
}

template <class Char>
auto basic_debugbuf<Char>::seekpos(typename Traits::pos_type position, std::ios_base::openmode which) ->
    typename Traits::pos_type {
    return seekoff(typename Traits::off_type(position), std::ios_base::beg, which);
}

template <class Char> void basic_debugbuf<Char>::Put(Char character) {
    if (mPut < mPending.size())
        mPending[mPut] = character;
    else
        mPending += character;
    ++mPut;
}

template <class Char> void basic_debugbuf<Char>::Emit(size_t length) {
    const std::basic_string<Char> chunk = mPending.substr(0, length);
    mPending.erase(0, length);
    mPut = mPending.size();
    mSink(chunk.c_str());
}

template class basic_debugbuf<char>;
template class basic_debugbuf<wchar_t>;

} // namespace Orn
