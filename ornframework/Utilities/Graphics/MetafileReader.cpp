#include "ornframework/Utilities/Graphics/PictureReaders.h"

namespace Orn::PictureReading {

std::optional<PictureMeasure> MeasureMetafile(const PictureBytes&) {
    return std::nullopt;
}

} // namespace Orn::PictureReading
