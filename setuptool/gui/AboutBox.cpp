/*
 * Shows a small modal window with the tool's maker and contact. ShowModal runs its own event loop
 * until the window is hidden, which the Close button does through its static callback. The
 * callbacks get the form itself as their data pointer.
 */
#include "setuptool/gui/AboutBox.h"

#include "setuptool/gui/Widgets.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Output.H>

namespace tunecask {

namespace {

const char kHandle[] = "norvale-dev";
const char kFullName[] = "The Norvale Project";
const char kContact[] = "tunecask@example.org";

} // namespace

TV_Form::TV_Form() : Fl_Double_Window(300, 130, "バージョン情報")
{
    color(FL_BLACK);
    makeWhiteText(14, 12, 150, 20, "プログラマー");
    // A button without a box looks like plain text but still receives the click.
    m_label2 = new Fl_Button(30, 34, 250, 20, nullptr);
    m_label2->copy_label(kHandle);
    m_label2->box(FL_NO_BOX);
    m_label2->labelcolor(FL_WHITE);
    m_label2->labelsize(12);
    m_label2->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
    m_label2->visible_focus(0);
    m_label2->callback(Label2Click, this);
    makeWhiteText(14, 58, 200, 20, "メールアドレス（連絡先）");
    // An Fl_Output can't be edited, yet its text can be selected and copied.
    auto* contact = new Fl_Output(30, 80, 250, 20);
    contact->box(FL_FLAT_BOX);
    contact->color(FL_BLACK);
    contact->textcolor(FL_WHITE);
    contact->textsize(12);
    contact->value(kContact);
    auto* close = new Fl_Button(210, 104, 80, 20, "Close");
    close->box(FL_FLAT_BOX);
    close->color(fl_rgb_color(40, 40, 40));
    close->labelcolor(FL_WHITE);
    close->callback(CuteButton1Click, this);
    end();
}

void TV_Form::ShowModal()
{
    set_modal();
    show();
    while (shown()) {
        Fl::wait();
    }
}

void TV_Form::CuteButton1Click(Fl_Widget*, void* self)
{
    static_cast<TV_Form*>(self)->hide();
}

void TV_Form::Label2Click(Fl_Widget*, void* self)
{
    auto* form = static_cast<TV_Form*>(self);
    form->m_label2->copy_label(kFullName);
    // The button has no box to paint over its old text, so the whole window is drawn again.
    form->redraw();
}

} // namespace tunecask
