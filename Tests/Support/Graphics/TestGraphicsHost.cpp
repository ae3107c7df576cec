#include "Tests/Support/Graphics/TestGraphicsHost.h"

#include "ornframework/ObjectBase/NoDestructor.h"
#include "ornframework/Utilities/Graphics/GdiPlusSession.h"

namespace Orn::Testing {

TestGraphicsHost::TestGraphicsHost(TextMetrics metrics) {
    // One for all tests: starting GDI+ is slow.
    static const NoDestructor<GdiPlusSession> session;

    if (metrics == TextMetrics::GdiPlus)
        mMeasurementRenderer = LRenderer::Create(RendererKind::GdiPlus, {}, nullptr);
}

TestGraphicsHost::~TestGraphicsHost() {
    LFont::GetFontList().clear();
}

} // namespace Orn::Testing
