#include "track/Terrain.h"

#include "kit/Noise.h"

#include <algorithm>
#include <cmath>

using Ogre::Vector2;
using Ogre::Vector3;

namespace
{
const int   kTileCells = 16;         // grid cells per visible tile side
const float kSink = 0.35f;           // ground below the road surface near it, metres
const float kMargin = 430.0f;        // ground beyond the road's extent, metres
const float kCollisionReach = 90.0f; // ground this close to the road collides

float smoothstep(float a, float b, float x)
{
    const float t = std::min(1.0f, std::max(0.0f, (x - a) / (b - a)));
    return t * t * (3.0f - 2.0f * t);
}

} // namespace

Terrain::Terrain(const TrackDesign& design, const TrackLook& look, const CrossSection& section,
                 const RoadIndex& road, const std::vector<bool>& grounded)
    : mDesign(design), mLook(look), mRoad(road), mSection(section), mSeaLevel(-1000.0f), mSeaDir(0, 1),
      mSeaStart(0), mRelief(design.seed + 101, 4), mPatches(design.seed + 202, 8)
{
    float       x0 = 1e9f, z0 = 1e9f, x1 = -1e9f, z1 = -1e9f;
    const auto& samples = road.samples();
    for (size_t i = 0; i < samples.size(); ++i)
    {
        const Vector3& p = samples[i].position;
        x0 = std::min(x0, p.x);
        z0 = std::min(z0, p.z);
        x1 = std::max(x1, p.x);
        z1 = std::max(z1, p.z);
        if (grounded[i] && i % 8 == 0)
            mCoarse.push_back(samples[i]);
    }
    if (look.sea)
    {
        // The sea lies beyond the road's +z side; the shore starts just past the barriers.
        mSeaLevel = -1.2f;
        mSeaStart = z1 + section.outerOffset() + 25.0f;
    }
    x0 -= kMargin;
    z0 -= kMargin;
    x1 += kMargin;
    z1 += kMargin;
    const float area = (x1 - x0) * (z1 - z0);
    mStep = std::max(12.0f, std::sqrt(area / 17000.0f));
    mCols = static_cast<int>(std::ceil((x1 - x0) / mStep)) + 1;
    mRows = static_cast<int>(std::ceil((z1 - z0) / mStep)) + 1;
    mX0 = x0;
    mZ0 = z0;

    // Near the road the ground takes the road's height (minus a little), farther out it
    // blends into the natural relief.
    const float near = section.outerOffset() + 1.5f * mStep + 2.0f;
    const float blend = 45.0f;
    mHeights.resize(static_cast<size_t>(mCols) * mRows);
    mRoadDist.resize(mHeights.size());
    for (int r = 0; r < mRows; ++r)
        for (int c = 0; c < mCols; ++c)
        {
            const float          x = mX0 + c * mStep, z = mZ0 + r * mStep;
            const RoadIndex::Hit any = road.nearest(x, z);
            const RoadIndex::Hit own = road.nearestWhere(x, z, grounded);
            const float          base = natural(x, z, any.distance);
            float                h = base;
            if (own.sample >= 0)
            {
                const float roadY = samples[own.sample].position.y - kSink;
                h = roadY + (base - roadY) * smoothstep(near, near + blend, own.distance);
            }
            // Never above any road close by, bridges included.
            if (any.distance < near)
            {
                const float ceiling = samples[any.sample].position.y - (grounded[any.sample] ? kSink : 4.0f);
                h = std::min(h, ceiling);
            }
            mHeights[static_cast<size_t>(r) * mCols + c] = h;
            mRoadDist[static_cast<size_t>(r) * mCols + c] = any.distance;
        }
}

float Terrain::natural(float x, float z, float roadDistance) const
{
    // The road's own height spread out, so the land follows the track's climbs.
    float sum = 0.0f, weight = 0.0f;
    for (const PathPoint& p : mCoarse)
    {
        const float dx = p.position.x - x, dz = p.position.z - z;
        const float w = 1.0f / (dx * dx + dz * dz + 90.0f * 90.0f);
        sum += w * p.position.y;
        weight += w;
    }
    float        h = weight > 0.0f ? sum / weight - kSink : 0.0f;
    const Noise& local = mRelief;
    const float  n = local.fbm(x / 1400.0f + 0.37f, z / 1400.0f + 0.11f, 4) - 0.5f;
    h += mDesign.hillAmplitude * 2.0f * n * smoothstep(20.0f, 260.0f, roadDistance);
    // A ridge round the rim hides the world's edge.
    const float edge = std::min(std::min(x - mX0, maxX() - x), std::min(z - mZ0, maxZ() - z));
    const float ridgeNoise = 0.6f + 0.8f * local.fbm(x / 700.0f, z / 700.0f, 3);
    h += mLook.rimHeight * ridgeNoise * smoothstep(330.0f, 40.0f, edge);
    if (mLook.sea)
    {
        const float along = Vector2(x, z).dotProduct(mSeaDir) - mSeaStart;
        h -= 14.0f * smoothstep(0.0f, mLook.shoreWidth, along);
        // No ridge out at sea.
        if (along > 0.0f)
            h -= mLook.rimHeight * ridgeNoise * smoothstep(330.0f, 40.0f, edge) *
                 smoothstep(0.0f, 60.0f, along);
    }
    return h;
}

float Terrain::height(float x, float z) const
{
    const float fx = (x - mX0) / mStep, fz = (z - mZ0) / mStep;
    const int   c = std::min(mCols - 2, std::max(0, static_cast<int>(std::floor(fx))));
    const int   r = std::min(mRows - 2, std::max(0, static_cast<int>(std::floor(fz))));
    const float tx = std::min(1.0f, std::max(0.0f, fx - c)), tz = std::min(1.0f, std::max(0.0f, fz - r));
    const float h00 = at(c, r), h10 = at(c + 1, r), h01 = at(c, r + 1), h11 = at(c + 1, r + 1);
    // The same diagonal the mesh uses: (c, r) to (c + 1, r + 1).
    if (tz > tx)
        return h00 + (h01 - h00) * tz + (h11 - h01) * tx;
    return h00 + (h10 - h00) * tx + (h11 - h10) * tz;
}

Colour Terrain::albedo(float x, float z, float h, float slope, float roadDistance) const
{
    const float n = mPatches.fbm(x / 900.0f + 0.5f, z / 900.0f + 0.5f, 4);
    Colour      c = mLook.groundLow.mix(mLook.groundHigh, smoothstep(0.35f, 0.65f, n));
    if (mLook.farShare > 0.0f)
    {
        // Beyond the trees by the road the wood closes: from afar the ground is its canopy.
        const float far = smoothstep(0.7f * mLook.treeReach, 1.6f * mLook.treeReach, roadDistance);
        const float mottle = 0.75f + 0.5f * mPatches.fbm(x / 120.0f, z / 120.0f, 3);
        c = c.mix(mLook.farGround * mottle, far * mLook.farShare);
    }
    if (mLook.fields)
        c = c.mix(field(x, z),
                  smoothstep(mSection.outerOffset() + 10.0f, mSection.outerOffset() + 60.0f, roadDistance));
    if (mLook.sea)
    {
        // Beach sand (or the quay) down by the water, the shore's own ground above.
        c = c.mix(mLook.shore, smoothstep(mSeaLevel + 2.5f, mSeaLevel + 7.0f, h) * 0.85f);
    }
    if (mLook.ground == TrackLook::Ground::Snow)
        c = c.mix(mLook.groundRock, smoothstep(0.55f, 0.8f, slope));
    else
        c = c.mix(mLook.groundRock, smoothstep(0.45f, 0.85f, slope));
    // Trodden, drier ground right by the barriers.
    c = c.mix(c * 0.86f,
              1.0f - smoothstep(mSection.outerOffset(), mSection.outerOffset() + 25.0f, roadDistance));
    return c;
}

Colour Terrain::field(float x, float z) const
{
    // Fields are the cells round jittered points of a 110 m grid (the nearest point's cell),
    // so they are irregular patches of every size; each grows one of the four crops, with a
    // darker hedge where two fields meet.
    const float cell = 110.0f;
    auto        hash = [this](int cx, int cz, uint32_t salt)
    {
        uint32_t h = static_cast<uint32_t>(cx) * 73856093u ^ static_cast<uint32_t>(cz) * 19349663u ^
                     (mDesign.seed + salt) * 83492791u;
        h ^= h >> 13;
        h *= 0x5bd1e995u;
        h ^= h >> 15;
        return h;
    };
    const int cx = static_cast<int>(std::floor(x / cell)), cz = static_cast<int>(std::floor(z / cell));
    float     best = 1e30f, second = 1e30f;
    uint32_t  crop = 0;
    for (int dz = -1; dz <= 1; ++dz)
        for (int dx = -1; dx <= 1; ++dx)
        {
            const int   gx = cx + dx, gz = cz + dz;
            const float px = (gx + 0.1f + 0.8f * (hash(gx, gz, 1) % 1000) / 1000.0f) * cell;
            const float pz = (gz + 0.1f + 0.8f * (hash(gx, gz, 2) % 1000) / 1000.0f) * cell;
            const float d = std::sqrt((px - x) * (px - x) + (pz - z) * (pz - z));
            if (d < best)
            {
                second = best;
                best = d;
                crop = hash(gx, gz, 3) % 4;
            }
            else if (d < second)
                second = d;
        }
    const Colour c = mLook.fieldColours[crop];
    // Half the gap to the next point is the distance to the field's edge.
    return c.mix(c * 0.72f, 1.0f - smoothstep(2.0f, 10.0f, 0.5f * (second - best)));
}

void Terrain::build(const BakedLight& light, std::vector<MeshBuilder>& tiles, MeshBuilder& collision) const
{
    const std::string material = mDesign.key + "/Ground";
    const int         tilesX = (mCols - 1 + kTileCells - 1) / kTileCells;
    const int         tilesZ = (mRows - 1 + kTileCells - 1) / kTileCells;
    auto              normalAt = [&](int c, int r)
    {
        const float hl = at(std::max(0, c - 1), r), hr = at(std::min(mCols - 1, c + 1), r);
        const float hd = at(c, std::max(0, r - 1)), hu = at(c, std::min(mRows - 1, r + 1));
        return Vector3(hl - hr, 2.0f * mStep, hd - hu).normalisedCopy();
    };
    for (int tz = 0; tz < tilesZ; ++tz)
        for (int tx = 0; tx < tilesX; ++tx)
        {
            MeshBuilder mesh(true);
            mesh.material(material);
            const int c0 = tx * kTileCells, r0 = tz * kTileCells;
            const int c1 = std::min(mCols - 1, c0 + kTileCells), r1 = std::min(mRows - 1, r0 + kTileCells);
            std::vector<uint32_t> index(static_cast<size_t>((c1 - c0 + 1) * (r1 - r0 + 1)));
            for (int r = r0; r <= r1; ++r)
                for (int c = c0; c <= c1; ++c)
                {
                    const Vector3 p(mX0 + c * mStep, at(c, r), mZ0 + r * mStep);
                    const Vector3 n = normalAt(c, r);
                    const Colour  a = albedo(p.x, p.z, p.y, 1.0f - n.y * n.y,
                                             mRoadDist[static_cast<size_t>(r) * mCols + c]);
                    index[static_cast<size_t>((r - r0) * (c1 - c0 + 1) + (c - c0))] =
                        mesh.vertex(p, n, Ogre::Vector2(p.x / 8.0f, p.z / 8.0f), light.colour(p, n, a));
                }
            auto idx = [&](int c, int r)
            { return index[static_cast<size_t>((r - r0) * (c1 - c0 + 1) + (c - c0))]; };
            for (int r = r0; r < r1; ++r)
                for (int c = c0; c < c1; ++c)
                {
                    mesh.quad(idx(c, r), idx(c, r + 1), idx(c + 1, r + 1), idx(c + 1, r));
                    const float d = mRoadDist[static_cast<size_t>(r) * mCols + c];
                    if (d < kCollisionReach)
                    {
                        const auto&    v = mesh.sections().front().vertices;
                        const uint32_t a = collision.vertex(v[idx(c, r)]),
                                       b = collision.vertex(v[idx(c, r + 1)]);
                        const uint32_t cc = collision.vertex(v[idx(c + 1, r + 1)]),
                                       dd = collision.vertex(v[idx(c + 1, r)]);
                        collision.quad(a, b, cc, dd);
                    }
                }
            tiles.push_back(std::move(mesh));
        }
}

MeshBuilder Terrain::skirt(const BakedLight& light) const
{
    MeshBuilder mesh(true);
    mesh.material(mDesign.key + "/Ground");
    // The rim walked round every few grid steps; each point runs out from the grid's middle.
    std::vector<Vector2> rim;
    const int            every = 3;
    for (int c = 0; c < mCols - 1; c += every)
        rim.push_back(Vector2(mX0 + c * mStep, mZ0));
    for (int r = 0; r < mRows - 1; r += every)
        rim.push_back(Vector2(maxX(), mZ0 + r * mStep));
    for (int c = mCols - 1; c > 0; c -= every)
        rim.push_back(Vector2(mX0 + c * mStep, maxZ()));
    for (int r = mRows - 1; r > 0; r -= every)
        rim.push_back(Vector2(mX0, mZ0 + r * mStep));
    const Vector2 mid(0.5f * (mX0 + maxX()), 0.5f * (mZ0 + maxZ()));
    // Distances out from the rim (the first a little inside it, under the grid's edge).
    const float           ring[] = {-2.0f * mStep, 0.0f, 250.0f, 900.0f, 2500.0f, kSkirtReach};
    const int             rings = static_cast<int>(sizeof ring / sizeof ring[0]);
    const float           hills = mLook.rimHeight;
    std::vector<uint32_t> index;
    for (const Vector2& q : rim)
    {
        const Vector2 dir = (q - mid).normalisedCopy();
        const float   h0 = height(q.x, q.y);
        const bool    sea = mLook.sea && h0 < mSeaLevel + 1.0f;
        const float   n = mRelief.fbm(q.x / 1800.0f + 0.7f, q.y / 1800.0f + 0.3f, 3);
        for (int k = 0; k < rings; ++k)
        {
            const Vector2 p2 = q + dir * ring[k];
            float         h = k == 0 ? height(p2.x, p2.y) - 1.5f : h0 - 0.4f;
            if (k >= 2)
            {
                // Far hills rise out of the rim's level; the sea side stays under water, and so
                // does every ray from a corner that runs out past the shore line.
                const bool  offshore = mLook.sea && p2.dotProduct(mSeaDir) > mSeaStart + mLook.shoreWidth;
                const float far = sea || offshore
                                      ? mSeaLevel - 6.0f
                                      : h0 + hills * (0.4f + 1.6f * n) * std::min(1.0f, ring[k] / 2500.0f);
                h = far;
            }
            const Vector3 p(p2.x, h, p2.y);
            // Under the sea the skirt takes the water's colour, so a view that misses the sea
            // plane's far edge still sees sea.
            const Colour a = h < mSeaLevel ? Colour::hex(0x2A6A92) : albedo(p.x, p.z, h, 0.1f, 1000.0f);
            index.push_back(mesh.vertex(p, Vector3::UNIT_Y, Ogre::Vector2(p.x / 8.0f, p.z / 8.0f),
                                        light.colour(p, Vector3::UNIT_Y, a)));
        }
    }
    const int count = static_cast<int>(rim.size());
    for (int i = 0; i < count; ++i)
    {
        const int j = (i + 1) % count;
        for (int k = 0; k + 1 < rings; ++k)
        {
            const uint32_t a = index[static_cast<size_t>(i * rings + k)],
                           b = index[static_cast<size_t>(i * rings + k + 1)];
            const uint32_t c = index[static_cast<size_t>(j * rings + k + 1)],
                           d = index[static_cast<size_t>(j * rings + k)];
            mesh.quad(a, d, c, b); // walked with the grid's winding, facing up
        }
    }
    return mesh;
}
