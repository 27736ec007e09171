#include "artkit/GlassPanel.h"

#include <gtest/gtest.h>

using namespace mediakit;

namespace
{

// The largest alpha found more than `reach` pixels outside the box.
float alphaBeyond(const Canvas& canvas, const GlassPanel::Box& box, float reach)
{
    float most = 0.0f;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
        {
            const bool outside = x + 0.5f < box.x - reach || x + 0.5f > box.x + box.w + reach ||
                                 y + 0.5f < box.y - reach || y + 0.5f > box.y + box.h + reach;
            if (outside)
                most = std::max(most, canvas.pixel(x, y).a);
        }
    return most;
}

} // namespace

TEST(GlassPanel, PanelsKeepToTheirBoxAndTheirHalo)
{
    const GlassPanel::Box box{40.5f, 30.25f, 160.0f, 90.0f};

    // The track screens' panel: the less opaque glass lets more of the halo's light under it through.
    Canvas painted(240, 160), clearer(240, 160);
    GlassPanel::draw(painted, box, 0.8f);
    GlassPanel::draw(clearer, box, 0.4f);
    EXPECT_GE(painted.pixel(120, 75).a, 0.8f);
    EXPECT_GE(clearer.pixel(120, 75).a, 0.4f);
    EXPECT_LT(clearer.pixel(120, 75).a, painted.pixel(120, 75).a);
    // Its halo (7 px blur) fades out within a few blur widths of the edge.
    EXPECT_LT(alphaBeyond(painted, box, 24.0f), 0.01f);

    // A panel with a shadow and a neon tube for an edge.
    GlassPanel::Look lit;
    lit.haloStrength = 0.0f;
    lit.shadowAlpha = 0.55f;
    lit.edgeGlow = 0.9f;
    Canvas tube(240, 160);
    GlassPanel::draw(tube, box, lit);
    EXPECT_GT(tube.pixel(120, 75).a, 0.95f);
    EXPECT_GT(tube.pixel(120, static_cast<int>(box.y + box.h) + 6).a, 0.05f); // the shadow below it
    EXPECT_LT(alphaBeyond(tube, box, 40.0f), 0.01f);
}

TEST(GlassPanel, RuleFadesAtBothEnds)
{
    Canvas canvas(120, 20, Color(0, 0, 0, 1));
    GlassPanel::rule(canvas, 10.0f, 110.0f, 10.0f, 1.0f);
    const float middle = canvas.pixel(60, 10).r + canvas.pixel(60, 10).b;
    EXPECT_GT(middle, 0.5f);
    EXPECT_LT(canvas.pixel(10, 10).r + canvas.pixel(10, 10).b, middle * 0.3f);
    EXPECT_LT(canvas.pixel(109, 10).r + canvas.pixel(109, 10).b, middle * 0.3f);
}
