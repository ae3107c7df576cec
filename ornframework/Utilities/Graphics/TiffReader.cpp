#include "ornframework/Utilities/Graphics/PictureReaders.h"

namespace Orn::PictureReading {

std::optional<PictureMeasure> MeasureTiff(const PictureBytes&) {
    return std::nullopt;
}

} // namespace Orn::PictureReading
