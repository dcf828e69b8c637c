/*
 * Creates the dialog bare, with no layout built or checked.
 */
#include "ui/dlg/DlgCTask.h"

std::unique_ptr<Dlgbase> DlgCTask::create() { return std::make_unique<DlgCTask>(); }
