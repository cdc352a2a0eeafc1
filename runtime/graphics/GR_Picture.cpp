/*
 * Holds numbered pictures, animates them and draws them on a board. Show sets the current values
 * with equal targets and loads the image, Move sets new targets and a frame count, Update closes
 * the gap frame by frame, and Draw combines the result with the screen's shake and flash.
 * TLcfgPicture routes commands to items by number and passes frame steps, drawing and map scrolls
 * to every item in list order. The image itself has no stored field, so AfterLoad fetches it again
 * from the name.
 */
#include "runtime/graphics/GR_Picture.h"

#include <algorithm>
#include <cmath>

#include "runtime/app/AssetLookup.h"
#include "runtime/graphics/GR_Screen.h"
#include "runtime/graphics/GR_ScreenMath.h"
#include "runtime/velin/VelinBoard.h"

namespace {

// A waving picture swings with this wavelength (rows of the image per full wave).
constexpr int kWaveLength = 32;
// The wave phase advances this much each frame.
constexpr int32_t kWaveStep = 8;
// Bounds of what a picture's draw passes on (see Draw).
constexpr int kFarAway = 1 << 20;
constexpr double kMaxZoom = 100.0;
constexpr int kMaxAmplitude = 1 << 16;

} // namespace

TLcfgPictureItem::TLcfgPictureItem(int32_t number) : TCatalogItem(number)
{
    TLcfgPictureItem::Clear();
}

// The second argument for a number is the value Clear gives the same field, such as 100 for the
// colours and 0 for the positions, so a change to one belongs in the other too.
void TLcfgPictureItem::Describe(int32_t id, TCatalogVarData& d, bool)
{
    // clang-format off
    switch (id) {
    case 1: d.OptString(Name).Named("name"); break;
    case 2: d.Real(StartX, 0).Named("startX"); break;
    case 3: d.Real(StartY, 0).Named("startY"); break;
    case 4: d.Real(X, 0).Named("x"); break;
    case 5: d.Real(Y, 0).Named("y"); break;
    case 6: d.ByteDefault(MovesWithMap, 0).Named("movesWithMap"); break;
    case 7: d.Real(Magnification, 100).Named("magnification"); break;
    case 8: d.Real(Transparency, 0).Named("transparency"); break;
    case 9: d.ByteDefault(TransparentColor, 0).Named("transparentColor"); break;
    case 11: d.Real(Red, 100).Named("red"); break;
    case 12: d.Real(Green, 100).Named("green"); break;
    case 13: d.Real(Blue, 100).Named("blue"); break;
    case 14: d.Real(Saturation, 100).Named("saturation"); break;
    case 15: d.Int(EffectKind, 0).Named("effect"); break;
    case 16: d.Real(Power, 0).Named("power"); break;
    case 31: d.Real(TargetX, 0).Named("targetX"); break;
    case 32: d.Real(TargetY, 0).Named("targetY"); break;
    case 33: d.Int(TargetMagnification, 100).Named("targetMagnification"); break;
    case 34: d.Int(TargetTransparency, 0).Named("targetTransparency"); break;
    case 41: d.Int(TargetRed, 100).Named("targetRed"); break;
    case 42: d.Int(TargetGreen, 100).Named("targetGreen"); break;
    case 43: d.Int(TargetBlue, 100).Named("targetBlue"); break;
    case 44: d.Int(TargetSaturation, 100).Named("targetSaturation"); break;
    case 46: d.Int(TargetPower, 0).Named("targetPower"); break;
    case 51: d.Int(Frames, 0).Named("frames"); break;
    case 52: d.Real(Angle, 0).Named("angle"); break;
    case 53: d.Int(Phase, 0).Named("phase"); break;
    }
    // clang-format on
}

void TLcfgPictureItem::Clear()
{
    TCatalogItem::Clear();
    StartX = StartY = X = Y = 0;
    MovesWithMap = 0;
    Magnification = 100;
    Transparency = 0;
    TransparentColor = 0;
    Red = Green = Blue = Saturation = 100;
    EffectKind = NoEffect;
    Power = 0;
    TargetX = TargetY = 0;
    TargetMagnification = 100;
    TargetTransparency = 0;
    TargetRed = TargetGreen = TargetBlue = TargetSaturation = 100;
    TargetPower = 0;
    Frames = 0;
    Angle = 0;
    Phase = 0;
    // Dropping the sheet frees the image; Sheet() makes a new one when it is next asked for.
    m_sheet.reset();
}

TVelinSheet& TLcfgPictureItem::Sheet()
{
    // Created on first request, so an item that has shown nothing holds no sheet. AutoSize lets
    // the sheet take its size from the file.
    if (!m_sheet) {
        m_sheet = std::make_unique<TVelinSheet>();
        m_sheet->AutoSize = true;
    }
    return *m_sheet;
}

void TLcfgPictureItem::Show(const std::string& name, double x, double y, bool movesWithMap, int32_t magnification,
                            int32_t transparency, bool transparentColor, int32_t red, int32_t green, int32_t blue,
                            int32_t saturation, int32_t effect, int32_t power)
{
    Name = name;
    StartX = X = x;
    StartY = Y = y;
    MovesWithMap = movesWithMap ? 1 : 0;
    Magnification = magnification;
    Transparency = transparency;
    TransparentColor = transparentColor ? 1 : 0;
    Red = red;
    Green = green;
    Blue = blue;
    Saturation = saturation;
    EffectKind = effect;
    // Without an effect the power must be 0, because Update treats a positive power with no effect
    // as a rotation still running down.
    Power = effect == NoEffect ? 0 : power;
    // Targets equal to the current values leave nothing for Update to change until Move is called.
    TargetX = X;
    TargetY = Y;
    TargetMagnification = RoundToInt(Magnification);
    TargetTransparency = RoundToInt(Transparency);
    TargetRed = RoundToInt(Red);
    TargetGreen = RoundToInt(Green);
    TargetBlue = RoundToInt(Blue);
    TargetSaturation = RoundToInt(Saturation);
    TargetPower = RoundToInt(Power);
    Frames = 0;
    Angle = 0;
    Phase = 0;
    // Comes last because it reads Name and TransparentColor.
    ReloadImage();
}

void TLcfgPictureItem::Move(double x, double y, int32_t magnification, int32_t transparency, int32_t red, int32_t green,
                            int32_t blue, int32_t saturation, int32_t effect, int32_t power, int32_t frames)
{
    if (MovesWithMap) {
        // What an earlier move had still to go is kept, measured from where the picture is now.
        const double leftX = TargetX - X;
        // With X at 100, an old target of 140 and a new x of 200, the target becomes 240.
        const double leftY = TargetY - Y;
        StartX = X;
        StartY = Y;
        TargetX = x + leftX;
        TargetY = y + leftY;
    } else {
        TargetX = x;
        TargetY = y;
    }
    TargetMagnification = magnification;
    TargetTransparency = transparency;
    TargetRed = red;
    TargetGreen = green;
    TargetBlue = blue;
    TargetSaturation = saturation;

    // With the same effect only the target changes, so the power glides there. A picture without
    // an effect matches none of these branches: a move cannot start one.
    if (effect == EffectKind && effect != NoEffect) {
        TargetPower = power;
    } else if (EffectKind == Wave && effect == NoEffect) {
        // The kind stays Wave while the power eases to 0, so the swing fades instead of stopping
        // at once.
        TargetPower = 0;
    } else if (EffectKind == Rotation && effect == NoEffect) {
        // The rotation winds down and stops upright (see Update).
        EffectKind = NoEffect;
    } else if ((EffectKind == Rotation && effect == Wave) || (EffectKind == Wave && effect == Rotation)) {
        // Switching between the two effects sets the power at once, as the old value belongs to
        // the other effect. Angle and Phase are kept.
        EffectKind = effect;
        Power = power;
        TargetPower = power;
    }
    // With 0 frames the next Update divides by 1 and reaches the targets in one step.
    Frames = frames;
}

void TLcfgPictureItem::Erase()
{
    // Position, targets and effect stay in place. The empty name makes a later ReloadImage load
    // nothing.
    Name.clear();
    m_sheet.reset();
}

void TLcfgPictureItem::ReloadImage()
{
    // Unused pictures have no name, so reloading them after a load looks up no file.
    if (Name.empty()) {
        m_sheet.reset();
        return;
    }
    TVelinSheet& sheet = Sheet();
    sheet.Transparent = TransparentColor != 0;
    sheet.LoadFromFile(ResolveAsset(Name, AssetFolder::Picture, PictureExtensions), RaiseErrors::Yes);
}

void TLcfgPictureItem::Update()
{
    // Counting down first makes the last step land on the target: from 0 to 100 in 4 frames, the
    // divisors 4, 3, 2 and 1 each give a step of 25. At 0 frames the divisor stays 1 and the
    // values rest on their targets.
    if (Frames > 0) {
        --Frames;
    }
    // Each value covers its remaining distance in equal steps over the frames left; the
    // divisor is taken wide, so a negative count from a damaged save never divides by 0.
    const double b = static_cast<double>(int64_t{Frames} + 1);
    X += (TargetX - X) / b;
    Y += (TargetY - Y) / b;
    Magnification += (TargetMagnification - Magnification) / b;
    Transparency += (TargetTransparency - Transparency) / b;
    Red += (TargetRed - Red) / b;
    Green += (TargetGreen - Green) / b;
    Blue += (TargetBlue - Blue) / b;
    Saturation += (TargetSaturation - Saturation) / b;

    switch (EffectKind) {
    case Rotation:
        // The power is eased first, so this frame's turn already uses the new value. Angle may
        // grow past a full turn of 256 here; Draw reduces it.
        Power += (TargetPower - Power) / b;
        Angle += Power;
        break;
    case Wave:
        Power += (TargetPower - Power) / b;
        // 32-bit wrap as the stored number has always done, without signed overflow.
        Phase = static_cast<int32_t>(static_cast<uint32_t>(Phase) + kWaveStep);
        break;
    default:
        // Power is not eased here, so the rotation runs down at the speed it had when it was
        // switched off.
        if (Power > 0) {
            windDownRotation();
        }
        break;
    }
}

void TLcfgPictureItem::windDownRotation()
{
    // A rotation switched off keeps turning freely while the move has more frames left than a
    // whole turn takes, then turns on until it is upright and stops there. A power below 1
    // counts as 1 for the turn length (a whole turn then takes at least 256 frames).
    const int32_t turn = 256 / std::max<int32_t>(1, TruncToInt(Power));
    // At power 8 a turn takes 32 frames: with 40 left it turns freely, and from 32 on it runs only
    // while the angle is above 0. An angle of 250 then goes to 258, is set to 0 and stays there.
    if (turn < Frames || Angle > 0) {
        // Brings the angle into 0 to 256 before the power is added, so reaching 256 below means
        // that a turn was completed.
        Angle = std::fmod(Angle, 256.0);
        if (Angle < 0) {
            Angle += 256;
        }
        Angle += Power;
        if (turn >= Frames && Angle >= 256) {
            Angle = 0;
        }
    }
}

void TLcfgPictureItem::Shift(double dx, double dy)
{
    if (!MovesWithMap) {
        return;
    }
    // Start, current and target move by the same amount, so the distance left to travel, and with
    // it the speed of a running move, does not change.
    StartX += dx;
    X += dx;
    TargetX += dx;
    StartY += dy;
    Y += dy;
    TargetY += dy;
}

void TLcfgPictureItem::Draw(TVelinBoard& board, const TLcfgScreen& screen)
{
    if (!Shown()) {
        return;
    }
    // The picture's own colour with the screen's flash (not its tint).
    TLcfgScreenColors colors = screen.Colors();
    colors.Red = RoundToInt(Red);
    colors.Green = RoundToInt(Green);
    colors.Blue = RoundToInt(Blue);
    colors.Saturation = RoundToInt(Saturation);
    TVelinSheet& sheet = *m_sheet;
    ApplyScreenColors(sheet, colors);
    // A transparency of 25 gives 255 - 63.75, rounded to 191; values outside 0 to 100 are held at
    // the ends.
    sheet.Opacity = std::clamp(RoundToInt(255 - Transparency * 255 / 100), 0, 255);

    // Damaged saves can bring any number: positions, size and wave are held where the blits'
    // arithmetic stays defined (far beyond anything a game shows), and a size that is not a
    // number draws nothing.
    const int cx = std::clamp(RoundToInt(std::nearbyint(X) + screen.ShakeX()), -kFarAway, kFarAway);
    const int cy = std::clamp(RoundToInt(std::nearbyint(Y) + screen.ShakeY()), -kFarAway, kFarAway);
    // The comparison is false for NaN as well as for negative sizes, so both give zoom 0; a
    // magnification of 150 gives 1.5.
    const double zoom = Magnification >= 0 ? std::min(Magnification / 100, kMaxZoom) : 0.0;
    const int pivotX = sheet.Width() / 2;
    const int pivotY = sheet.Height() / 2;
    // A full turn is 256 units: 300 becomes 44 and -64 becomes 192.
    const int angle = FloorMod(RoundToInt(Angle), 256);
    const TRect whole = sheet.GetBounds();

    if (EffectKind == Wave) {
        // The wave ignores Angle, even one left over from an earlier rotation. Update adds 8 to
        // the phase per frame, so the swing repeats after 256 / 8 = 32 frames.
        board.DrawWaved(cx, cy, pivotX, pivotY, zoom, FloorMod(Phase, 256), kWaveLength,
                        std::clamp(RoundToInt(4 * Power), -kMaxAmplitude, kMaxAmplitude), sheet, whole);
    } else if (EffectKind == Rotation || angle != 0) {
        // Also taken without an effect while the angle is not 0, so a rotation that is winding
        // down stays visible.
        board.DrawRotated(cx, cy, pivotX, pivotY, angle, zoom, sheet, whole);
    } else {
        board.DrawZoomed(cx, cy, pivotX, pivotY, zoom, sheet, whole);
    }
}

TLcfgPicture::TLcfgPicture()
{
    TLcfgPicture::Clear();
}

void TLcfgPicture::Clear()
{
    TCatalog::Clear();
    // Item's result is dropped: the calls are there so that numbers 1 to kSavedPictures exist
    // again after the list was emptied.
    for (int32_t number = 1; number <= kSavedPictures; ++number) {
        Item(number);
    }
}

TLcfgPictureItem* TLcfgPicture::Picture(int32_t number)
{
    // The range is checked before Item is called, so a bad number from a command adds no entry.
    // Callers must handle the null.
    if (number < 1 || number > kMaxPictures) {
        return nullptr;
    }
    return &Item(number);
}

void TLcfgPicture::ShowPicture(int32_t number, const std::string& name, double x, double y, bool movesWithMap,
                               int32_t magnification, int32_t transparency, bool transparentColor, int32_t red,
                               int32_t green, int32_t blue, int32_t saturation, int32_t effect, int32_t power)
{
    if (TLcfgPictureItem* picture = Picture(number)) {
        picture->Show(name, x, y, movesWithMap, magnification, transparency, transparentColor, red, green, blue,
                      saturation, effect, power);
    }
}

void TLcfgPicture::MovePicture(int32_t number, double x, double y, int32_t magnification, int32_t transparency,
                               int32_t red, int32_t green, int32_t blue, int32_t saturation, int32_t effect,
                               int32_t power, int32_t frames)
{
    if (TLcfgPictureItem* picture = Picture(number)) {
        picture->Move(x, y, magnification, transparency, red, green, blue, saturation, effect, power, frames);
    }
}

void TLcfgPicture::ErasePicture(int32_t number)
{
    // Find is used instead of Picture, so erasing a number that has no entry does not make one.
    if (TLcfgPictureItem* picture = Find(number)) {
        picture->Erase();
    }
}

void TLcfgPicture::EraseAll()
{
    for (int32_t i = 0; i < Count(); ++i) {
        ItemAt(i)->Erase();
    }
}

void TLcfgPicture::UpdateAll()
{
    for (int32_t i = 0; i < Count(); ++i) {
        ItemAt(i)->Update();
    }
}

void TLcfgPicture::DrawAll(TVelinBoard& board, const TLcfgScreen& screen)
{
    // Later items are drawn over earlier ones.
    for (int32_t i = 0; i < Count(); ++i) {
        ItemAt(i)->Draw(board, screen);
    }
}

void TLcfgPicture::AfterLoad()
{
    for (int32_t i = 0; i < Count(); ++i) {
        ItemAt(i)->ReloadImage();
    }
}

void TLcfgPicture::shiftAll(double dx, double dy)
{
    // Pictures that do not move with the map are passed too; Shift leaves them unchanged.
    for (int32_t i = 0; i < Count(); ++i) {
        ItemAt(i)->Shift(dx, dy);
    }
}

void TLcfgPicture::ScrollDown(int32_t amount)
{
    // The amount is in sixteenths of a pixel: scrolling the map down by 32 moves its pictures up
    // by 2 pixels. Converting to double before negating keeps INT32_MIN in range.
    shiftAll(0, -static_cast<double>(amount) / 16);
}

void TLcfgPicture::ScrollUp(int32_t amount)
{
    // Dividing by 16.0 keeps fractions, so slow scrolls add up: an amount of 8 moves a picture
    // half a pixel.
    shiftAll(0, amount / 16.0);
}

void TLcfgPicture::ScrollRight(int32_t amount)
{
    shiftAll(-static_cast<double>(amount) / 16, 0);
}

void TLcfgPicture::ScrollLeft(int32_t amount)
{
    shiftAll(amount / 16.0, 0);
}

void TLcfgPicture::Scroll(int32_t dx, int32_t dy)
{
    ScrollByDelta(*this, dx, dy);
}
