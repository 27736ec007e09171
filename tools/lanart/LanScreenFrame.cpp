/*
 * Builds the part common to both network pictures: scenery and bloom first, then the heading, the
 * logotype and two captioned glass panels. The panel boxes are returned in pixels, so the callers
 * place their own content from them and not from a second calculation. Callers still have to run
 * LanScenery::finish() once their content is on the canvas.
 */
#include "LanScreenFrame.h"

#include "LanScenery.h"

#include "artkit/NeonLettering.h"

using namespace mediakit;

GlassPanel::Box LanScreenFrame::box(const Canvas& canvas, const LanLayout::Place& p, float pad)
{
    const float W = static_cast<float>(canvas.width()), H = static_cast<float>(canvas.height());
    // The size grows by twice the pad because the corner has already moved out by one pad.
    return {p.x * W - pad, p.y * H - pad, p.w * W + 2 * pad, p.h * H + 2 * pad};
}

LanScreenFrame::Panels LanScreenFrame::paint(Canvas& canvas, const FontFace& bold, std::uint32_t seed,
                                             const Texts& texts)
{
    LanScenery::paint(canvas, {0.8f, 0.83f, 0.085f, seed});
    // Bloom runs before any lettering or glass is drawn, so it spreads the scenery's light and
    // leaves the text sharp.
    LanScenery::bloom(canvas, 0.55f, 20.0f, 0.5f);

    const float W = static_cast<float>(canvas.width()), H = static_cast<float>(canvas.height());
    NeonLettering::heading(canvas, bold, texts.heading, LanLayout::kTable.x * W, LanLayout::kHeadingY * H,
                           40.0f);
    NeonLettering::logotype(canvas, bold, (LanLayout::kSide.x + LanLayout::kSide.w) * W,
                            LanLayout::kHeadingY * H);

    Panels panels{box(canvas, LanLayout::kTable, 8.0f), box(canvas, LanLayout::kSide, 0.0f)};
    GlassPanel::draw(canvas, panels.table, 0.9f);
    NeonLettering::caption(canvas, bold, texts.tableCaption, panels.table.x + 4, panels.table.y - 9, 12.0f);
    GlassPanel::draw(canvas, panels.side, 0.9f);
    NeonLettering::caption(canvas, bold, texts.sideCaption, panels.side.x + 4, panels.side.y - 9, 12.0f);
    return panels;
}
