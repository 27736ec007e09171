#include "MapSettingArt.h"

#include "NightBackdrop.h"

#include "artkit/Finish.h"
#include "artkit/GlassPanel.h"
#include "artkit/NeonLettering.h"

#include "mediakit/FontFace.h"

using namespace mediakit;

namespace
{
// The background's size and the brush's place in the picture, as MapSetting.imageset says.
constexpr int   kBackWidth = 1024, kBackHeight = 768;
constexpr float kBrushX = 4, kBrushY = 774, kBrushW = 248, kBrushH = 22;

// MapSetting.layout: the lists' left edge and width, and the centre heights of the six rows,
// as fractions of the screen; the Back and Next buttons' bay.
constexpr float   kListX = 0.5f, kListW = 0.24f;
constexpr int     kRows = 6;
constexpr float   kRowY[kRows] = {0.30f, 0.39f, 0.48f, 0.57f, 0.66f, 0.75f};
const char* const kRowCaptions[kRows] = {"DIFFICULTY", "OPPONENTS", "LAPS", "WEATHER", "NITROUS", "GHOST"};
constexpr float   kButtonsX = 0.655f, kButtonsY = 0.84f, kButtonsW = 0.285f, kButtonsH = 0.065f;
} // namespace

Canvas MapSettingArt::imageset()
{
    Canvas canvas(kWidth, kHeight);
    canvas.composite(background(kBackWidth, kBackHeight), 0, 0);
    selectionBrush(canvas, kBrushX, kBrushY, kBrushW, kBrushH);
    return canvas;
}

Canvas MapSettingArt::background(int width, int height)
{
    Canvas canvas(width, height, Color::hex(0x05020F));
    NightBackdrop::paint(canvas, {0.72f, 0.895f, 0.1f, 57});
    Finish::bloom(canvas, 0.55f, 20.0f, 0.55f);

    const FontFace bold(FontFace::dejaVuPath("DejaVuSans-Bold.ttf"));
    const float    W = static_cast<float>(width), H = static_cast<float>(height);
    NeonLettering::heading(canvas, bold, "RACE SETUP", 0.06f * W, 0.1f * H, 40.0f);

    // One panel holds the six rows: the caption on the left, the list on the right.
    const float           listLeft = kListX * W, listRight = (kListX + kListW) * W;
    const float           labelX = listLeft - (listRight - listLeft) * 1.0f;
    const GlassPanel::Box panel{labelX - 44, kRowY[0] * H - 62, (listRight + 44) - (labelX - 44),
                                (kRowY[kRows - 1] - kRowY[0]) * H + 124};
    GlassPanel::draw(canvas, panel, 0.93f);
    NeonLettering::caption(canvas, bold, "RACE OPTIONS", panel.x + 4, panel.y - 9, 12.0f);
    for (int row = 0; row < kRows; ++row)
    {
        const float y = kRowY[row] * H;
        NeonLettering::caption(canvas, bold, kRowCaptions[row], labelX, y + 5, 14.0f);
        if (row < kRows - 1)
            GlassPanel::rule(canvas, labelX, listRight, (y + kRowY[row + 1] * H) * 0.5f, 0.22f);
    }

    const float buttonsY = kButtonsY * H, buttonsX = kButtonsX * W, buttonsW = kButtonsW * W;
    GlassPanel::rule(canvas, buttonsX - 10, buttonsX + buttonsW + 10, buttonsY - 16, 0.8f);
    GlassPanel::rule(canvas, buttonsX - 10, buttonsX + buttonsW + 10, buttonsY + kButtonsH * H + 16, 0.5f);
    NightBackdrop::finish(canvas, 58);
    return canvas;
}

void MapSettingArt::selectionBrush(Canvas& canvas, float x, float y, float w, float h)
{
    // A neon bar, magenta turning cyan, brighter along its top; the list's text sits on it.
    const Gradient bar{{0.0f, Color::hex(0xFF3FC8, 0.9f)},
                       {0.6f, Color::hex(0x9A4DFF, 0.85f)},
                       {1.0f, Color::hex(0x3FD8FF, 0.8f)}};
    canvas.fillRoundedRect(x, y, w, h, 3.0f, Paint::linear(x, 0, x + w, 0, bar));
    const Gradient shade{{0.0f, Color(1, 1, 1, 0.3f)}, {0.5f, Color(1, 1, 1, 0.0f)}};
    canvas.fillRoundedRect(x, y, w, h, 3.0f, Paint::linear(0, y, 0, y + h, shade), BlendMode::Screen);
    canvas.drawLine({x + 3, y + 1}, {x + w - 3, y + 1}, 1.0f, Color(1, 1, 1, 0.6f));
}
