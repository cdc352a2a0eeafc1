/*
 * Shows the settings dialog and passes each change on to TForm2. The constructor builds the
 * widgets and fills them from TForm2's values; after that the callbacks write changes back as they
 * happen, so there is no cancel step. Which edits can be used is decided by TForm2 and applied by
 * updateEnabledEdits. ShowModal fills the skin list and runs the event loop until onClose hides
 * the window.
 */
#include "setuptool/gui/SettingsForm.h"

#include "setuptool/core/Form2.h"
#include "setuptool/gui/Colors.h"
#include "setuptool/gui/Widgets.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Color_Chooser.H>
#include <FL/Fl_File_Browser.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input.H>
#include <string>

namespace tunecask {

namespace {

constexpr int kWidth = 470;
constexpr int kHeight = 484;

// A new Fl_Group becomes FLTK's current group, so widgets created next turn into its children. The
// caller has to end it, or the following sections would land inside it.
Fl_Group* makeGroup(int x, int y, int w, int h, const char* title)
{
    auto* group = new Fl_Group(x, y, w, h, nullptr);
    group->copy_label(title);
    group->box(FL_ENGRAVED_FRAME);
    group->labelcolor(FL_WHITE);
    group->labelsize(12);
    group->align(FL_ALIGN_TOP_LEFT);
    return group;
}

Fl_Input* makeInput(int x, int y, int w, int h)
{
    auto* input = new Fl_Input(x, y, w, h);
    input->textsize(12);
    // Runs the callback on each change of the text, so the settings follow the typing without
    // waiting for Enter or loss of focus.
    input->when(FL_WHEN_CHANGED);
    return input;
}

Fl_Check_Button* makeCheck(int x, int y, int w, int h, const char* text)
{
    auto* box = new Fl_Check_Button(x, y, w, h, nullptr);
    box->copy_label(text);
    box->labelcolor(FL_WHITE);
    box->labelsize(12);
    box->color(FL_BLACK);
    box->selection_color(FL_WHITE);
    return box;
}

Fl_Button* makeColorButton(int x, int y, int tag)
{
    auto* button = new Fl_Button(x, y, 40, 20);
    button->box(FL_THIN_DOWN_BOX); // a frame that shows even when the colour is black
    button->argument(tag);
    return button;
}

} // namespace

TForm2Window::TForm2Window(TForm2& form2) : Fl_Double_Window(kWidth, kHeight, "設定"), m_form2(form2)
{
    color(FL_BLACK);
    makeGroup(10, 22, 200, 182, "Skin");
    m_fileListBox1 = new Fl_File_Browser(16, 28, 188, 150);
    // One line can be selected at a time and stays highlighted after the click.
    m_fileListBox1->type(FL_HOLD_BROWSER);
    m_fileListBox1->filetype(Fl_File_Browser::FILES);
    // Each letter is given in both cases because the pattern has to match "A.BMP" as well as
    // "a.bmp". The endings are the ones SetBackgroundPicture can load.
    m_fileListBox1->filter("*.{[bB][mM][pP],[jJ][pP][gG],[jJ][pP][eE][gG]}");
    m_fileListBox1->textsize(12);
    m_fileListBox1->callback(onSkin, this);
    m_skinLabel = makeWhiteText(16, 180, 188, 20, "");
    // Closes the Skin group, so the next widgets belong to the window again.
    Fl_Group::current()->end();

    makeWhiteText(222, 22, 80, 20, "文字の色");
    m_fontButton = makeColorButton(310, 22, 1);
    m_fontButton->callback(onColor, this);

    makeGroup(222, 62, 238, 90, "Melodrop Startボタンの設定");
    makeWhiteText(230, 70, 70, 22, "文字");
    m_edit1 = makeInput(300, 70, 150, 22);
    m_edit1->callback(onEdit, this);
    makeWhiteText(230, 98, 70, 20, "ボタンの色");
    m_buttonColorButton = makeColorButton(300, 98, 2);
    m_buttonColorButton->callback(onColor, this);
    makeWhiteText(230, 124, 70, 20, "文字の色");
    m_buttonFontColorButton = makeColorButton(300, 124, 3);
    m_buttonFontColorButton->callback(onColor, this);
    Fl_Group::current()->end();

    makeWhiteText(222, 162, 110, 22, "解凍後の合計容量");
    m_edit2 = makeInput(334, 162, 90, 22);
    m_edit2->callback(onEdit, this);
    makeWhiteText(428, 162, 24, 22, "Ｍ");

    makeGroup(10, 226, 450, 56, "Waveファイルの出力先");
    m_waveCheckBox = makeCheck(16, 230, 300, 22, "exeファイルが有る場所に出力する");
    m_waveCheckBox->callback(onCheck, this);
    m_waveEdit = makeInput(16, 254, 250, 22);
    m_waveEdit->callback(onEdit, this);
    Fl_Group::current()->end();

    m_deleteCheckBox = makeCheck(10, 288, 450, 22, "デコード後にMelodropで使用した全てのファイルを消す（容量削減）");
    m_deleteCheckBox->callback(onCheck, this);

    makeGroup(10, 330, 450, 52, "EXE");
    m_exeStartCheckBox = makeCheck(16, 332, 300, 22, "デコード終了後にゲームを起動する");
    m_exeStartCheckBox->callback(onCheck, this);
    m_exeStartEdit = makeInput(16, 356, 250, 22);
    m_exeStartEdit->callback(onEdit, this);
    Fl_Group::current()->end();

    makeGroup(10, 402, 450, 52, "リネーム");
    m_lNameCheckBox = makeCheck(16, 404, 200, 22, "ＥＸＥファイルを隠す");
    m_lNameCheckBox->callback(onCheck, this);
    makeWhiteText(16, 428, 90, 22, "元のファイル名");
    m_lMotoEdit = makeInput(106, 428, 120, 22);
    m_lMotoEdit->callback(onEdit, this);
    makeWhiteText(232, 428, 100, 22, "変えたファイル名");
    m_lKaetaEdit = makeInput(334, 428, 120, 22);
    m_lKaetaEdit->callback(onEdit, this);
    Fl_Group::current()->end();

    auto* close = new Fl_Button(kWidth - 90, kHeight - 26, 80, 22, "Close");
    close->box(FL_FLAT_BOX);
    close->color(fl_rgb_color(40, 40, 40));
    close->labelcolor(FL_WHITE);
    close->callback(onClose, this);
    end();
    // The window manager's close request takes the same path as the Close button.
    callback(onClose, this);
    // Runs last because it writes into the widgets created above.
    loadValues();
}

// Setting a value from code doesn't run the widget's callback in FLTK, so filling the form doesn't
// write anything back to the settings.
void TForm2Window::loadValues()
{
    const TTunecaskSettings& v = m_form2.Values();
    m_skinLabel->copy_label(v.Skin.c_str());
    m_fontButton->color(toFlColor(v.FontColor));
    m_buttonColorButton->color(toFlColor(v.ButtonColor));
    m_buttonFontColorButton->color(toFlColor(v.ButtonFontColor));
    m_edit1->value(v.ButtonCaption.c_str());
    m_edit2->value(v.RequiredSpace.c_str());
    m_waveCheckBox->value(v.WaveBesideTool);
    m_waveEdit->value(v.WaveFolder.c_str());
    m_deleteCheckBox->value(v.DeleteAfter);
    m_exeStartCheckBox->value(v.StartGame);
    m_exeStartEdit->value(v.GameProgram.c_str());
    m_lNameCheckBox->value(v.RestoreName);
    m_lMotoEdit->value(v.OriginalName.c_str());
    m_lKaetaEdit->value(v.ChangedName.c_str());
    updateEnabledEdits();
}

// Called after loading and after each tick of a check box, so the edits match the settings TForm2
// holds. The two name edits share one condition.
void TForm2Window::updateEnabledEdits()
{
    auto enable = [](Fl_Widget* widget, bool on) {
        if (on) {
            widget->activate();
        } else {
            widget->deactivate();
        }
    };
    enable(m_waveEdit, m_form2.Wave_EditEnabled());
    enable(m_exeStartEdit, m_form2.EXE_Start_EditEnabled());
    enable(m_lMotoEdit, m_form2.NameEditsEnabled());
    enable(m_lKaetaEdit, m_form2.NameEditsEnabled());
}

void TForm2Window::ShowModal()
{
    // FormShow supplies the folder whose files are listed, so it has to run before the load.
    std::filesystem::path skins = m_form2.FormShow();
    m_fileListBox1->load(skins.c_str());
    // The list offers pictures only; the parent folder entry is not one.
    for (int line = m_fileListBox1->size(); line >= 1; --line) {
        const char* text = m_fileListBox1->text(line);
        // The null test comes first because a std::string can't be built from a null pointer.
        if (text == nullptr || std::string(text) == "../") {
            m_fileListBox1->remove(line);
        }
    }
    // Puts the window at the top right: on a screen 1920 wide, x is 1920 - 470 = 1450.
    position(Fl::w() - w(), 0);
    set_modal();
    show();
    while (shown()) {
        Fl::wait();
    }
}

int TForm2Window::handle(int event)
{
    // The child widgets get the event first; a drag of the window starts only from a left press
    // that none of them used.
    int used = Fl_Double_Window::handle(event);
    switch (event) {
    case FL_PUSH:
        if (!used && Fl::event_button() == FL_LEFT_MOUSE) {
            m_dragging = true;
            // Remembers where in the window the press was, in screen coordinates because the
            // window itself moves. Pressed at 1500 with the window at 1450, the offset is 50; with
            // the pointer at 1400 the window then goes to 1350.
            m_dragX = Fl::event_x_root() - x();
            m_dragY = Fl::event_y_root() - y();
            // FLTK sends the drag and release events to the widget that accepted the press, so
            // this has to return 1.
            return 1;
        }
        break;
    case FL_DRAG:
        if (m_dragging) {
            position(Fl::event_x_root() - m_dragX, Fl::event_y_root() - m_dragY);
            return 1;
        }
        break;
    case FL_RELEASE:
        m_dragging = false;
        break;
    default:
        break;
    }
    return used;
}

void TForm2Window::onSkin(Fl_Widget*, void* self)
{
    auto* window = static_cast<TForm2Window*>(self);
    int line = window->m_fileListBox1->value();
    // value is 0 when no line is selected, for example after a click on the empty part of the
    // list.
    if (line > 0) {
        window->m_form2.FileListBox1Click(window->m_fileListBox1->text(line));
        // Read back from the settings and not from the list, so the label shows the name that was
        // stored.
        window->m_skinLabel->copy_label(window->m_form2.Values().Skin.c_str());
        window->redraw();
    }
}

void TForm2Window::onColor(Fl_Widget* button, void* self)
{
    auto* window = static_cast<TForm2Window*>(self);
    int tag = static_cast<int>(button->argument());
    TColor current = window->m_form2.ButtonColorOfTag(tag);
    uchar r = current & 0xFF;
    uchar g = (current >> 8) & 0xFF;
    uchar b = (current >> 16) & 0xFF;
    std::optional<TColor> chosen;
    // Cancel gives 0 and leaves chosen empty; FontButtonClick is called in both cases and can tell
    // them apart by that.
    if (fl_color_chooser("色の設定", r, g, b)) {
        chosen = fromRgb(r, g, b);
        button->color(toFlColor(*chosen));
        button->redraw();
    }
    window->m_form2.FontButtonClick(tag, chosen);
}

// One callback serves the six edits and tells them apart by pointer. The caption and the required
// space go through TForm2's own handlers; the other four are stored directly, exactly as typed.
void TForm2Window::onEdit(Fl_Widget* input, void* self)
{
    auto* window = static_cast<TForm2Window*>(self);
    std::string text = static_cast<Fl_Input*>(input)->value();
    TTunecaskSettings& v = window->m_form2.Values();
    if (input == window->m_edit1) {
        window->m_form2.Edit1Change(text);
    } else if (input == window->m_edit2) {
        window->m_form2.Edit2Change(text);
    } else if (input == window->m_waveEdit) {
        v.WaveFolder = text;
    } else if (input == window->m_exeStartEdit) {
        v.GameProgram = text;
    } else if (input == window->m_lMotoEdit) {
        v.OriginalName = text;
    } else if (input == window->m_lKaetaEdit) {
        v.ChangedName = text;
    }
}

void TForm2Window::onCheck(Fl_Widget* box, void* self)
{
    auto* window = static_cast<TForm2Window*>(self);
    bool checked = static_cast<Fl_Check_Button*>(box)->value() != 0;
    if (box == window->m_waveCheckBox) {
        window->m_form2.Wave_CheckBoxClick(checked);
    } else if (box == window->m_exeStartCheckBox) {
        window->m_form2.EXE_Start_CheckBoxClick(checked);
    } else if (box == window->m_lNameCheckBox) {
        window->m_form2.LName_CheckBoxClick(checked);
    } else if (box == window->m_deleteCheckBox) {
        window->m_form2.Delete_CheckBoxClick(checked);
    }
    // Has to follow the click handlers, since the enabled state is asked from TForm2 after it has
    // taken the new tick.
    window->updateEnabledEdits();
}

void TForm2Window::onClose(Fl_Widget*, void* self)
{
    auto* window = static_cast<TForm2Window*>(self);
    // Escape reaches a window's callback as a shortcut event; ignoring it keeps the dialog open.
    if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) {
        return;
    }
    // TForm2 is told before the window is hidden, whichever way the dialog was closed. Hiding then
    // ends the loop in ShowModal.
    window->m_form2.CuteButton1Click();
    window->hide();
}

} // namespace tunecask
