#include "runtime/scenes/LS_SaveFileWindow.h"

#include "runtime/app/AssetLookup.h"
#include "runtime/database/LD_DataBase.h"
#include "runtime/scenes/LS_Environment.h"
#include "runtime/scenes/LS_NumberText.h"

void TLcfSaveFileWindow::Prepare(int slot, bool saveMode)
{
    const TLcfVocabulary& words = TLcfDataBase::Current()->Vocabulary;
    const std::string& label = words.Text(TLcfVocabulary::SlotLabel);
    Columns = 1;
    Setup(0, 0, 320, 64, false);
    ItemCount = 1;
    // The cursor covers the slot's title only: the word, the 3-pixel gap and the two-digit number
    // (6 x length + 15 pixels from x 8), with the 4 pixels on each side every cursor has. A cursor
    // of the title's own width would start 4 pixels left of it and end inside the number.
    ItemWidth = 6 * static_cast<int>(label.size()) + 15;

    m_slot = slot;
    TLcfSlotSummary summary;
    bool saved = SceneEnvironment().ReadSlotSummary(slot, summary) && summary.SaveTime > 0;
    m_saveTime = saved ? summary.SaveTime : 0;

    DrawText(8, 8, true, saved || saveMode ? 0 : 3, label + '\x01' + FormatNumber("%2d", slot));
    for (TVelinSheet& face : m_faces) {
        face.SetSize(kFaceSize, kFaceSize);
        face.Clear();
        face.Transparent = true;
    }
    if (!saved) {
        return;
    }
    DrawText(8, 24, true, 0, summary.LeaderName);
    DrawText(8, 40, true, 1, words.Text(TLcfVocabulary::LevelShort));
    DrawText(20, 40, true, 0, FormatNumber("%2d", summary.LeaderLevel));
    DrawText(50, 40, true, 1, words.Text(TLcfVocabulary::HpShort));
    DrawText(62, 40, true, 0, FormatNumber("%3d", summary.LeaderHp));
    for (int i = 0; i < kFaces; ++i) {
        const std::string& name = summary.FaceName[static_cast<size_t>(i)];
        if (name.empty()) {
            continue;
        }
        int f = summary.FaceIndex[static_cast<size_t>(i)];
        TVelinSheet& face = m_faces[static_cast<size_t>(i)];
        face.LoadFromFileAt(ResolveAsset(name, AssetFolder::FaceSet, PictureExtensions),
                            TPoint{(f % 4) * kFaceSize, (f / 4) * kFaceSize}, RaiseErrors::No);
        face.Transparent = true;
    }
}

void TLcfSaveFileWindow::Draw(TVelinBoard& board)
{
    TLcfWindow::Draw(board);
    if (!IsCreated()) {
        return;
    }
    for (int i = 0; i < kFaces; ++i) {
        TVelinSheet& face = m_faces[static_cast<size_t>(i)];
        board.Draw(Left + 96 + 56 * i, Top + 8, face, Bounds(0, 0, kFaceSize, kFaceSize));
    }
}
