/*
 * Shows the party as a column of blocks, with text painted into the window's sheets and the face
 * pictures laid over them at drawing time. Opening collects the members and loads their faces,
 * then refreshes. A refresh repaints the text from the members' present values, while the list
 * itself and the faces change only with the next opening. The two derived windows supply the
 * layout of a block and the cursor's width. The second one also carries two small windows for what
 * is being used, which follow it through update, drawing and closing.
 */
#include "runtime/scenes/LS_MenuStatusWindow.h"

#include "runtime/app/AssetLookup.h"
#include "runtime/battle/BattlerWorld.h"
#include "runtime/battle/PlayerItem.h"
#include "runtime/database/LD_DataBase.h"
#include "runtime/scenes/LS_NumberText.h"

#include <cstdio>

namespace {

// Looked up at each call, so the terms come from whichever database is current. A database must be
// loaded before a block is drawn, since the pointer is followed unchecked.
const TLcfVocabulary& words()
{
    return TLcfDataBase::Current()->Vocabulary;
}

} // namespace

// Keeps the order of the party's units and skips a unit that is not a TLcfgPlayerItem, so the list
// can be shorter than the party.
std::vector<TLcfgPlayerItem*> TLcfMenuMemberWindow::Members()
{
    std::vector<TLcfgPlayerItem*> members;
    for (TLcfgUnitItem* unit : BattlerWorld().PartyBattlers()) {
        if (auto* actor = dynamic_cast<TLcfgPlayerItem*>(unit)) {
            members.push_back(actor);
        }
    }
    return members;
}

void TLcfMenuMemberWindow::Open(int x, int width)
{
    Columns = 1;
    Setup(x, 0, width, 240, false);
    // The pointers are kept until the next Open, so the members must outlive that time. After a
    // change of party the window has to be opened again, as Refresh alone would draw the old list.
    m_members = Members();
    // There are four face sheets, and Draw uses the member's index to pick one. Cutting the list
    // here keeps that index in range.
    if (m_members.size() > m_faces.size()) {
        m_members.resize(m_faces.size());
    }
    ItemCount = static_cast<int>(m_members.size());
    // The faces come from the members themselves, like the rest of the blocks, so the windows
    // show whatever party the battlers' world gives.
    for (size_t i = 0; i < m_faces.size(); ++i) {
        TVelinSheet& face = m_faces[i];
        face.SetSize(kFaceSize, kFaceSize);
        // Emptied even when no member takes this slot, so that a face from an earlier, larger
        // party does not stay.
        face.Clear();
        face.Transparent = true;
        if (i < m_members.size()) {
            // A face picture holds cells of 48 pixels, four to a row. Face 6 is column 2, row 1,
            // and is read from (96, 48).
            int f = m_members[i]->FaceIndex();
            face.LoadFromFileAt(ResolveAsset(m_members[i]->FaceName(), AssetFolder::FaceSet, PictureExtensions),
                                TPoint{(f % 4) * kFaceSize, (f / 4) * kFaceSize}, RaiseErrors::No);
            face.Transparent = true;
        }
    }
    Refresh();
}

// The range check covers an empty party and a negative cursor. With the cursor over the whole
// party this still gives the one member at Cursor, so callers must ask WholeParty first.
TLcfgPlayerItem* TLcfMenuMemberWindow::Member() const
{
    return Cursor >= 0 && Cursor < static_cast<int>(m_members.size()) ? m_members[static_cast<size_t>(Cursor)]
                                                                      : nullptr;
}

TRect TLcfMenuMemberWindow::GetCursorRect(int index) const
{
    // Runs from the top of the first cell to the bottom of the last. Three members give 58 * 3 -
    // 10 = 164 pixels from y 6, ending at 170, just where the third cell (122 + 48) ends. An empty
    // party would give -10, hence the floor of 0.
    if (m_wholeParty) {
        return Bounds(64, 6, CursorWidth(), std::max(0, kBlock * ItemCount - 10));
    }
    return Bounds(64, kBlock * index + 6, CursorWidth(), 48);
}

// In both special modes the input is dropped here, so Cursor keeps the value it had.
void TLcfMenuMemberWindow::HandleInput()
{
    if (!m_wholeParty && !m_fixed) {
        TLcfWindow::HandleInput();
    }
}

void TLcfMenuMemberWindow::Refresh()
{
    if (!IsCreated()) {
        return;
    }
    // The clean frame goes back first and wipes the old text and cursor. Without it the new blocks
    // would be laid over the previous ones.
    WindowSheet().CopyRect(0, 0, FrameSheet(), FrameSheet().GetBounds());
    Contents().FillRect(Contents().GetBounds(), 0);
    for (size_t i = 0; i < m_members.size(); ++i) {
        DrawMember(*m_members[i], kBlock * static_cast<int>(i));
    }
    // The blocks are drawn whole: straight onto the window, the cursor's cell over them.
    WindowSheet().CopyRect(0, 0, Contents(), Bounds(0, 0, Width, Height));
    DrawCell(Cursor, true);
}

void TLcfMenuMemberWindow::Draw(TVelinBoard& board)
{
    TLcfWindow::Draw(board);
    if (!IsOpen()) {
        return;
    }
    // The faces are not part of the window's contents, so they are put on the board at each
    // drawing, after the window and only while it is open. They cover x 8 to 56, clear of the text
    // that starts at 64.
    for (size_t i = 0; i < m_members.size(); ++i) {
        TVelinSheet& face = m_faces[i];
        board.Draw(Left + 8, Top + kBlock * static_cast<int>(i) + 8, face, face.GetBounds());
    }
}

void TLcfMenuStatusWindow1::DrawMember(const TLcfgPlayerItem& m, int y0)
{
    DrawText(64, y0 + 8, false, 0, m.Name());
    DrawText(152, y0 + 8, false, 0, m.Title());
    DrawText(64, y0 + 24, false, 1, words().Text(TLcfVocabulary::LevelShort));
    DrawText(64, y0 + 40, false, 1, words().Text(TLcfVocabulary::ExpShort));
    DrawText(76, y0 + 24, false, 0, FormatNumber("%2d", m.Level));
    DrawText(106, y0 + 24, false, m.LeadingConditionColor(), m.LeadingConditionName());
    // The dashes stand for a member at the level limit, who has no next level to count towards.
    // They are as long as two six-digit numbers and the slash, so the column keeps its width.
    std::string experience = "------/------";
    if (m.Level < m.EffectiveMaxLevel()) {
        char text[32];
        std::snprintf(text, sizeof text, "%6d/%6d", m.Experience, m.NextLevelExperience());
        experience = text;
    }
    DrawText(76, y0 + 40, false, 0, experience);
    DrawText(170, y0 + 24, false, 1, words().Text(TLcfVocabulary::HpShort));
    DrawText(170, y0 + 40, false, 1, words().Text(TLcfVocabulary::SpShort));
    // The current value has a colour of its own, so it is drawn apart from the maximum. Three
    // digits of 6 pixels from x 182 end at 200, where the slash begins.
    DrawText(182, y0 + 24, false, m.HpColor(), FormatNumber("%3d", m.Hp));
    DrawText(200, y0 + 24, false, 0, FormatNumber("/%3d", m.MaxHp()));
    DrawText(182, y0 + 40, false, m.SpColor(), FormatNumber("%3d", m.Sp));
    DrawText(200, y0 + 40, false, 0, FormatNumber("/%3d", m.MaxSp()));
}

void TLcfMenuStatusWindow2::Open()
{
    // This window and the two small ones share the 320 pixels of the screen: 136 on the left, 184
    // on the right.
    TLcfMenuMemberWindow::Open(136, 184);
    m_name.Setup(0, 0, 136, 32, false);
    m_count.Setup(0, 32, 136, 32, false);
}

// Open has to come first, because it sets up both small windows.
void TLcfMenuStatusWindow2::ShowUse(const std::string& name, const std::string& label, const std::string& figure,
                                    int figureX)
{
    m_name.Refresh();
    m_name.DrawText(8, 8, true, 0, name);
    m_count.Refresh();
    m_count.DrawText(8, 8, true, 1, label);
    m_count.DrawText(figureX, 8, true, 0, figure);
}

void TLcfMenuStatusWindow2::DrawMember(const TLcfgPlayerItem& m, int y0)
{
    DrawText(64, y0 + 8, false, 0, m.Name());
    DrawText(64, y0 + 24, false, 1, words().Text(TLcfVocabulary::LevelShort));
    DrawText(76, y0 + 24, false, 0, FormatNumber("%2d", m.Level));
    DrawText(64, y0 + 40, false, m.LeadingConditionColor(), m.LeadingConditionName());
    DrawText(122, y0 + 24, false, 1, words().Text(TLcfVocabulary::HpShort));
    DrawText(122, y0 + 40, false, 1, words().Text(TLcfVocabulary::SpShort));
    DrawText(134, y0 + 24, false, m.HpColor(), FormatNumber("%3d", m.Hp));
    DrawText(134, y0 + 40, false, m.SpColor(), FormatNumber("%3d", m.Sp));
    DrawText(152, y0 + 24, false, 0, FormatNumber("/%3d", m.MaxHp()));
    DrawText(152, y0 + 40, false, 0, FormatNumber("/%3d", m.MaxSp()));
}

// The base class knows nothing of the two small windows, so Update, Draw and Close each have to
// pass the call on. Leaving them out of Close would keep them on the screen.
void TLcfMenuStatusWindow2::Update()
{
    TLcfMenuMemberWindow::Update();
    m_name.Update();
    m_count.Update();
}

void TLcfMenuStatusWindow2::Draw(TVelinBoard& board)
{
    TLcfMenuMemberWindow::Draw(board);
    m_name.Draw(board);
    m_count.Draw(board);
}

void TLcfMenuStatusWindow2::Close()
{
    TLcfMenuMemberWindow::Close();
    m_name.Close();
    m_count.Close();
}
