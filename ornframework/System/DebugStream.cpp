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
        if (mPending.size() >= kMaxChunk)
            Emit(MayEndChunk(mPending.back()) ? mPending.size() : mPending.size() - 1);
        mPending += unit;
    }
    return count;
}

template <class Char>
auto basic_debugbuf<Char>::overflow(typename Traits::int_type character) -> typename Traits::int_type {
    if (Traits::eq_int_type(character, Traits::eof()))
        return Traits::not_eof(character);
    const MutexGuard guard(mLock);
    mPending += Traits::to_char_type(character);
    return character;
}

template <class Char> int basic_debugbuf<Char>::sync() {
    const MutexGuard guard(mLock);
    Emit(mPending.size());
    return 0;
}

template <class Char> void basic_debugbuf<Char>::Emit(size_t length) {
    const std::basic_string<Char> chunk = mPending.substr(0, length);
    mPending.erase(0, length);
    mSink(chunk.c_str());
}

template class basic_debugbuf<char>;
template class basic_debugbuf<wchar_t>;

} // namespace Orn
