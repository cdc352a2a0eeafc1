#pragma once

#include "runtime/scenes/GameWindows.h"

#include <array>
#include <vector>

class TLcfgPlayerItem;

// The party shown as blocks of 58 pixels, one per member, each with the member's face. The
// cursor covers one block, or all of them for something that affects the whole party.
class TLcfMenuMemberWindow : public TLcfWindow {
public:
    static constexpr int kBlock = 58;
    static constexpr int kFaceSize = 48;

    // The party members, leader first.
    static std::vector<TLcfgPlayerItem*> Members();

    // Places the window and draws the members.
    void Open(int x, int width);
    // One cursor over every member (true), or the usual one a member.
    void SetWholeParty(bool whole) { m_wholeParty = whole; }
    // The cursor stays on one member (a skill on its user).
    void SetFixed(bool fixed) { m_fixed = fixed; }
    bool WholeParty() const { return m_wholeParty; }
    // The member under the cursor (null when none).
    TLcfgPlayerItem* Member() const;

    TRect GetCursorRect(int index) const override;
    TRect GetItemRect(int index) const override { return GetCursorRect(index); }
    void HandleInput() override;
    void Refresh() override;
    void Draw(TVelinBoard& board) override;

protected:
    // The block of member i at y0 = 58 x i.
    virtual void DrawMember(const TLcfgPlayerItem& member, int y0) = 0;
    virtual int CursorWidth() const = 0;

private:
    std::vector<TLcfgPlayerItem*> m_members;
    std::array<TVelinSheet, 4> m_faces;
    bool m_wholeParty = false;
    bool m_fixed = false;
};

// The party overview of the menu's first page: name, title, level, condition, experience, HP, SP.
class TLcfMenuStatusWindow1 : public TLcfMenuMemberWindow {
public:
    void Open() { TLcfMenuMemberWindow::Open(88, 232); }

protected:
    void DrawMember(const TLcfgPlayerItem& member, int y0) override;
    int CursorWidth() const override { return 160; }
};

// The target choice for an item or a skill, with two small windows for what is being used.
class TLcfMenuStatusWindow2 : public TLcfMenuMemberWindow {
public:
    void Open();
    // The two small windows: the name, then the label and its figure at the figure's x.
    void ShowUse(const std::string& name, const std::string& label, const std::string& figure, int figureX);
    void Update() override;
    void Draw(TVelinBoard& board) override;
    void Close() override;

protected:
    void DrawMember(const TLcfgPlayerItem& member, int y0) override;
    int CursorWidth() const override { return 112; }

private:
    TLcfWindow m_name;
    TLcfWindow m_count;
};
