/*
 * Runs a scene's frames and the changes between scenes: fades, flashes and picture transitions,
 * which block until they end. The fades and the flash go through DrawFrame, which draws with the
 * scene's own Draw and then waits, so a frame skipped for lag still takes its time. ShowScreen and
 * EraseScreen fill an old and a new picture and hand them to runTransition, which brings the board
 * from one to the other. Input is flushed at the end, so keys pressed meanwhile do not reach the
 * scene.
 */
#include "runtime/scenes/GameWindows.h"

#include "runtime/input/MultiInput.h"
#include "runtime/scenes/LS_Environment.h"
#include "runtime/scenes/LS_Transition.h"
#include "runtime/velin/VelinDraw.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kFull = 100;
constexpr int kCrossFadeSteps = 41;

} // namespace

TLcfScene::TLcfScene(TVelinDraw& draw) : m_draw(draw)
{
    m_oldPicture.SetSize(kScreenWidth, kScreenHeight);
    m_newPicture.SetSize(kScreenWidth, kScreenHeight);
}

void TLcfScene::Initialize()
{
    m_oldPicture.Clear();
    m_newPicture.Clear();
}

TVelinBoard& TLcfScene::Screen()
{
    return m_draw.Board();
}

bool TLcfScene::drawAllowed()
{
    // Drawing stops once the lag reaches half the allowed maximum and resumes when it falls below
    // that.
    return m_draw.GetLag() < m_draw.MaxLag() / 2;
}

void TLcfScene::presentIfAllowed()
{
    if (drawAllowed()) {
        m_draw.Present();
    }
}

void TLcfScene::flushInput()
{
    if (MultiInput != nullptr) {
        MultiInput->Flush();
    }
}

void TLcfScene::DrawFrame()
{
    if (drawAllowed()) {
        Draw(Screen());
        m_draw.Present();
    }
    m_draw.WaitFrame();
}

void TLcfScene::DrawFrames(int count)
{
    for (int i = 0; i < count; ++i) {
        DrawFrame();
    }
}

void TLcfScene::LeaveForPlay(const std::function<void()>& leave)
{
    TLcfSceneEnvironment& game = SceneEnvironment();
    game.PlaySystemSound(SystemSound::Decision);
    game.FadeOutMusic(800);
    leave();
    DrawFrames(48);
    game.StopMusic();
    DrawFrames(16);
}

void TLcfScene::FadeIn(double step)
{
    TVelinBoard& screen = Screen();
    // A step that does not move would never end the loop.
    if (step <= 0) {
        screen.Brightness = std::max(screen.Brightness, kFull);
    }
    // The level is a double because Brightness holds whole numbers. With a step of 0.5 from 0 the
    // levels 0.5 and 1.0 show as 0 and 1; adding to Brightness itself would be cut back to 0
    // without end.
    double level = screen.Brightness;
    while (screen.Brightness < kFull) {
        level += step;
        screen.Brightness = std::min(static_cast<int>(level), kFull);
        DrawFrame();
    }
    Draw(screen);
    m_draw.Present();
    flushInput();
}

void TLcfScene::FadeOut(double step)
{
    TVelinBoard& screen = Screen();
    // A step of zero or less goes dark at once and skips the loop, which it could not end.
    if (step <= 0) {
        screen.Brightness = std::min(screen.Brightness, 0);
    }
    double level = screen.Brightness;
    while (screen.Brightness > 0) {
        level -= step;
        screen.Brightness = std::max(static_cast<int>(level), 0);
        DrawFrame();
    }
    Draw(screen);
    m_draw.Present();
    flushInput();
}

void TLcfScene::FlashScreen()
{
    TVelinBoard& screen = Screen();
    for (int flash = 0; flash < 2; ++flash) {
        // Ten levels, 200 down to 110, run twice: 20 frames, all brighter than the normal 100.
        for (int level = 200; level >= 110; level -= 10) {
            screen.Brightness = level;
            DrawFrame();
        }
    }
    screen.Brightness = kFull;
    Draw(screen);
    m_draw.Present();
    flushInput();
}

void TLcfScene::ShowScreen(int type)
{
    TVelinBoard& screen = Screen();
    // Type 0 keeps the brightness, because runTransition reads it to choose between a fade in and
    // a cross-fade.
    if (type != 0) {
        screen.Brightness = kFull;
    }
    m_oldPicture.CopyBoard(0, 0, screen, screen.GetBounds());
    Draw(screen);
    m_newPicture.CopyBoard(0, 0, screen, screen.GetBounds());
    // The new scene was drawn on the board just to be copied, so the old picture goes back before
    // the transition's first frame.
    screen.CopyBoard(0, 0, m_oldPicture, m_oldPicture.GetBounds());
    runTransition(type, true);
    flushInput();
}

void TLcfScene::EraseScreen(int type)
{
    TVelinBoard& screen = Screen();
    Draw(screen);
    m_oldPicture.CopyBoard(0, 0, screen, screen.GetBounds());
    m_newPicture.Clear();
    runTransition(type, false);
    screen.Brightness = 0;
    Draw(screen);
    flushInput();
}

void TLcfScene::runTransition(int type, bool showing)
{
    TVelinBoard& screen = Screen();
    if (type == 0) {
        if (!showing) {
            FadeOut(kTransitionFade);
        } else if (screen.Brightness < kFull) {
            FadeIn(kTransitionFade);
        } else {
            for (int s = 0; s < kCrossFadeSteps; ++s) {
                if (drawAllowed()) {
                    CrossFadeStep(screen, m_oldPicture, m_newPicture, s);
                    m_draw.Present();
                }
                m_draw.WaitFrame();
            }
        }
        return;
    }
    if (type == TLcfTransition::kLastType) {
        screen.CopyBoard(0, 0, m_newPicture, m_newPicture.GetBounds());
        m_draw.Present();
        return;
    }
    TLcfTransition transition(type, showing, m_oldPicture, m_newPicture, TransitionCentre(), &TransitionRandom);
    for (int s = 0; s < TLcfTransition::kSteps; ++s) {
        if (type > TLcfTransition::kLastType) {
            // An unknown type lets the time pass with the picture unchanged.
        } else if (TLcfTransition::Accumulates(type)) {
            // These types build on the steps before, so a step is run even when lag forbids
            // presenting it. The other types may drop a step.
            transition.Step(screen, s);
            presentIfAllowed();
        } else if (drawAllowed()) {
            transition.Step(screen, s);
            m_draw.Present();
        }
        m_draw.WaitFrame();
    }
}
