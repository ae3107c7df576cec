#pragma once

#include "Tests/Support/Graphics/RecordingRenderer.h"
#include "ornframework/Renderer/GraphicsHost.h"
#include "ornframework/Utilities/Text/StringTable.h"

namespace Orn::Testing {

enum class TextMetrics {
    Simple,  ///< See `LRecordingRenderer`.
    GdiPlus, ///< Real ones, to go with a `GdiCanvas`.
};

/// The graphics host for as long as it lives; it also starts GDI+. Put it right behind the `LeakCheck`.
/// At its end it empties the font list, so that no test sees the metrics of another.
class TestGraphicsHost : public IGraphicsHost {
public:
    explicit TestGraphicsHost(TextMetrics metrics = TextMetrics::Simple);
    virtual ~TestGraphicsHost();

    /// The clock starts at 1000 and moves only when told to.
    void AdvanceClock(uint32_t milliseconds) { mClockTime += milliseconds; }
    void SetClockTime(uint32_t milliseconds) { mClockTime = milliseconds; }

    /// With simple metrics this is also the measurement renderer.
    const RCPtr<LRecordingRenderer>& GetRecorder() const { return mRecorder; }

    void SetMeasurementRenderer(RCPtr<LMeasurementRenderer> renderer) { mMeasurementRenderer = std::move(renderer); }
    void SetStringTable(RCPtr<LStringTable> table) { mStringTable = std::move(table); }

    uint32_t GetClockTime() const override { return mClockTime; }
    RCPtr<LMeasurementRenderer> GetMeasurementRenderer() override { return mMeasurementRenderer; }
    FontDescription GetDefaultFont() const override { return {L"Arial", 8, FontStyle::Regular}; }
    RCPtr<LStringTable> GetStringTable() const override { return mStringTable; }

private:
    ScopedGraphicsHost mScope{*this};
    uint32_t mClockTime = 1000;
    RCPtr<LRecordingRenderer> mRecorder = MakeRC<LRecordingRenderer>();
    RCPtr<LMeasurementRenderer> mMeasurementRenderer = mRecorder;
    RCPtr<LStringTable> mStringTable;
};

} // namespace Orn::Testing
