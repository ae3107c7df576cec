#pragma once

#include "ornframework/Controls/Dialog.h"

/// The class of an About box. The program has no such box, so no skin names it.
class LAboutDlg : public Orn::LDialog {
public:
    using LDialog::LDialog;
};
