#pragma once

#include "ornframework/Controls/Panel.h"

/// The class of a panel for the MIDI latency test. The program runs no such test, so no skin names it.
class LMidiLatencyTestPanel : public Orn::LPanel {
public:
    using LPanel::LPanel;

protected:
    /// Loses a binding when its distributor detaches, ahead of the handlers of the base classes.
    Orn::LNotificationHandler<LMidiLatencyTestPanel> mHandler{*this};
};
