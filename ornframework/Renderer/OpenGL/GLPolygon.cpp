#include "ornframework/Renderer/OpenGL/GLPolygon.h"

#include "ornframework/ObjectBase/NoDestructor.h"
#include "ornframework/Renderer/OpenGL/OpenGL.h"

#include <array>
#include <bit>
#include <vector>

namespace Orn {
namespace {

class Tessellator {
public:
    Tessellator() {
        if (!mHandle)
            return;
        gluTessNormal(mHandle, 0, 0, 1);
        gluTessProperty(mHandle, GLU_TESS_TOLERANCE, 1);
        gluTessProperty(mHandle, GLU_TESS_BOUNDARY_ONLY, GL_FALSE);
        SetCallback(GLU_TESS_BEGIN, glBegin);
        SetCallback(GLU_TESS_VERTEX, glVertex3dv);
        SetCallback(GLU_TESS_END, glEnd);
    }

    void Fill(std::span<const PointF> points) {
        if (!mHandle)
            return;

        // GLU keeps the vertices' addresses until the polygon ends.
        mVertices.clear();
        for (const PointF& point : points)
            mVertices.push_back({point.x, point.y, 0});

        gluTessBeginPolygon(mHandle, nullptr);
        gluTessBeginContour(mHandle);
        for (Vertex& vertex : mVertices)
            gluTessVertex(mHandle, vertex.data(), vertex.data());
        gluTessEndContour(mHandle);
        gluTessEndPolygon(mHandle);
    }

private:
    using Vertex = std::array<GLdouble, 3>;

    /// Takes only functions of the calling convention that GLU calls back with.
    template <class... Arguments> void SetCallback(GLenum event, void(CALLBACK* function)(Arguments...)) {
        gluTessCallback(mHandle, event, std::bit_cast<void(CALLBACK*)()>(function));
    }

    GLUtesselator* mHandle = gluNewTess();
    std::vector<Vertex> mVertices;
};

} // namespace

void CGLPolygon::Fill(const PolylineT<float>& polyline) {
    static NoDestructor<Tessellator> tessellator;
    tessellator->Fill(polyline.GetPoints());
}

} // namespace Orn
