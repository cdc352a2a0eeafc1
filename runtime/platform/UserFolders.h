#pragma once

#include <string>

// The user's folders, each with a trailing "/"; empty when the system cannot say.
// Documents: $XDG_DOCUMENTS_DIR, else ~/Documents. Desktop: $XDG_DESKTOP_DIR, else ~/Desktop.
std::string userDocumentsFolder();
std::string userDesktopFolder();
std::string systemTempFolder();
