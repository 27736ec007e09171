/*
 * Paints one cloud picture pixel by pixel from two noise fields, then writes it as a PNG beside
 * the material script that shows it. The only input is the media folder, so the picture does not
 * vary with a track's design.
 */
#include "track/SkyBuilder.h"

#include "kit/Canvas.h"
#include "kit/FileOut.h"
#include "kit/Noise.h"

#include <algorithm>
#include <cmath>

namespace SkyBuilder
{
void build(const std::string& mediaDir)
{
    // The dome repeats the picture eight times across the sky, so it must tile.
    const int    size = 512;
    Canvas       c(size, size);
    const Noise  shape(4242, 4), detail(4343, 16);
    const Colour blue(0.34f, 0.55f, 0.86f), deep(0.26f, 0.45f, 0.8f);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            // Both stop at 511/512, so the last column does not repeat the first where copies
            // meet.
            const float u = static_cast<float>(x) / size, v = static_cast<float>(y) / size;
            const float n = 0.75f * shape.fbm(u, v, 5, 0.55f) + 0.25f * detail.fbm(u, v, 3);
            // Clear sky up to n = 0.47, solid cloud from about 0.78; n = 0.6 gives cover 0.42 and
            // shade 0.87.
            const float cover = std::min(1.0f, std::max(0.0f, (n - 0.47f) * 3.2f));
            // Cloud bellies are greyer than their sunlit tops.
            const float  shade = 0.78f + 0.22f * std::min(1.0f, std::max(0.0f, (n - 0.5f) * 4.0f));
            const Colour sky = blue.mix(deep, detail.fbm(u, v, 2));
            c.set(x, y, sky.mix(Colour(shade, shade, shade * 1.02f), cover));
        }
    FileOut::write(mediaDir + "/CommonRes/cloudy_sky.png", c.png(false));
    // The texture name must match the PNG written above. Fog is overridden so that scene fog
    // cannot tint the sky.
    FileOut::write(mediaDir + "/CommonRes/CloudySky.material",
                   "// The race's sky dome (tiled eight times by the dome).\n"
                   "material CloudySky\n{\n    technique\n    {\n        pass\n        {\n"
                   "            lighting off\n            depth_write off\n            fog_override true\n"
                   "            texture_unit\n            {\n                texture cloudy_sky.png\n"
                   "                filtering trilinear\n                scroll_anim 0.002 0.001\n"
                   "            }\n        }\n    }\n}\n");
}
} // namespace SkyBuilder
