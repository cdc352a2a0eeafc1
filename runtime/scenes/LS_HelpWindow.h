#pragma once

#include "runtime/scenes/GameWindows.h"

#include <string>

// One line of help or prompt text.
class TLcfHelpWindow : public TLcfWindow {
public:
    // Single-byte spaces become half spaces (byte 1); refreshes only when the text changed.
    void SetText(const std::string& text);
    const std::string& Text() const { return m_text; }

    void Refresh() override;
    // Also forgets the text.
    void Close() override;

private:
    std::string m_text;
};
