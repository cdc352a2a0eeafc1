/*
 * Shows one actor's skills as a list, with a help line and, in the menu, a status line held in two
 * member windows. Open has to come first: it keeps a pointer to the actor, so the actor must
 * outlive the use of the list. After that Update, Draw and Close are passed on to all three
 * windows, and the help text follows the cursor from frame to frame.
 */
#include "runtime/scenes/LS_SkillWindow.h"

#include "runtime/app/MainLoop.h"
#include "runtime/battle/PlayerItem.h"
#include "runtime/database/LD_DataBase.h"
#include "runtime/scenes/LS_Environment.h"
#include "runtime/scenes/LS_NumberText.h"

void TLcfSkillWindow::Open(TLcfgPlayerItem& actor)
{
    m_actor = &actor;
    Columns = 2;
    m_help.Setup(0, 0, 320, 32, false);
    // In the menu the list takes the 176 rows below the help and status lines. In other scenes it
    // takes the bottom 80 rows, and the status line is neither set up nor given text here.
    if (SceneEnvironment().SceneNumber() == SceneNumber::Menu) {
        m_status.Setup(0, 32, 320, 32, false);
        drawStatus();
        Setup(0, 64, 320, 176, false);
    } else {
        Setup(0, 160, 320, 80, false);
    }
    ItemCount = actor.SkillCount();
    SetActive(true);
    Refresh();
    updateHelp();
}

void TLcfSkillWindow::drawStatus()
{
    const TLcfVocabulary& words = TLcfDataBase::Current()->Vocabulary;
    TLcfgPlayerItem& a = *m_actor;
    m_status.DrawText(8, 8, true, 0, a.Name());
    m_status.DrawText(88, 8, true, 1, words.Text(TLcfVocabulary::LevelShort));
    m_status.DrawText(100, 8, true, 0, FormatNumber("%2d", a.Level));
    m_status.DrawText(132, 8, true, a.LeadingConditionColor(), a.LeadingConditionName());
    m_status.DrawText(192, 8, true, 1, words.Text(TLcfVocabulary::HpShort));
    m_status.DrawText(204, 8, true, a.HpColor(), FormatNumber("%3d", a.Hp));
    m_status.DrawText(222, 8, true, 0, FormatNumber("/%3d", a.MaxHp()));
    m_status.DrawText(258, 8, true, 1, words.Text(TLcfVocabulary::SpShort));
    m_status.DrawText(270, 8, true, a.SpColor(), FormatNumber("%3d", a.Sp));
    m_status.DrawText(288, 8, true, 0, FormatNumber("/%3d", a.MaxSp()));
}

int TLcfSkillWindow::SkillAt(int index) const
{
    return m_actor != nullptr ? m_actor->SkillAt(index) : 0;
}

void TLcfSkillWindow::SelectSkill(int skill)
{
    for (int i = 0; i < ItemCount; ++i) {
        if (SkillAt(i) == skill) {
            SetCursor(i);
            return;
        }
    }
}

void TLcfSkillWindow::DrawItem(int x, int y, int index)
{
    const TLcfSkillItem* skill = TLcfDataBase::Current()->Skill.Find(SkillAt(index));
    if (skill == nullptr || m_actor == nullptr) {
        return;
    }
    int colour = m_actor->CanUseSkill(skill->Number) ? 0 : 3;
    DrawText(x, y, false, colour, skill->Name);
    DrawText(x + 120, y, false, colour, FormatNumber("-%3d", m_actor->SkillSpCost(*skill)));
}

void TLcfSkillWindow::updateHelp()
{
    // An empty list, a cursor past its end or an id the database does not know blanks the help
    // line.
    const TLcfSkillItem* skill = Cursor < ItemCount ? TLcfDataBase::Current()->Skill.Find(SkillAt(Cursor)) : nullptr;
    m_help.SetText(skill != nullptr ? skill->Description : std::string());
}

void TLcfSkillWindow::Update()
{
    // The base class runs first, so updateHelp below reads the cursor as this frame left it.
    TLcfWindow::Update();
    m_help.Update();
    m_status.Update();
    if (IsOpen()) {
        updateHelp();
    }
}

void TLcfSkillWindow::Draw(TVelinBoard& board)
{
    TLcfWindow::Draw(board);
    m_help.Draw(board);
    m_status.Draw(board);
}

void TLcfSkillWindow::Close()
{
    TLcfWindow::Close();
    m_help.Close();
    m_status.Close();
}
