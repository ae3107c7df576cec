#pragma once

#include "ornframework/System/Win32.h"

#include <objidl.h>

#include <atomic>
#include <cstddef>
#include <memory>
#include <span>

#undef interface

namespace Orn {

/// A read-only stream over bytes that the caller keeps, which answers as a file does: a read at or past the end gives
/// nothing, and a seek may pass the end. GDI+ is handed pictures this way because the system's stream over global
/// memory reads beyond its block when a damaged picture sends it past the end.
///
/// A decoder may keep a reference to a stream that it refused. `Close` therefore ends the stream's access to the bytes,
/// and with them the caller's duty to keep them; what a decoder keeps afterwards is the small object alone.
class ByteStream final : public IStream {
public:
    /// Closes the stream and gives up the caller's reference when the owner goes.
    struct Closer {
        void operator()(ByteStream* stream) const;
    };
    using Owner = std::unique_ptr<ByteStream, Closer>;

    /// The bytes must stay until the owner goes.
    static Owner Open(std::span<const std::byte> bytes);

    /// Every clone reads nothing from now on.
    void Close();

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE Read(void* buffer, ULONG count, ULONG* read) override;
    HRESULT STDMETHODCALLTYPE Write(const void* buffer, ULONG count, ULONG* written) override;

    HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) override;
    HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER size) override;
    HRESULT STDMETHODCALLTYPE CopyTo(IStream* target, ULARGE_INTEGER count, ULARGE_INTEGER* read,
                                     ULARGE_INTEGER* written) override;
    HRESULT STDMETHODCALLTYPE Commit(DWORD flags) override;
    HRESULT STDMETHODCALLTYPE Revert() override;
    HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER count, DWORD type) override;
    HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER count, DWORD type) override;
    HRESULT STDMETHODCALLTYPE Stat(STATSTG* status, DWORD flags) override;
    HRESULT STDMETHODCALLTYPE Clone(IStream** copy) override;

private:
    /// What a stream and its clones read.
    using Bytes = std::shared_ptr<std::span<const std::byte>>;

    ByteStream(Bytes bytes, uint64_t position) : mBytes(std::move(bytes)), mPosition(position) {}
    ~ByteStream() = default;

    /// Empty at or past the end.
    std::span<const std::byte> GetRemaining() const;

    Bytes mBytes;
    uint64_t mPosition;
    std::atomic<ULONG> mReferences = 1;
};

} // namespace Orn
