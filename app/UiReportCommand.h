#pragma once
// The developer script command "ui-report": one JSON line per visible text label and per enabled,
// visible button of the screen (see engine/ui/UiReport.h). Developer mode only.
void RegisterUiReportCommand();
