/*
 * Implements the main window as a thin view: widget events go to TForm1, which drives the display
 * back through the IMainWindow setters. Start clicks, close requests and the F1 and F12 keys are
 * the inputs, and without attached forms they have no effect on the program. The background is
 * either a drawn gradient or a skin file, and both go through showPicture, which keeps the box's
 * image pointer and the owned picture in step.
 */
#include "setuptool/gui/MainForm.h"

#include "setuptool/core/Form1.h"
#include "setuptool/core/Form2.h"
#include "setuptool/core/Messages.h"
#include "setuptool/core/ToolFolder.h"
#include "setuptool/gui/AboutBox.h"
#include "setuptool/gui/Colors.h"
#include "setuptool/gui/MainLayout.h"
#include "setuptool/gui/SettingsForm.h"
#include "setuptool/gui/Widgets.h"

#include <FL/Fl.H>
#include <FL/Fl_BMP_Image.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_JPEG_Image.H>
#include <FL/Fl_Progress.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/fl_ask.H>

namespace tunecask {

TForm1Window::TForm1Window() : Fl_Double_Window(layout::kWindowWidth, layout::kWindowHeight, text::kApplicationTitle)
{
    using namespace layout;
    color(FL_BLACK);
    // Created first, since FLTK draws children in order and the labels have to appear on top of
    // the picture.
    m_image2 = new Fl_Box(FL_FLAT_BOX, 0, 0, kWindowWidth, kPictureHeight, nullptr);
    m_image2->color(FL_BLACK);
    m_label2 = makeWhiteText(20, 30, 34, 40, text::kCountBefore, 22, FL_ALIGN_RIGHT);
    m_kyokuLabel = makeWhiteText(56, 26, 70, 48, "0", 36, FL_ALIGN_CENTER);
    m_label4 = makeWhiteText(128, 30, 90, 40, text::kCountAfter, 22, FL_ALIGN_LEFT);
    m_label3 = makeWhiteText(10, 104, 330, 22, "", 13, FL_ALIGN_LEFT);
    m_label1 = makeWhiteText(10, 130, 330, 22, text::kRequiredInitial, 13, FL_ALIGN_LEFT);
    m_cuteButton1 = new Fl_Button(kButtonX, kButtonY, kButtonWidth, kButtonHeight, nullptr);
    m_cuteButton1->copy_label(text::kStartCaption);
    m_cuteButton1->box(FL_FLAT_BOX);
    m_cuteButton1->down_box(FL_FLAT_BOX);
    m_cuteButton1->color(FL_BLACK);
    m_cuteButton1->labelcolor(FL_WHITE);
    m_cuteButton1->visible_focus(0);
    m_cuteButton1->callback(onStart, this);
    m_timeProgress = new Fl_Progress(10, 214, 330, 16);
    m_timeProgress->minimum(0);
    m_timeProgress->maximum(100);
    m_timeProgress->value(0);
    m_timeProgress->selection_color(fl_rgb_color(70, 130, 200));
    // Kept hidden: it holds the song names but takes no part in the layout.
    m_listBox1 = new Fl_Browser(0, 0, 10, 10);
    m_listBox1->hide();
    end();
    callback(onClose, this);
    showStandardPicture();
}

TForm1Window::~TForm1Window()
{
    // Members are destroyed before the base class deletes the child widgets, so the box lets go of
    // the picture before m_picture frees it.
    m_image2->image(nullptr);
}

void TForm1Window::Attach(TForm1& form1, TForm2& form2)
{
    m_form1 = &form1;
    m_form2 = &form2;
}

void TForm1Window::FillSongList(const std::vector<std::string>& songs)
{
    // Clearing first makes a second call replace the list instead of extending it.
    m_listBox1->clear();
    for (const std::string& song : songs) {
        m_listBox1->add(song.c_str());
    }
}

// The window's own picture when no skin is chosen: a night-blue gradient with a faint stave.
void TForm1Window::showStandardPicture()
{
    using namespace layout;
    // Three bytes per pixel, 350 * 170 * 3 = 178500 in all. Fl_RGB_Image doesn't copy this array,
    // so it has to be a member that outlives the image.
    m_standardPixels.assign(static_cast<size_t>(kWindowWidth) * kPictureHeight * 3, 0);
    for (int y = 0; y < kPictureHeight; ++y) {
        for (int x = 0; x < kWindowWidth; ++x) {
            unsigned char* p = &m_standardPixels[(static_cast<size_t>(y) * kWindowWidth + x) * 3];
            // Picks the rows 84, 88, 92, 96 and 100, the five lines of the stave.
            bool stave = y >= 84 && y <= 100 && (y - 84) % 4 == 0;
            p[0] = static_cast<unsigned char>(10 + y / 8 + (stave ? 30 : 0));
            p[1] = static_cast<unsigned char>(20 + y / 5 + (stave ? 30 : 0));
            // Blue is the brightest channel and peaks at the bottom right corner with 60 + 84 + 29
            // = 173, so the values stay within a byte.
            p[2] = static_cast<unsigned char>(60 + y / 2 + x / 12 + (stave ? 30 : 0));
        }
    }
    showPicture(std::make_unique<Fl_RGB_Image>(m_standardPixels.data(), kWindowWidth, kPictureHeight, 3));
}

void TForm1Window::showPicture(std::unique_ptr<Fl_Image> picture)
{
    using namespace layout;
    // The box drops its pointer before the assignment below frees the old picture.
    m_image2->image(nullptr);
    if (picture->w() != kWindowWidth || picture->h() != kPictureHeight) {
        // copy makes the resized image before reset deletes the source. A picture that already
        // fits is used directly, as the standard one is.
        picture.reset(picture->copy(kWindowWidth, kPictureHeight)); // stretched, as the Windows image was
    }
    m_picture = std::move(picture);
    m_image2->image(m_picture.get());
    redraw();
}

bool TForm1Window::SetBackgroundPicture(const std::string& fileName)
{
    // The file type is chosen by the name's ending; another ending leaves picture null. On false
    // the current background stays.
    std::unique_ptr<Fl_Image> picture;
    if (endsWithNoCase(fileName, ".bmp")) {
        picture = std::make_unique<Fl_BMP_Image>(fileName.c_str());
    } else if (endsWithNoCase(fileName, ".jpg") || endsWithNoCase(fileName, ".jpeg")) {
        picture = std::make_unique<Fl_JPEG_Image>(fileName.c_str());
    }
    if (!picture || picture->fail() || picture->w() <= 0 || picture->h() <= 0) {
        return false;
    }
    showPicture(std::move(picture));
    return true;
}

void TForm1Window::onStart(Fl_Widget*, void* self)
{
    auto* window = static_cast<TForm1Window*>(self);
    if (window->m_form1) {
        window->m_form1->Button1Click();
    }
}

void TForm1Window::onClose(Fl_Widget*, void* self)
{
    auto* window = static_cast<TForm1Window*>(self);
    if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) {
        return; // Escape does not close a Windows form
    }
    // The form can refuse to close, in which case the window stays open.
    if (window->m_form1 && window->m_form1->FormCloseQuery()) {
        window->Terminate();
    }
}

int TForm1Window::handle(int event)
{
    // FLTK offers a key that no widget used a second time as FL_SHORTCUT, so both events are
    // checked; returning 1 marks the key as used.
    if ((event == FL_KEYDOWN || event == FL_SHORTCUT) && keyDown(Fl::event_key())) {
        return 1;
    }
    return Fl_Double_Window::handle(event);
}

bool TForm1Window::keyDown(int key)
{
    // Keys other than F1 and F12 return false and go on to FLTK's normal handling.
    if (!m_form1 || (key != FL_F + 1 && key != FL_F + 12)) {
        return false;
    }
    TForm1::TKeyAction action = m_form1->CuteButton1KeyDown(key == FL_F + 1 ? TForm1::TKey::F1 : TForm1::TKey::F12);
    if (action == TForm1::TKeyAction::ShowAbout) {
        // Both dialogs live on the stack: ShowModal returns after they are hidden, so they are
        // destroyed right here. The settings window is built anew on each opening and therefore
        // shows the current values.
        TV_Form about;
        about.ShowModal();
    } else if (action == TForm1::TKeyAction::ShowSettings && m_form2) {
        TForm2Window settings(*m_form2);
        settings.ShowModal();
    }
    return true;
}

void TForm1Window::Beep()
{
    fl_beep();
}

void TForm1Window::ShowMessage(const std::string& text)
{
    // FLTK applies this title to the next dialog alone, so it is set before each one.
    fl_message_title(text::kApplicationTitle);
    // The text is passed as an argument and not as the format, so a percent sign in it is shown
    // literally.
    fl_message("%s", text.c_str());
}

void TForm1Window::ShowInformation(const std::string& text)
{
    fl_message_title(text::kApplicationTitle);
    fl_message("%s", text.c_str());
}

bool TForm1Window::AskYesNo(const std::string& text)
{
    fl_message_title(text::kApplicationTitle);
    // The buttons are numbered from 0, so 1 means "はい". Escape or closing the box gives 0 and
    // counts as no.
    return fl_choice("%s", "いいえ", "はい", nullptr, text.c_str()) == 1;
}

void TForm1Window::SetRemainingText(const std::string& text)
{
    m_kyokuLabel->copy_label(text.c_str());
    // Redraws the whole window so that the picture behind the label is painted again before the
    // new text.
    redraw();
}

void TForm1Window::SetCountLabelsVisible(bool visible)
{
    if (visible) {
        m_label2->show();
        m_label4->show();
    } else {
        m_label2->hide();
        m_label4->hide();
    }
    redraw();
}

void TForm1Window::SetFreeSpaceText(const std::string& text)
{
    m_label3->copy_label(text.c_str());
    redraw();
}

void TForm1Window::SetRequiredSpaceText(const std::string& text)
{
    m_label1->copy_label(text.c_str());
    redraw();
}

void TForm1Window::SetLabelColor(TColor color)
{
    for (Fl_Box* label : {m_label2, m_label4, m_kyokuLabel, m_label3, m_label1}) {
        label->labelcolor(toFlColor(color));
    }
    redraw();
}

void TForm1Window::SetStartButtonCaption(const std::string& caption)
{
    m_cuteButton1->copy_label(caption.c_str());
    m_cuteButton1->redraw();
}

void TForm1Window::SetStartButtonEnabled(bool enabled)
{
    if (enabled) {
        m_cuteButton1->activate();
    } else {
        m_cuteButton1->deactivate();
    }
}

void TForm1Window::SetStartButtonColor(TColor color)
{
    m_cuteButton1->color(toFlColor(color));
    m_cuteButton1->redraw();
}

void TForm1Window::SetStartButtonFontColor(TColor color)
{
    m_cuteButton1->labelcolor(toFlColor(color));
    m_cuteButton1->redraw();
}

void TForm1Window::SetProgress(int64_t maximum, int64_t position)
{
    // A maximum of 0 or less is replaced by 100, so the bar's range is not empty before the total
    // is known.
    m_timeProgress->maximum(static_cast<float>(maximum > 0 ? maximum : 100));
    m_timeProgress->value(static_cast<float>(position));
}

void TForm1Window::ProcessMessages()
{
    // Draws pending changes without reading input, so no click or key handler can run in the
    // middle of the caller's work.
    Fl::flush();
}

void TForm1Window::Terminate()
{
    // Fl::run returns once no window is shown.
    while (Fl_Window* window = Fl::first_window()) {
        // A hidden window leaves FLTK's list, so the loop moves on to the next one. Open dialogs
        // are hidden too, which also ends their ShowModal loops.
        window->hide();
    }
}

} // namespace tunecask
