#include "ornframework/Utilities/Graphics/GdiPlusSession.h"

#include "ornframework/Utilities/Graphics/Bitmap.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace Orn::Testing {
namespace {

bool BitmapOutlivesItsSession() {
    RCPtr<LBitmap> bitmap;
    {
        const GdiPlusSession session;
        bitmap = LBitmap::LoadCached(L"::Four Colors.png");
    }
    return !GdiPlusSession::IsRunning() && bitmap->GetWidth() == 2 && bitmap->GetRefCount() == 1;
}

// In a process of its own, since the other tests share a session that never ends.
TEST(GdiPlusSessionDeathTest, ItsEndEmptiesTheBitmapCacheAndLetsBitmapsBeReleasedLater) {
    EXPECT_EXIT(std::exit(BitmapOutlivesItsSession() ? 0 : 1), testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace Orn::Testing
