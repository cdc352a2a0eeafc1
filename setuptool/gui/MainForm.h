/*
 * Declares the FLTK window that TForm1 drives through the IMainWindow interface. The public
 * overrides change what is shown, while the static callbacks and keyDown carry user input the
 * other way. Attach has to be called before input can reach the forms.
 */
#pragma once

#include "setuptool/core/MainWindow.h"

#include <FL/Fl_Double_Window.H>
#include <memory>
#include <vector>

class Fl_Box;
class Fl_Browser;
class Fl_Button;
class Fl_Image;
class Fl_Progress;

namespace tunecask {

class TForm1;
class TForm2;

// The main window "Form1" (title "Melodrop"): the background picture with the count, the free
// and required space lines, the start button and the progress bar.
class TForm1Window : public Fl_Double_Window, public IMainWindow {
public:
    TForm1Window();
    ~TForm1Window() override;

    // Keeps pointers without taking ownership, so both forms must exist for as long as the window
    // handles events.
    void Attach(TForm1& form1, TForm2& form2);
    void FillSongList(const std::vector<std::string>& songs);

    int handle(int event) override;

    void Beep() override;
    void ShowMessage(const std::string& text) override;
    void ShowInformation(const std::string& text) override;
    bool AskYesNo(const std::string& text) override;
    void SetRemainingText(const std::string& text) override;
    void SetCountLabelsVisible(bool visible) override;
    void SetFreeSpaceText(const std::string& text) override;
    void SetRequiredSpaceText(const std::string& text) override;
    void SetLabelColor(TColor color) override;
    void SetStartButtonCaption(const std::string& caption) override;
    void SetStartButtonEnabled(bool enabled) override;
    void SetStartButtonColor(TColor color) override;
    void SetStartButtonFontColor(TColor color) override;
    void SetProgress(int64_t maximum, int64_t position) override;
    // Returns false and leaves the shown picture alone when the file can't be used.
    bool SetBackgroundPicture(const std::string& fileName) override;
    void ProcessMessages() override;
    void Terminate() override;

private:
    static void onStart(Fl_Widget*, void* self);
    static void onClose(Fl_Widget*, void* self);
    void showStandardPicture();
    // Takes ownership of the picture and stretches it to the picture area if its size differs.
    void showPicture(std::unique_ptr<Fl_Image> picture);
    bool keyDown(int key);

    // Null until Attach; the event handlers test it before use.
    TForm1* m_form1 = nullptr;
    TForm2* m_form2 = nullptr;
    // The widgets below are children of the window, and FLTK deletes them with it.
    Fl_Box* m_image2;
    Fl_Box* m_label2;
    Fl_Box* m_kyokuLabel;
    Fl_Box* m_label4;
    Fl_Box* m_label3;
    Fl_Box* m_label1;
    Fl_Button* m_cuteButton1;
    Fl_Progress* m_timeProgress;
    Fl_Browser* m_listBox1;
    // The image that m_image2 shows; the box itself doesn't own it.
    std::unique_ptr<Fl_Image> m_picture;
    // Pixel data that the standard picture points into.
    std::vector<unsigned char> m_standardPixels;
};

} // namespace tunecask
