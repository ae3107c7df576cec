#include "ornframework/Utilities/Graphics/ByteStream.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace Orn {
namespace {

constexpr auto kLargestPosition = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());

} // namespace

void ByteStream::Closer::operator()(ByteStream* stream) const {
    stream->Close();
    stream->Release();
}

ByteStream::Owner ByteStream::Open(std::span<const std::byte> bytes) {
    return Owner(new ByteStream(std::make_shared<std::span<const std::byte>>(bytes), 0));
}

std::span<const std::byte> ByteStream::GetRemaining() const {
    return mPosition < mBytes->size() ? mBytes->subspan(static_cast<size_t>(mPosition)) : std::span<const std::byte>();
}

void ByteStream::Close() {
    *mBytes = {};
}

HRESULT ByteStream::QueryInterface(REFIID id, void** object) {
    if (!object)
        return E_POINTER;
    if (id != __uuidof(IUnknown) && id != __uuidof(ISequentialStream) && id != __uuidof(IStream)) {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    *object = static_cast<IStream*>(this);
    return S_OK;
}

ULONG ByteStream::AddRef() {
    return ++mReferences;
}

ULONG ByteStream::Release() {
    const ULONG left = --mReferences;
    if (left == 0)
        delete this;
    return left;
}

HRESULT ByteStream::Read(void* buffer, ULONG count, ULONG* read) {
    if (!buffer)
        return STG_E_INVALIDPOINTER;
    const auto available = static_cast<ULONG>(std::min<uint64_t>(count, GetRemaining().size()));
    if (available > 0)
        std::memcpy(buffer, GetRemaining().data(), available);
    mPosition += available;
    if (read)
        *read = available;
    return S_OK;
}

HRESULT ByteStream::Write(const void*, ULONG, ULONG* written) {
    if (written)
        *written = 0;
    return STG_E_ACCESSDENIED;
}

HRESULT ByteStream::Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) {
    uint64_t base = 0;
    switch (origin) {
    case STREAM_SEEK_SET:
        break;
    case STREAM_SEEK_CUR:
        base = mPosition;
        break;
    case STREAM_SEEK_END:
        base = mBytes->size();
        break;
    default:
        return STG_E_INVALIDFUNCTION;
    }
    // Before the start is refused; so is a sum that no signed offset could name.
    const int64_t offset = move.QuadPart;
    const uint64_t distance = offset < 0 ? 0 - static_cast<uint64_t>(offset) : static_cast<uint64_t>(offset);
    if (offset < 0 ? distance > base : distance > kLargestPosition - base)
        return STG_E_INVALIDFUNCTION;
    mPosition = offset < 0 ? base - distance : base + distance;
    if (position)
        position->QuadPart = mPosition;
    return S_OK;
}

HRESULT ByteStream::SetSize(ULARGE_INTEGER) {
    return STG_E_ACCESSDENIED;
}

HRESULT ByteStream::CopyTo(IStream* target, ULARGE_INTEGER count, ULARGE_INTEGER* read, ULARGE_INTEGER* written) {
    if (!target)
        return STG_E_INVALIDPOINTER;
    const std::span<const std::byte> remaining = GetRemaining();
    const auto length = static_cast<ULONG>(std::min<uint64_t>({count.QuadPart, remaining.size(), ULONG_MAX}));
    ULONG taken = 0;
    const HRESULT result = length > 0 ? target->Write(remaining.data(), length, &taken) : S_OK;
    mPosition += length;
    if (read)
        read->QuadPart = length;
    if (written)
        written->QuadPart = taken;
    return result;
}

HRESULT ByteStream::Commit(DWORD) {
    return S_OK;
}

HRESULT ByteStream::Revert() {
    return S_OK;
}

HRESULT ByteStream::LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) {
    return STG_E_INVALIDFUNCTION;
}

HRESULT ByteStream::UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) {
    return STG_E_INVALIDFUNCTION;
}

HRESULT ByteStream::Stat(STATSTG* status, DWORD) {
    if (!status)
        return STG_E_INVALIDPOINTER;
    *status = STATSTG{};
    status->type = STGTY_STREAM;
    status->cbSize.QuadPart = mBytes->size();
    status->grfMode = STGM_READ;
    return S_OK;
}

HRESULT ByteStream::Clone(IStream** copy) {
    if (!copy)
        return STG_E_INVALIDPOINTER;
    // No exception may leave a COM call.
    *copy = new (std::nothrow) ByteStream(mBytes, mPosition);
    return *copy ? S_OK : E_OUTOFMEMORY;
}

} // namespace Orn
