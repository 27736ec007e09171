/*
 * Builds the drivable part of a track as meshes by moving a cross-section along the centre line.
 * The constructor does all the work, and its order matters: ring distances and chunks must exist
 * before sweep() runs, and the start line and grid boxes are then laid over the finished road.
 * profile() gives the cross-section as flat segments, and sweep() joins each segment between
 * neighbouring rings with a quad, lit per vertex from the baked light. Colliding quads are copied
 * into a separate collision mesh, which the painted decals never enter.
 */
#include "track/TrackSurface.h"

#include "track/TrackPlanner.h"

#include <algorithm>
#include <cmath>

using Ogre::Vector2;
using Ogre::Vector3;

namespace
{
const float kChunkLength = 300.0f; // metres of road per visible chunk
// Bends tighter than a radius of 260 metres get kerbs.
const float kKerbCurve = 1.0f / 260.0f;

// The far edge of the last quad built for one profile segment, kept so that the next quad along
// the road can share its vertices.
struct CachedEdge
{
    int         ring = -1; // ring the two vertices belong to
    size_t      chunk = 0;
    std::string material;
    uint32_t    a = 0, b = 0; // vertex indices of the segment's two ends
};
} // namespace

TrackSurface::TrackSurface(const TrackDesign& design, const TrackPath& path, const CrossSection& section,
                           const BakedLight& light)
    : mDesign(design), mPath(path), mSection(section), mLight(light), mCollision(false)
{
    // Light is stored only in vertices, so rings stand closer together where it changes more: at
    // most lamps 4 m on straights, otherwise 6 m or 8 m.
    const bool  lit = !design.heights.empty();
    const float straightStep = light.lampCount() > 0 ? 4.0f : (lit ? 6.0f : 8.0f);
    mRings = path.ringDistances(straightStep, 3.0f);
    mRings.push_back(path.length());
    // Rounding makes the last chunk longer or shorter than the rest: 1000 m gives three chunks,
    // the last one covering 600 to 1000 m. A very short path still gets one.
    const size_t chunks = std::max<size_t>(1, static_cast<size_t>(std::lround(path.length() / kChunkLength)));
    mChunks.assign(chunks, MeshBuilder(true));
    mCollision.material(mat("Collision"));
    sweep();
    startLine();
    gridBoxes();
}

bool TrackSurface::kerbAt(float distance) const
{
    // Looking 14 m both ways starts the kerb before the bend and ends it after. The absolute value
    // treats left and right bends alike.
    for (float ds : {-14.0f, -7.0f, 0.0f, 7.0f, 14.0f})
        if (std::fabs(mPath.at(distance + ds).curvature) > kKerbCurve)
            return true;
    return false;
}

// Segments run from the right side to the left. The order of a segment's two ends decides which
// way it faces, because sweep() derives the normal from it: swapping them would turn the face
// round. The kerb flag changes only a material, never the shape.
std::vector<TrackSurface::Segment> TrackSurface::profile(const PathPoint& p, bool kerb, bool deck) const
{
    (void)p;
    // Lateral offsets from the centre: hw is the road's edge, k the kerb's outer edge, b the
    // barrier's inner face and o its outer face.
    const CrossSection&  c = mSection;
    const float          hw = c.roadHalf, k = hw + c.kerbWidth, b = c.barrierOffset(), o = c.outerOffset();
    const float          kh = c.kerbHeight, vd = -c.vergeDrop, h = c.barrierHeight;
    const float          foot = -c.barrierFoot, deep = -c.deckDepth;
    const std::string    barrier = deck ? mat("Bridge") : mat("Barrier");
    const std::string    edge = kerb ? mat("Kerb") : mat("Edge");
    std::vector<Segment> s = {
        // Right barrier: outer face up, top, inner face down.
        {-o, deep, -o, h, barrier, 1.0f, 0.0f, 4.0f, true, true},
        {-o, h, -b, h, barrier, 0.0f, 0.05f, 4.0f, true, true},
        {-b, h, -b, foot, barrier, 0.0f, 1.0f, 4.0f, true, true},
        {-b, vd, -k, kh, mat("Verge"), -b / 4.0f, -k / 4.0f, 4.0f, false, true},
        {-k, kh, -hw, 0.0f, edge, 1.0f, 0.0f, 4.0f, false, true},
        {-hw, 0.0f, hw, 0.0f, mat("Road"), 0.0f, 1.0f, 20.0f, false, true},
        {hw, 0.0f, k, kh, edge, 0.0f, 1.0f, 4.0f, false, true},
        {k, kh, b, vd, mat("Verge"), k / 4.0f, b / 4.0f, 4.0f, false, true},
        {b, foot, b, h, barrier, 1.0f, 0.0f, 4.0f, true, true},
        {b, h, o, h, barrier, 0.05f, 0.0f, 4.0f, true, true},
        {o, h, o, deep, barrier, 0.0f, 1.0f, 4.0f, true, true},
    };
    // The underside runs from left to right, against the road's direction, so its normal points
    // down.
    if (deck)
        s.push_back({o, deep, -o, deep, mat("Bridge"), o / 4.0f, -o / 4.0f, 4.0f, false, false});
    return s;
}

void TrackSurface::sweep()
{
    const size_t           ringCount = mRings.size();
    std::vector<PathPoint> points(ringCount);
    std::vector<bool>      kerb(ringCount), deck(ringCount);
    for (size_t i = 0; i < ringCount; ++i)
    {
        points[i] = mPath.at(mRings[i]);
        kerb[i] = kerbAt(mRings[i]);
        deck[i] = elevated(points[i]);
    }
    std::vector<CachedEdge> cache(12);
    for (size_t i = 0; i + 1 < ringCount; ++i)
    {
        // The ring at the start of the quad picks the chunk. The clamp puts the remainder into the
        // last one: with three chunks, a ring at 950 m gives index 3 and goes to chunk 2.
        const size_t chunk = std::min(mChunks.size() - 1, static_cast<size_t>(mRings[i] / kChunkLength));
        // One end with a kerb or on a bridge is enough, so the whole stretch between two rings has
        // one profile.
        const bool   isKerb = kerb[i] && kerb[i + 1] ? true : (kerb[i] || kerb[i + 1]);
        const bool   isDeck = deck[i] || deck[i + 1];
        const auto   segA = profile(points[i], isKerb, isDeck);
        MeshBuilder& mesh = mChunks[chunk];
        for (size_t k = 0; k < segA.size(); ++k)
        {
            const Segment& seg = segA[k];
            mesh.material(seg.material);
            // World positions and vertices of the segment at ring r.
            auto ends = [&](size_t r, uint32_t& a, uint32_t& b)
            {
                const PathPoint& p = points[r];
                const Vector3    up = p.tangent.crossProduct(p.left).normalisedCopy();
                // Turning the segment's direction by a quarter gives its normal: (1, 0) across the
                // road gives up, (0, -1) down a barrier's inner face gives left, towards the road.
                const Vector2    d = Vector2(seg.l1 - seg.l0, seg.y1 - seg.y0).normalisedCopy();
                const Vector3    n = (p.left * -d.y + up * d.x).normalisedCopy();
                const Vector3    p0 = p.position + p.left * seg.l0 + Vector3(0, seg.y0, 0);
                const Vector3    p1 = p.position + p.left * seg.l1 + Vector3(0, seg.y1, 0);
                // Dividing the distance from the start, not from the chunk, keeps the texture
                // running on across chunk borders.
                const float      along = mRings[r] / seg.alongScale;
                const Vector2    uv0 = seg.acrossIsV ? Vector2(along, seg.u0) : Vector2(seg.u0, along);
                const Vector2    uv1 = seg.acrossIsV ? Vector2(along, seg.u1) : Vector2(seg.u1, along);
                a = mesh.vertex(p0, n, uv0, mLight.colour(p0, n, Colour(1, 1, 1)));
                b = mesh.vertex(p1, n, uv1, mLight.colour(p1, n, Colour(1, 1, 1)));
            };
            if (k >= cache.size())
                cache.resize(k + 1);
            CachedEdge& c = cache[k];
            uint32_t    a0, b0, a1, b1;
            // Indices hold only within one chunk and one material's section. Where either changes,
            // as where a kerb begins, the near edge needs vertices of its own.
            if (c.ring == static_cast<int>(i) && c.chunk == chunk && c.material == seg.material)
            {
                a0 = c.a;
                b0 = c.b;
            }
            else
                ends(i, a0, b0);
            ends(i + 1, a1, b1);
            mesh.quad(a0, a1, b1, b0);
            c = CachedEdge{static_cast<int>(i + 1), chunk, seg.material, a1, b1};
            if (seg.collides)
            {
                // Grass collides under a material of its own: the race slows cars on it.
                const bool grass = mSection.grassVerge && seg.material == mat("Verge");
                mCollision.material(grass ? mat("CollisionGrass") : mat("Collision"));
                // The indices count within the material's section, so the vertices are looked up
                // there. The section exists, as the quad has just been added to it.
                const auto& sec = mesh.sections();
                const auto& vs =
                    std::find_if(sec.begin(), sec.end(),
                                 [&](const MeshBuilder::Section& s) { return s.material == seg.material; })
                        ->vertices;
                const uint32_t ca0 = mCollision.vertex(vs[a0]), ca1 = mCollision.vertex(vs[a1]);
                const uint32_t cb1 = mCollision.vertex(vs[b1]), cb0 = mCollision.vertex(vs[b0]);
                mCollision.quad(ca0, ca1, cb1, cb0);
            }
        }
    }
}

void TrackSurface::gridBoxes()
{
    // A painted box under each start slot, drawn as a decal just above the road.
    TrackSummary grid;
    TrackPlanner::startGrid(mPath, grid);
    MeshBuilder& mesh = mChunks.back();
    mesh.material(mat("GridBox"));
    for (int k = 0; k < 4; ++k)
    {
        const Vector3 centre = grid.slotPositions[k] - Vector3(0, TrackPlanner::kCarLift, 0);
        // Boxes sit 9, 16, 23 and 30 m behind the line. These distances have to agree with those
        // startGrid() uses, since only the sideways offset is taken from the slot.
        const float   along = -(9.0f + 7.0f * k);
        uint32_t      v[4];
        int           n = 0;
        for (float ds : {-3.0f, 3.0f})
        {
            const PathPoint p = mPath.at(along + ds);
            const Vector3   up = p.tangent.crossProduct(p.left).normalisedCopy();
            const float     side = p.left.dotProduct(centre - mPath.at(along).position);
            for (float dx : {-1.4f, 1.4f})
            {
                const Vector3 pos = p.position + p.left * (side + dx) + up * 0.015f;
                v[n++] = mesh.vertex(pos, up, Vector2(dx < 0 ? 0.0f : 1.0f, ds < 0 ? 1.0f : 0.0f),
                                     mLight.colour(pos, up, Colour(1, 1, 1)));
            }
        }
        // Vertices run back right, back left, front right, front left; this order winds the quad
        // the same way as the road's.
        mesh.quad(v[0], v[2], v[3], v[1]);
    }
}

void TrackSurface::startLine()
{
    // A chequered band two metres deep just above the road, across the whole width.
    MeshBuilder& mesh = mChunks.front();
    mesh.material(mat("StartLine"));
    const float hw = mSection.roadHalf;
    uint32_t    v[4];
    int         n = 0;
    for (float ds : {-1.0f, 1.0f})
    {
        const PathPoint p = mPath.at(ds);
        const Vector3   up = p.tangent.crossProduct(p.left).normalisedCopy();
        for (float side : {-1.0f, 1.0f})
        {
            // The lift of 15 mm keeps the decal from flickering against the road in the same
            // plane.
            const Vector3 pos = p.position + p.left * (side * hw) + up * 0.015f;
            v[n++] = mesh.vertex(pos, up, Vector2(side < 0 ? 0.0f : 1.0f, ds < 0 ? 0.0f : 1.0f),
                                 mLight.colour(pos, up, Colour(1, 1, 1)));
        }
    }
    // v: [back right, back left, front right, front left]
    mesh.quad(v[0], v[2], v[3], v[1]);
}
