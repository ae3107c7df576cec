#pragma once

#include "ornframework/Utilities/Geometry/Polyline.h"

namespace Orn {

/// Sends polygons to the current GL context as triangles, through the process's one GLU tessellator. UI thread only.
class CGLPolygon {
public:
    /// The outline may be concave. One that crosses itself draws nothing.
    static void Fill(const PolylineT<float>& polyline);
};

} // namespace Orn
