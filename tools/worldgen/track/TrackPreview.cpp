/*
 * Draws two PNG pictures of a track in software, without a graphics device. outline() samples the
 * centre line and strokes it as a small round map seen from above. view() projects the mesh
 * triangles through a camera of its own into a Raster, which keeps the nearest surface per pixel
 * and is then halved to smooth the edges. Both frame the track by the same bounds of the centre
 * line.
 */
#include "track/TrackPreview.h"

#include "kit/Canvas.h"
#include "track/TrackMaterials.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

using Ogre::Vector3;

namespace
{
// Starts inside out, so the first point taken in sets all four sides.
struct Bounds
{
    float x0 = 1e9f, z0 = 1e9f, x1 = -1e9f, z1 = -1e9f;
};

// Samples the centre line alone, so road width and scenery lie outside the result; callers add
// their own margin.
Bounds roadBounds(const TrackPath& path)
{
    Bounds b;
    for (float s = 0.0f; s < path.length(); s += 5.0f)
    {
        const Vector3 p = path.at(s).position;
        b.x0 = std::min(b.x0, p.x);
        b.x1 = std::max(b.x1, p.x);
        b.z0 = std::min(b.z0, p.z);
        b.z1 = std::max(b.z1, p.z);
    }
    return b;
}

// Red is the lowest byte, then green, then blue; the top byte is ignored. 0xFF0080FF gives red 1,
// green about 0.5 and blue 0.
Colour unpack(uint32_t c)
{
    return Colour((c & 255) / 255.0f, ((c >> 8) & 255) / 255.0f, ((c >> 16) & 255) / 255.0f);
}

// A z-buffered triangle filler with per-vertex colours, rendering at twice the output size.
class Raster
{
public:
    // mDepth takes its size from mColour, so mColour has to stay declared before it. The starting
    // depth is farther than any drawn surface, so the first triangle on a pixel wins.
    Raster(int w, int h) : mW(w), mH(h), mColour(static_cast<size_t>(w) * h), mDepth(mColour.size(), 1e30f) {}

    // Overwrites colours but leaves depths alone, so it has to run before any triangle is drawn.
    void clearSky(const Colour& top, const Colour& horizon)
    {
        for (int y = 0; y < mH; ++y)
            for (int x = 0; x < mW; ++x)
                mColour[static_cast<size_t>(y) * mW + x] = top.mix(horizon, static_cast<float>(y) / mH);
    }

    // Screen-space corners (x, y, depth) with colours.
    void triangle(const Vector3 p[3], const Colour c[3])
    {
        // Twice the signed area. Dividing the weights by it cancels the sign, so triangles of
        // either winding are filled and none is culled for facing away. Slivers are skipped
        // because the division would blow up.
        const float area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y);
        if (std::fabs(area) < 1e-6f)
            return;
        // The box is clamped to the image; a triangle wholly outside it leaves an empty loop.
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min({p[0].x, p[1].x, p[2].x}))));
        const int x1 = std::min(mW - 1, static_cast<int>(std::ceil(std::max({p[0].x, p[1].x, p[2].x}))));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min({p[0].y, p[1].y, p[2].y}))));
        const int y1 = std::min(mH - 1, static_cast<int>(std::ceil(std::max({p[0].y, p[1].y, p[2].y}))));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
            {
                const float px = x + 0.5f, py = y + 0.5f;
                // w0 to w2 are the corners' shares at the pixel's centre and sum to 1. A negative
                // share means the centre lies outside the opposite edge.
                const float w0 = ((p[1].x - px) * (p[2].y - py) - (p[2].x - px) * (p[1].y - py)) / area;
                const float w1 = ((p[2].x - px) * (p[0].y - py) - (p[0].x - px) * (p[2].y - py)) / area;
                const float w2 = 1.0f - w0 - w1;
                if (w0 < 0 || w1 < 0 || w2 < 0)
                    continue;
                const float  z = w0 * p[0].z + w1 * p[1].z + w2 * p[2].z;
                const size_t idx = static_cast<size_t>(y) * mW + x;
                // On equal depth the surface drawn first stays.
                if (z >= mDepth[idx])
                    continue;
                mDepth[idx] = z;
                mColour[idx] =
                    Colour(w0 * c[0].r + w1 * c[1].r + w2 * c[2].r, w0 * c[0].g + w1 * c[1].g + w2 * c[2].g,
                           w0 * c[0].b + w1 * c[1].b + w2 * c[2].b);
            }
    }

    // Box-filtered down by two.
    Canvas resolve() const
    {
        Canvas out(mW / 2, mH / 2);
        for (int y = 0; y < mH / 2; ++y)
            for (int x = 0; x < mW / 2; ++x)
            {
                Colour s(0, 0, 0);
                for (int k = 0; k < 4; ++k)
                {
                    // k / 2 picks the row and k % 2 the column of a 2 by 2 block: k = 3 reads (2x
                    // + 1, 2y + 1).
                    const Colour& c = mColour[static_cast<size_t>(2 * y + k / 2) * mW + 2 * x + k % 2];
                    s.r += c.r * 0.25f;
                    s.g += c.g * 0.25f;
                    s.b += c.b * 0.25f;
                }
                out.set(x, y, s);
            }
        return out;
    }

private:
    int                 mW, mH;  // pixels
    std::vector<Colour> mColour; // row-major
    std::vector<float>  mDepth;  // view depth per pixel
};
} // namespace

TrackPreview::TrackPreview(const TrackDesign& design, const TrackPath& path, const CrossSection& section,
                           const TrackTextures& textures, const MeshList& meshes)
    : mDesign(design), mPath(path), mSection(section), mTextures(textures), mMeshes(meshes)
{
}

std::vector<uint8_t> TrackPreview::outline() const
{
    const int    size = 256;
    Canvas       c(size, size, Colour(0, 0, 0, 0));
    const Bounds b = roadBounds(mPath);
    const float  span = std::max(b.x1 - b.x0, b.z1 - b.z0);
    // Pixels per metre, leaving 20 pixels free at both ends of the longer side: a 432 m span gives
    // 0.5.
    const float  k = (size - 40.0f) / span;
    const float  cx = 0.5f * (b.x0 + b.x1), cz = 0.5f * (b.z0 + b.z1);
    // Seen from above as the race's small map sees it: looking down with +z up the
    // screen, which puts +x on the left.
    auto toScreen = [&](const Vector3& p, float& sx, float& sy)
    {
        sx = size / 2.0f - (p.x - cx) * k;
        sy = size / 2.0f - (p.z - cz) * k;
    };
    c.fillCircle(size / 2.0f, size / 2.0f, size / 2.0f - 2, Colour(0.05f, 0.08f, 0.12f, 0.78f));
    c.fillRing(size / 2.0f, size / 2.0f, size / 2.0f - 5, size / 2.0f - 2, Colour(0.95f, 0.7f, 0.15f, 0.9f));
    const float  widths[2] = {9.0f, 5.0f};
    const Colour colours[2] = {Colour(0.0f, 0.0f, 0.0f, 0.9f), Colour(0.96f, 0.96f, 0.96f, 1.0f)};
    // The wide dark line is drawn for the whole lap before the narrow light one, leaving a 2 pixel
    // dark rim. Doing both per segment would let later dark strokes cover light ones already drawn
    // at joints and crossings.
    for (int pass = 0; pass < 2; ++pass)
    {
        float px = 0, py = 0;
        // Runs up to 4 m past the lap's end, where at() wraps round, so the last stroke closes the
        // loop over the start.
        for (float s = 0.0f; s <= mPath.length() + 4.0f; s += 4.0f)
        {
            float sx, sy;
            toScreen(mPath.at(s).position, sx, sy);
            if (s > 0.0f)
                c.drawLine(px, py, sx, sy, widths[pass], colours[pass]);
            px = sx;
            py = sy;
        }
    }
    // The start line: a red bar across the road and the driving direction.
    const PathPoint p = mPath.at(0.0f);
    float           ax, ay, bx, by, fx, fy;
    // Dividing by k turns pixels into metres, so the bar reaches 22 pixels to either side whatever
    // the track's size.
    toScreen(p.position - p.left * 22.0f / k, ax, ay);
    toScreen(p.position + p.left * 22.0f / k, bx, by);
    toScreen(p.position + p.tangent * 30.0f / k, fx, fy);
    c.drawLine(ax, ay, bx, by, 4.0f, Colour(0.9f, 0.12f, 0.1f));
    float sx, sy;
    toScreen(p.position, sx, sy);
    c.drawLine(sx, sy, fx, fy, 2.5f, Colour(0.9f, 0.12f, 0.1f));
    c.fillCircle(fx, fy, 3.5f, Colour(0.9f, 0.12f, 0.1f));
    return c.png(true);
}

std::vector<uint8_t> TrackPreview::view() const
{
    // Twice the finished 512 by 320 picture; resolve() halves it.
    const int     w = 1024, h = 640;
    Raster        r(w, h);
    const Bounds  b = roadBounds(mPath);
    const Vector3 centre(0.5f * (b.x0 + b.x1), 0.0f, 0.5f * (b.z0 + b.z1));
    // Half the diagonal plus a 60 m margin. Bounds of 800 by 600 m give 560, which puts the eye
    // 588 m out and 532 m up.
    const float   radius = 0.5f * std::hypot(b.x1 - b.x0, b.z1 - b.z0) + 60.0f;
    // From high over the start side, looking across the circuit.
    const PathPoint start = mPath.at(0.0f);
    Vector3         away = Vector3(start.position.x - centre.x, 0, start.position.z - centre.z);
    // A start within 1 m of the centre gives no usable direction, so a fixed one stands in.
    if (away.squaredLength() < 1.0f)
        away = Vector3(0, 0, -1);
    away.normalise();
    const Vector3 eye = centre + away * (radius * 1.05f) + Vector3(0, radius * 0.95f, 0);
    const Vector3 target = centre + Vector3(0, -radius * 0.05f, 0);
    const Vector3 f = (target - eye).normalisedCopy();
    // The eye stands off to the side of the target, so f is never vertical and this cross product
    // cannot vanish.
    const Vector3 right = f.crossProduct(Vector3::UNIT_Y).normalisedCopy();
    const Vector3 up = right.crossProduct(f);
    // Focal length in pixels for a 48 degree vertical field of view, about 719.
    const float   focal = (h / 2.0f) / std::tan(0.5f * 48.0f * 3.14159265f / 180.0f);
    // The night estate is shown at night, as it is raced: a dark sky and dark haze.
    const bool night = mDesign.setting == TrackSetting::Night;
    if (night)
        r.clearSky(Colour(0.01f, 0.02f, 0.1f), Colour(0.05f, 0.07f, 0.2f));
    else
        r.clearSky(Colour(0.36f, 0.55f, 0.82f), Colour(0.78f, 0.84f, 0.9f));
    // The race's night haze, greyer than the deep blue sky.
    const Colour fog = night ? Colour(0.03f, 0.035f, 0.06f) : Colour(0.7f, 0.76f, 0.82f);

    // One flat colour per material, worked out before drawing so that a texture is averaged once
    // per material and not for each section using it.
    std::map<std::string, Colour> albedo;
    for (const auto& m : mMeshes)
        for (const MeshBuilder::Section& s : m.second->sections())
        {
            if (albedo.count(s.material))
                continue;
            // "bay/Road" gives "Road". A name without a slash is kept whole, because npos + 1
            // wraps to 0.
            const std::string part = s.material.substr(s.material.find('/') + 1);
            const std::string tex = TrackMaterials::texturePart(part);
            // White leaves the baked vertex colour unchanged when multiplied below.
            albedo[s.material] = tex.empty() ? Colour(1, 1, 1) : mTextures.average(tex);
        }
    for (const auto& m : mMeshes)
        for (const MeshBuilder::Section& s : m.second->sections())
        {
            const Colour a = albedo[s.material];
            for (size_t i = 0; i + 2 < s.indices.size(); i += 3)
            {
                Vector3 p[3];
                Colour  c[3];
                bool    ok = true;
                for (int k = 0; k < 3; ++k)
                {
                    const MeshBuilder::Vertex& v = s.vertices[s.indices[i + k]];
                    const Vector3              d = v.position - eye;
                    const float                z = d.dotProduct(f);
                    // A triangle with any corner less than 1 m in front of the eye is dropped
                    // whole, not clipped. This keeps the divisions by z away from zero and from
                    // corners behind the camera.
                    if (z < 1.0f)
                    {
                        ok = false;
                        break;
                    }
                    // Rows count downwards, hence the minus for up. z stays in metres and serves
                    // as the depth.
                    p[k] = Vector3(w / 2.0f + d.dotProduct(right) / z * focal,
                                   h / 2.0f - d.dotProduct(up) / z * focal, z);
                    const Colour l = unpack(v.colour);
                    // Haze grows with distance from 0 towards 1: about 0.36 at 1000 m.
                    const float  t = 1.0f - std::exp(-z * 0.00045f);
                    c[k] = Colour(a.r * l.r, a.g * l.g, a.b * l.b).mix(fog, t);
                }
                if (ok)
                    r.triangle(p, c);
            }
        }
    // The frame comes after the halving so that its lines stay crisp. Its coordinates are fixed
    // for 512 by 320 and must change along with w and h.
    Canvas out = r.resolve();
    // A thin frame, as the selection screen's picture boxes expect.
    out.fillRect(0, 0, 512, 2, Colour(0.95f, 0.7f, 0.15f));
    out.fillRect(0, 318, 512, 320, Colour(0.95f, 0.7f, 0.15f));
    out.fillRect(0, 0, 2, 320, Colour(0.95f, 0.7f, 0.15f));
    out.fillRect(510, 0, 512, 320, Colour(0.95f, 0.7f, 0.15f));
    return out.png(false);
}
