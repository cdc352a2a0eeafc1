#pragma once

#include <FL/Fl_Double_Window.H>

class Fl_Button;

namespace tunecask {

// The about box "バージョン情報": who made the tool and where to reach them. A click on the
// handle shows the full name.
class TV_Form : public Fl_Double_Window {
public:
    TV_Form();
    void ShowModal();

private:
    static void CuteButton1Click(Fl_Widget*, void* self);
    static void Label2Click(Fl_Widget*, void* self);

    Fl_Button* m_label2;
};

} // namespace tunecask
