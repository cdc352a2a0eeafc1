#pragma once

#include <FL/Fl_Double_Window.H>

class Fl_Box;
class Fl_Button;
class Fl_Check_Button;
class Fl_File_Browser;
class Fl_Input;

namespace tunecask {

class TForm2;

// The settings window "設定" over the settings logic of TForm2: black, white text, dragged by
// pressing the left button anywhere on it.
class TForm2Window : public Fl_Double_Window {
public:
    explicit TForm2Window(TForm2& form2);

    // FormShow, then runs until Close.
    void ShowModal();
    int handle(int event) override;

private:
    static void onSkin(Fl_Widget*, void* self);
    static void onColor(Fl_Widget* button, void* self);
    static void onEdit(Fl_Widget* input, void* self);
    static void onCheck(Fl_Widget* box, void* self);
    static void onClose(Fl_Widget*, void* self);
    void updateEnabledEdits();
    void loadValues();

    TForm2& m_form2;
    Fl_File_Browser* m_fileListBox1;
    Fl_Box* m_skinLabel;
    Fl_Button* m_fontButton;
    Fl_Input* m_edit1;
    Fl_Button* m_buttonColorButton;
    Fl_Button* m_buttonFontColorButton;
    Fl_Input* m_edit2;
    Fl_Check_Button* m_waveCheckBox;
    Fl_Input* m_waveEdit;
    Fl_Check_Button* m_deleteCheckBox;
    Fl_Check_Button* m_exeStartCheckBox;
    Fl_Input* m_exeStartEdit;
    Fl_Check_Button* m_lNameCheckBox;
    Fl_Input* m_lMotoEdit;
    Fl_Input* m_lKaetaEdit;
    bool m_dragging = false;
    int m_dragX = 0;
    int m_dragY = 0;
};

} // namespace tunecask
