#pragma once

#include <string>

// The editor's four pages as layout documents.
namespace voskar::layoutgen {

// The main page: both speaker views ("main_" and "room_" components) and the main view's widgets.
std::string mainPage();
// The settings overlay.
std::string settingsPage();
// The warning overlay shown while audio is disabled.
std::string warningPage();
// The brand overlay.
std::string brandPage();

} // namespace voskar::layoutgen
