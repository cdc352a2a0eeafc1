/*
 * Maps battle animations to numbered record chunks, from single cells through frames and timings
 * up to the whole animation. In each item class Describe ties a chunk id to a field and its
 * default, while Clear puts the fields back to those defaults. An animation also needs a frame
 * list: Describe notes whether the record brought one, and Loaded makes twenty empty frames if it
 * did not. Clear must therefore run before reading, so that the note from an earlier load is gone.
 */
#include "runtime/database/LD_Animation.h"

void TLcfAnimationCellItem::Describe(int32_t id, TCatalogVarData& d, bool)
{
    // clang-format off
    switch (id) {
    case 1: d.ByteDefault(Visible, 1).Named("visible"); break;
    case 2: d.Int(Cell, 0).Named("cell"); break;
    case 3: d.Int(X, 0).Named("x"); break;
    case 4: d.Int(Y, 0).Named("y"); break;
    // A value equal to the default given here is left out when saving, so the default must match
    // Clear: a zoom of 100 is not written and comes back as 100 only because Clear sets it.
    case 5: d.Int(Zoom, 100).Named("zoom"); break;
    case 6: d.Int(Red, 100).Named("red"); break;
    case 7: d.Int(Green, 100).Named("green"); break;
    case 8: d.Int(Blue, 100).Named("blue"); break;
    case 9: d.Int(Saturation, 100).Named("saturation"); break;
    case 10: d.Int(Transparency, 0).Named("transparency"); break;
    }
    // clang-format on
}

void TLcfAnimationCellItem::Clear()
{
    TCatalogItem::Clear();
    Visible = 1;
    Cell = 0;
    X = 0;
    Y = 0;
    Zoom = 100;
    Red = Green = Blue = 100;
    Saturation = 100;
    Transparency = 0;
}

void TLcfAnimationPatternItem::Describe(int32_t id, TCatalogVarData& d, bool)
{
    if (id == 1) {
        d.Object(Cells).Named("cells");
    }
}

void TLcfAnimationPatternItem::Clear()
{
    TCatalogItem::Clear();
    Cells.Clear();
}

void TLcfAnimationTimingItem::Describe(int32_t id, TCatalogVarData& d, bool)
{
    // clang-format off
    switch (id) {
    case 1: d.Int(Frame, 0).Named("frame"); break;
    case 2: d.Object(Sound).Named("sound"); break;
    case 3: d.Byte(FlashScope).Named("flash"); break;
    case 4: d.Int(Red, 31).Named("red"); break;
    case 5: d.Int(Green, 31).Named("green"); break;
    case 6: d.Int(Blue, 31).Named("blue"); break;
    case 7: d.Int(Strength, 31).Named("strength"); break;
    case 8: d.Int(Unused8, 0).Named("unused8"); break;
    }
    // clang-format on
}

void TLcfAnimationTimingItem::Clear()
{
    TCatalogItem::Clear();
    Frame = 0;
    Sound.Clear();
    FlashScope = NoFlash;
    Red = Green = Blue = 31;
    Strength = 31;
    Unused8 = 0;
}

void TLcfAnimationItem::Describe(int32_t id, TCatalogVarData& d, bool forReading)
{
    // Stays set once chunk 12 has been read. Describing the same chunk for saving must not set it,
    // hence the test of forReading.
    m_framesRead = m_framesRead || (forReading && id == 12);
    // clang-format off
    switch (id) {
    case 1: d.OptString(Name).Named("name"); break;
    case 2: d.OptString(Picture).Named("picture"); break;
    case 6: d.Object(Timings).Named("timings"); break;
    case 9: d.Byte(Scope).Named("scope"); break;
    case 10: d.Byte(Anchor).Named("anchor"); break;
    case 12: d.Object(Frames).Named("frames"); break;
    }
    // clang-format on
}

void TLcfAnimationItem::Clear()
{
    TCatalogItem::Clear();
    Picture.clear();
    Timings.Clear();
    Scope = 0;
    Anchor = 2;
    m_framesRead = false;
    if (Loading()) {
        // The frames come from the record, or are made after it (Loaded).
        Frames.Clear();
        return;
    }
    // Twenty empty frames already there are kept rather than made again.
    bool defaultFrames = Frames.Count() == kDefaultFrames;
    // The loop ends at the first frame that differs. List positions start at 0 and frame numbers
    // at 1, so position 4 must hold number 5, without cells.
    for (int32_t i = 0; defaultFrames && i < kDefaultFrames; ++i) {
        const TLcfAnimationPatternItem& frame = *Frames.ItemAt(i);
        defaultFrames = frame.Number == i + 1 && frame.Cells.Count() == 0;
    }
    if (!defaultFrames) {
        makeDefaultFrames();
    }
}

void TLcfAnimationItem::makeDefaultFrames()
{
    Frames.Clear();
    for (int32_t frame = 1; frame <= kDefaultFrames; ++frame) {
        // Called only for its effect: asking for a number the emptied list lacks adds that frame.
        Frames.Item(frame);
    }
}

void TLcfAnimationItem::Loaded()
{
    // Tests the flag and not the frame count, so a record whose frame list is empty keeps its zero
    // frames.
    if (!m_framesRead) {
        makeDefaultFrames();
    }
}
