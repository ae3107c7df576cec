#pragma once

#include "ornframework/ObjectBase/RCPtr.h"
#include "ornframework/Utilities/Graphics/Font.h"

#include <cstdint>

namespace Orn {

class LMeasurementRenderer;
class LStringTable;

/// What fonts, text layout and the renderers need of the application. UI thread only.
class IGraphicsHost {
public:
    /// Milliseconds; wraps around.
    virtual uint32_t GetClockTime() const = 0;

    virtual RCPtr<LMeasurementRenderer> GetMeasurementRenderer() = 0;

    /// The system's icon-title font; size and style are 0 when it is unknown.
    virtual FontDescription GetDefaultFont() const = 0;

    /// The application's texts. May be null.
    virtual RCPtr<LStringTable> GetStringTable() const = 0;

protected:
    ~IGraphicsHost() = default;
};

/// Raises a "Logic Error" when there is none.
IGraphicsHost& GetGraphicsHost();

/// Makes a host the process's own for as long as this object lives. Scopes nest.
class ScopedGraphicsHost {
public:
    explicit ScopedGraphicsHost(IGraphicsHost& host);
    ScopedGraphicsHost(const ScopedGraphicsHost&) = delete;
    ScopedGraphicsHost& operator=(const ScopedGraphicsHost&) = delete;
    ~ScopedGraphicsHost();

private:
    IGraphicsHost* mPrevious;
};

} // namespace Orn
