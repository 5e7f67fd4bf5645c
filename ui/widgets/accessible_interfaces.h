// What assistive technology is told about the two hand-painted controls:
// an output box is a read-only text whose name is its caption and whose
// value is its line; the page control is a page tab list with one page tab
// per page, named by its caption, the current one selected. Qt's own
// interfaces cover every other control.
#pragma once

namespace galvora::ui {

/// Installs the interfaces of OutputBox and PageControl; later calls do nothing.
/// Cheap: the interfaces themselves are made only when a client asks.
void install_accessible_interfaces();

} // namespace galvora::ui
