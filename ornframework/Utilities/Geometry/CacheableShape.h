#pragma once

#include <cstdint>
#include <utility>

namespace Orn {

/// The base of shapes for which a renderer may keep a prepared form, found again by the shape's address.
class CacheableShape {
public:
    /// The cache key: the shape's identity.
    static intptr_t GetHandle(const CacheableShape& shape) { return reinterpret_cast<intptr_t>(&shape); }

    /// For the renderer: whether the shape was edited since the last call. Clears the flag.
    [[nodiscard]] bool TakeChanged() const { return std::exchange(mChanged, false); }

protected:
    // A new shape counts as changed, since it may lie at the address of one that is still cached.
    CacheableShape() = default;
    CacheableShape(const CacheableShape&) noexcept {}
    CacheableShape(CacheableShape&& other) noexcept { other.MarkChanged(); }
    ~CacheableShape() = default;

    CacheableShape& operator=(const CacheableShape&) noexcept {
        MarkChanged();
        return *this;
    }

    CacheableShape& operator=(CacheableShape&& other) noexcept {
        MarkChanged();
        other.MarkChanged();
        return *this;
    }

    void MarkChanged() { mChanged = true; }

private:
    mutable bool mChanged = true;
};

} // namespace Orn
