/*
 * Builds the solid things around the road as meshes: lamps, stands, boards, plants, buildings,
 * harbour, skyline and sea. The constructor plans the lamps, and build() then runs the builders in
 * a fixed order. Most of them look for a place with freeSpot() or scatterSpot(), write shapes
 * through writerAt() into the 300 m tile under the object, and record a disc in mPlaced that later
 * builders keep clear of. They share one random stream, so an added draw or a changed order moves
 * what comes after it.
 */
#include "track/Scenery.h"

#include <algorithm>
#include <cmath>

using Ogre::Vector2;
using Ogre::Vector3;

namespace
{
const float kTile = 300.0f;
const float kPi = 3.14159265358979f;
} // namespace

// The terrain and light pointers stay null until build(), so nothing called from here may touch
// them. The lamps can be planned this early because they need just the path, the look and the
// cross-section.
Scenery::Scenery(const TrackDesign& design, const TrackLook& look, const CrossSection& section,
                 const TrackPath& path, const RoadIndex& road)
    : mDesign(design), mLook(look), mSection(section), mPath(path), mRoad(road), mTerrain(nullptr),
      mLight(nullptr), mRng(design.seed * 7919u + 17u), mSea(true), mSkyline(true)
{
    planLamps();
}

// Finds the tile under a point, creating it on first use. Floor keeps tiles equal in size across
// zero: x = -10 falls in tile -1, not in tile 0 with x = 10.
MeshBuilder& Scenery::tileAt(float x, float z)
{
    const std::pair<int, int> key(static_cast<int>(std::floor(x / kTile)),
                                  static_cast<int>(std::floor(z / kTile)));
    auto                      it = mTiles.find(key);
    if (it == mTiles.end())
        it = mTiles.emplace(key, MeshBuilder(true)).first;
    return it->second;
}

// Gives a writer that colours vertices with the baked light, so it needs mLight set and works only
// during build(). An object is written whole into the tile of the point given here, even where its
// parts reach over the tile's edge.
ShapeWriter Scenery::writerAt(float x, float z)
{
    const BakedLight* light = mLight;
    return ShapeWriter(tileAt(x, z), [light](const Vector3& p, const Vector3& n, const Colour& a)
                       { return light->colour(p, n, a); });
}

// Tells whether a disc fits at a point. It reserves nothing: the caller must add to mPlaced once
// it has built there, or the next object may take the same place.
bool Scenery::freeSpot(float x, float z, float radius, float roadClearance) const
{
    // The 40 m margin keeps objects off the terrain's rim.
    if (x < mTerrain->minX() + 40 || x > mTerrain->maxX() - 40 || z < mTerrain->minZ() + 40 ||
        z > mTerrain->maxZ() - 40)
        return false;
    // This looks at the whole circuit, so a spot well clear of one stretch is still refused when
    // another stretch, or a bridge overhead, passes too near.
    if (mRoad.nearest(x, z).distance < roadClearance + radius)
        return false;
    // On sea tracks the ground must stand at least 0.8 m above the water.
    if (mLook.sea && mTerrain->height(x, z) < mTerrain->seaLevel() + 0.8f)
        return false;
    for (const Placed& p : mPlaced)
    {
        const float dx = p.x - x, dz = p.z - z, r = p.radius + radius;
        if (dx * dx + dz * dz < r * r)
            return false;
    }
    return true;
}

// Draws up to 30 random places beside the road and returns the first free one. On failure x and z
// keep their old values, so callers read them only after true.
bool Scenery::scatterSpot(float minRoad, float maxRoad, float radius, float& x, float& z)
{
    for (int attempt = 0; attempt < 30; ++attempt)
    {
        const PathPoint p = mPath.at(mRng.range(0.0f, mPath.length()));
        const float     side = mRng.uniform() < 0.5f ? -1.0f : 1.0f;
        const float     t = mRng.uniform();
        // Squaring t crowds objects towards the road. With minRoad 10, maxRoad 110 and radius 2, t
        // = 0.5 gives 12 + 100 * 0.25 = 37 m, so half the draws land in the nearest quarter of the
        // range.
        const float     d = minRoad + radius + (maxRoad - minRoad) * t * t;
        const Vector3   q = p.position + p.left * (side * d) + p.tangent * mRng.range(-20.0f, 20.0f);
        if (freeSpot(q.x, q.z, radius, minRoad))
        {
            x = q.x;
            z = q.z;
            return true;
        }
    }
    return false;
}

// Fixes where the lamps stand, on alternating sides of the road, without needing the terrain. A
// spacing of zero or less means no lamps.
void Scenery::planLamps()
{
    if (mLook.lampSpacing <= 0.0f)
        return;
    // The count rounds down and the lamps are then spread evenly over the lap. A 1000 m lap at 30
    // m spacing gets 33 lamps about 30.3 m apart, with no odd gap at the start line. When the
    // count is 0 the loop doesn't run, so the division by count is never reached.
    const int count = static_cast<int>(mPath.length() / mLook.lampSpacing);
    for (int i = 0; i < count; ++i)
    {
        const PathPoint p = mPath.at((i + 0.5f) * mPath.length() / count);
        const float     side = (i % 2 == 0) ? 1.0f : -1.0f;
        const Vector3   foot = p.position + p.left * (side * (mSection.outerOffset() + 0.6f));
        // The arm reaches over the verge; the head hangs above the kerb line.
        const Vector3 head = p.position + p.left * (side * (mSection.roadHalf + 1.0f)) + Vector3(0, 8.2f, 0);
        // The y of a foot holds the side of the road, not a height. lamps() replaces it with 0 and
        // asks the terrain for the ground.
        mLampFeet.push_back(Vector3(foot.x, side, foot.z));
        mLampHeads.push_back(head);
    }
}

// Fixed structures come first because they don't ask freeSpot(); the scattered things then fit
// around them. Buildings and mesas go before trees and rocks, as a large disc is hard to place
// once small ones fill the ground. The terrain and light are borrowed for this call alone, hence
// the pointers are cleared at the end.
void Scenery::build(const Terrain& terrain, const BakedLight& light, const std::vector<bool>& grounded)
{
    mTerrain = &terrain;
    mLight = &light;
    lamps();
    gantry();
    grandstands();
    adverts();
    pillars(grounded);
    buildings();
    mesas();
    trees();
    rocks();
    cacti();
    bales();
    harbour();
    farTowers();
    seaPlane();
    mTerrain = nullptr;
    mLight = nullptr;
}

void Scenery::lamps()
{
    for (size_t i = 0; i < mLampHeads.size(); ++i)
    {
        const Vector3& head = mLampHeads[i];
        const Vector3  foot(mLampFeet[i].x, 0, mLampFeet[i].z);
        // The post starts 0.3 m below the ground so that no gap shows on a slope.
        const float    groundY = mTerrain->height(foot.x, foot.z) - 0.3f;
        Vector3        toHead = Vector3(head.x - foot.x, 0, head.z - foot.z);
        // normalise() returns the length from before the scaling, which is the horizontal reach of
        // the arm. The yaw below then turns local +z from the foot towards the head.
        const float    reach = toHead.normalise();
        const float    yaw = std::atan2(toHead.x, toHead.z);
        ShapeWriter    w = writerAt(foot.x, foot.z);
        w.setMaterial(mat("Metal"));
        w.setAlbedo(Colour(0.7f, 0.72f, 0.75f));
        w.setTransform(Vector3(foot.x, groundY, foot.z), yaw);
        // The head's height was planned from the road, so on lower ground the post grows longer
        // and the lamp keeps its height over the road.
        const float top = head.y - groundY;
        w.prism(6, 0.16f, 0.11f, 0.0f, top + 0.35f, ShapeWriter::UvRect(), true);
        w.box(Vector3(-0.07f, top + 0.2f, 0.0f), Vector3(0.07f, top + 0.35f, reach + 0.3f));
        w.box(Vector3(-0.25f, top - 0.05f, reach - 0.45f), Vector3(0.25f, top + 0.2f, reach + 0.45f));
        // The lamp's glass faces the road below.
        ShapeWriter glow(tileAt(foot.x, foot.z));
        // This writer is made without the light function, so the glass keeps its plain colour
        // instead of being shaded.
        glow.setMaterial(mat("Glow"));
        glow.setAlbedo(mLook.lampLit ? Colour(1, 1, 1) : Colour(0.85f, 0.85f, 0.8f));
        glow.setTransform(Vector3(foot.x, groundY, foot.z), yaw);
        // The glass hangs 2 cm under the housing, whose underside is at top - 0.05, so the two
        // faces don't flicker into each other.
        glow.quad(Vector3(0.22f, top - 0.07f, reach + 0.42f), Vector3(-0.22f, top - 0.07f, reach + 0.42f),
                  Vector3(-0.22f, top - 0.07f, reach - 0.42f), Vector3(0.22f, top - 0.07f, reach - 0.42f));
        mPlaced.push_back(Placed{foot.x, foot.z, 1.0f});
    }
}

void Scenery::adverts()
{
    // Boards behind the barriers along the straights, facing the road, every 90 m or so.
    int board = 0;
    for (float s = 40.0f; s < mPath.length() - 40.0f; s += 90.0f)
    {
        const PathPoint p = mPath.at(s);
        // The road must be straight here and 8 m to either side. A place skipped on a bend doesn't
        // advance the board counter.
        if (std::fabs(p.curvature) > 1e-4f || std::fabs(mPath.at(s + 8).curvature) > 1e-4f ||
            std::fabs(mPath.at(s - 8).curvature) > 1e-4f)
            continue;
        for (float side : {-1.0f, 1.0f})
        {
            // Leaves out one board in three so the rows look irregular. Board 0 stands on both
            // sides, board 1 only on side -1, board 2 only on side +1, and then the pattern
            // repeats.
            if ((board + (side > 0 ? 1 : 0)) % 3 == 2)
                continue;
            const Vector3 c = p.position + p.left * (side * (mSection.outerOffset() + 3.4f));
            // freeSpot() adds the radius of 4 to the clearance, so the centre must be outerOffset
            // + 2.8 m from the road. The board stands at 3.4 m, which passes its own stretch but
            // fails where another one comes close.
            if (!freeSpot(c.x, c.z, 4.0f, mSection.outerOffset() + 2.8f - 4.0f))
                continue;
            // The feet start from the lower of road and ground, while the heights below add
            // p.position.y - g. The board therefore stays level with the road and its posts reach
            // down a bank.
            const float g = std::min(p.position.y, mTerrain->height(c.x, c.z)) - 0.3f;
            // Local +z points at the road, turned 30 degrees towards the oncoming cars.
            const Vector3 facing = -p.left * (side * 0.866f) - p.tangent * 0.5f;
            const float   yaw = std::atan2(facing.x, facing.z);
            ShapeWriter   w = writerAt(c.x, c.z);
            w.setTransform(Vector3(c.x, g, c.z), yaw);
            w.setMaterial(mat("Metal"));
            w.setAlbedo(Colour(0.6f, 0.6f, 0.62f));
            for (float x : {-3.6f, 3.6f})
                w.box(Vector3(x - 0.08f, 0.0f, -0.2f), Vector3(x + 0.08f, (p.position.y - g) + 2.9f, -0.05f));
            w.box(Vector3(-4.0f, (p.position.y - g) + 1.0f, -0.12f),
                  Vector3(4.0f, (p.position.y - g) + 3.0f, -0.02f));
            w.setMaterial(mat("Adverts"));
            w.setAlbedo(Colour(1, 1, 1));
            const float y0 = (p.position.y - g) + 1.05f, y1 = y0 + 1.9f;
            // Picks one of four bands of the picture. The two sides differ by 2, so boards that
            // face each other show different adverts: board 1 has band 1 on one side and, where it
            // stands, band 3 on the other.
            const float v0 = 0.25f * ((board + (side > 0 ? 2 : 0)) % 4);
            w.quad(Vector3(-3.95f, y0, 0.0f), Vector3(3.95f, y0, 0.0f), Vector3(3.95f, y1, 0.0f),
                   Vector3(-3.95f, y1, 0.0f), UvRect{0.0f, v0, 1.0f, v0 + 0.25f});
            mPlaced.push_back(Placed{c.x, c.z, 4.2f});
        }
        ++board;
    }
}

void Scenery::gantry()
{
    // Two towers outside the barriers and a beam with the banner across the start line.
    const PathPoint p = mPath.at(0.0f);
    // With this yaw local +z is the driving direction and local +x the left of the road, which is
    // why side * span serves both for the boxes and for the ground lookup.
    const float     yaw = std::atan2(p.tangent.x, p.tangent.z);
    const float     span = mSection.outerOffset() + 1.2f;
    ShapeWriter     w = writerAt(p.position.x, p.position.z);
    const float     base = p.position.y;
    w.setTransform(p.position, yaw);
    w.setMaterial(mat("Metal"));
    w.setAlbedo(Colour(0.85f, 0.85f, 0.88f));
    for (float side : {-1.0f, 1.0f})
    {
        const Vector3 c = p.position + p.left * (side * span);
        // Each tower finds its own ground. The result is relative to the road, since the
        // transform's origin lies at road height, and is usually negative.
        const float   g = std::min(base, mTerrain->height(c.x, c.z)) - 0.5f - base;
        w.box(Vector3(side * span - 0.45f, g, -0.45f), Vector3(side * span + 0.45f, 8.4f, 0.45f));
        mPlaced.push_back(Placed{c.x, c.z, 1.5f});
    }
    w.box(Vector3(-span - 0.45f, 8.4f, -0.5f), Vector3(span + 0.45f, 8.8f, 0.5f));
    w.box(Vector3(-span - 0.45f, 6.2f, -0.5f), Vector3(span + 0.45f, 6.5f, 0.5f));
    w.setMaterial(mat("Banner"));
    // The banner fills the gap between the two beams, 6.5 to 8.4 m up, and stands 2 cm proud of
    // their faces.
    w.setAlbedo(Colour(1, 1, 1));
    // START (the banner's right half) faces the grid; the game's name faces the cars that
    // have just crossed the line.
    w.quad(Vector3(span, 6.5f, -0.52f), Vector3(-span, 6.5f, -0.52f), Vector3(-span, 8.4f, -0.52f),
           Vector3(span, 8.4f, -0.52f), ShapeWriter::UvRect{0.5f, 0.0f, 1.0f, 1.0f});
    w.quad(Vector3(-span, 6.5f, 0.52f), Vector3(span, 6.5f, 0.52f), Vector3(span, 8.4f, 0.52f),
           Vector3(-span, 8.4f, 0.52f), ShapeWriter::UvRect{0.0f, 0.0f, 0.5f, 1.0f});
}

void Scenery::grandstands()
{
    // Two stands on the outside of the start straight, facing the road, one before and one
    // after the line.
    const float rows = 8, rowDepth = 1.0f, rowRise = 0.6f, length = 38.0f;
    // The outside of the circuit, where the crowd sees the most of it.
    Vector3 centre = Vector3::ZERO;
    for (const PathPoint& s : mRoad.samples())
        centre += s.position;
    centre /= static_cast<float>(mRoad.samples().size());
    // Distances from the start line in order of preference, in metres along the path; the negative
    // ones lie before it. The six entries also cap the number of stands.
    const float places[] = {-32.0f, 22.0f, 76.0f, -86.0f, 130.0f, -140.0f};
    int         built = 0;
    for (float at : places)
    {
        if (built == mLook.grandstands)
            break;
        // The first two always; more only where the road runs straight along the whole stand.
        const bool straight = std::fabs(mPath.at(at - 22.0f).curvature) < 1e-4f &&
                              std::fabs(mPath.at(at + 22.0f).curvature) < 1e-4f;
        if (built >= 2 && !straight)
            continue;
        ++built;
        const PathPoint p = mPath.at(at);
        // The dot product is positive when the left of the road points away from the circuit's
        // middle, so the stand goes left; otherwise it goes right.
        const float     side = p.left.dotProduct(p.position - centre) > 0.0f ? 1.0f : -1.0f;
        const float     front = mSection.outerOffset() + 3.0f;
        const Vector3   c = p.position + p.left * (side * front);
        const float     yaw = std::atan2(p.left.x * side, p.left.z * side); // local +z away from the road
        const float     g = mTerrain->height(c.x, c.z) - 0.3f;
        ShapeWriter     w = writerAt(c.x, c.z);
        w.setTransform(Vector3(c.x, g, c.z), yaw);
        w.setAlbedo(Colour(1, 1, 1));
        // Stepped rows: seat tops and risers carry the crowd (upper half of the picture).
        w.setMaterial(mat("Stand"));
        const float hl = length / 2;
        // rows is a float on purpose: r / rows must give fractions for the picture. Row 4 of 8
        // takes the strip from 0.25 to 0.3125, where whole-number division would give 0 for each
        // row.
        for (int r = 0; r < rows; ++r)
        {
            const float z0 = r * rowDepth, z1 = z0 + rowDepth, y0 = 0.8f + r * rowRise, y1 = y0 + rowRise;
            w.quad(Vector3(hl, y0, z0), Vector3(-hl, y0, z0), Vector3(-hl, y1, z0), Vector3(hl, y1, z0),
                   ShapeWriter::UvRect{0.0f, r / rows * 0.5f, 4.0f, (r + 1) / rows * 0.5f});
            w.quad(Vector3(hl, y1, z0), Vector3(-hl, y1, z0), Vector3(-hl, y1, z1), Vector3(hl, y1, z1),
                   ShapeWriter::UvRect{0.0f, 0.5f, 4.0f, 0.52f});
        }
        // Eight rows of 0.6 m above the 0.8 m front wall put the top at 5.6 m and the back 8 m
        // behind the front.
        const float top = 0.8f + rows * rowRise, back = rows * rowDepth;
        // Front wall below the first row, back wall, ends and roof.
        w.quad(Vector3(hl, 0, 0), Vector3(-hl, 0, 0), Vector3(-hl, 0.8f, 0), Vector3(hl, 0.8f, 0),
               ShapeWriter::UvRect{0.0f, 0.55f, 4.0f, 1.0f});
        w.quad(Vector3(-hl, 0, back), Vector3(hl, 0, back), Vector3(hl, top + 3.2f, back),
               Vector3(-hl, top + 3.2f, back), ShapeWriter::UvRect{0.0f, 0.5f, 4.0f, 1.0f});
        for (float e : {-hl, hl})
        {
            const float          s = e < 0 ? -1.0f : 1.0f;
            std::vector<Vector3> wall = {Vector3(e, 0, 0), Vector3(e, 0, back), Vector3(e, top + 3.2f, back),
                                         Vector3(e, 0.8f, 0)};
            // Both ends use the same four corners, but in opposite order, so that each face is
            // turned outwards.
            if (s < 0)
                w.quad(wall[0], wall[1], wall[2], wall[3], ShapeWriter::UvRect{0.0f, 0.5f, 1.0f, 1.0f});
            else
                w.quad(wall[3], wall[2], wall[1], wall[0], ShapeWriter::UvRect{0.0f, 0.5f, 1.0f, 1.0f});
        }
        w.setMaterial(mat("Metal"));
        w.setAlbedo(Colour(0.9f, 0.9f, 0.92f));
        for (float x : {-hl + 0.3f, 0.0f, hl - 0.3f})
            w.box(Vector3(x - 0.15f, 0, -0.6f), Vector3(x + 0.15f, top + 3.0f, -0.3f));
        w.box(Vector3(-hl - 0.5f, top + 3.0f, -1.5f), Vector3(hl + 0.5f, top + 3.3f, back + 0.3f),
              ShapeWriter::UvRect(), 0.0f, true);
        // The disc is centred 5 m behind the front edge. Its 22 m radius covers the half length of
        // 19 m together with the roof's overhang.
        mPlaced.push_back(Placed{c.x + (p.left.x * side) * 5, c.z + (p.left.z * side) * 5, 22.0f});
    }
}

// Stands a pillar under the raised road at 22 m steps. Pillars aren't recorded in mPlaced; later
// objects stay away because freeSpot() measures to the bridge's centre line as well.
void Scenery::pillars(const std::vector<bool>& grounded)
{
    for (float s = 0.0f; s < mPath.length(); s += 22.0f)
    {
        const PathPoint p = mPath.at(s);
        // Low stretches, including most of a ramp, get no pillar.
        if (p.position.y < mDesign.bridgeHeight + 0.5f)
            continue;
        // Skip where the pillar would stand on the road below.
        const RoadIndex::Hit below = mRoad.nearestWhere(p.position.x, p.position.z, grounded);
        // The search takes only samples flagged as grounded. A plain nearest() would find the
        // bridge itself at almost no distance and refuse each pillar. A sample of -1 means there
        // is no grounded road, and the pillar may stand.
        if (below.sample >= 0 && below.distance < mSection.outerOffset() + 2.5f)
            continue;
        const float g = mTerrain->height(p.position.x, p.position.z) - 0.5f;
        const float yaw = std::atan2(p.tangent.x, p.tangent.z);
        ShapeWriter w = writerAt(p.position.x, p.position.z);
        w.setMaterial(mat("Bridge"));
        w.setAlbedo(Colour(0.95f, 0.95f, 0.95f));
        w.setTransform(Vector3(p.position.x, g, p.position.z), yaw);
        // The pillar ends at the underside of the deck, measured from its own sunken base.
        const float top = p.position.y - mSection.deckDepth - g;
        w.box(Vector3(-2.2f, 0.0f, -0.9f), Vector3(2.2f, top, 0.9f), ShapeWriter::UvRect(), 4.0f);
    }
}

// Builds a conifer at a spot the caller has already found free, and records it.
void Scenery::conifer(float x, float z, float scale)
{
    const float g = mTerrain->height(x, z) - 0.2f;
    ShapeWriter w = writerAt(x, z);
    w.setTransform(Vector3(x, g, z), mRng.range(0, 2 * kPi), Vector3(scale, scale, scale));
    w.setMaterial(mat("Bark"));
    w.setAlbedo(Colour(1, 1, 1));
    w.prism(5, 0.3f, 0.2f, 0.0f, 2.2f, ShapeWriter::UvRect(), false);
    w.setMaterial(mat("Leaves"));
    const Colour tone(mRng.range(0.85f, 1.1f), mRng.range(0.9f, 1.1f), mRng.range(0.85f, 1.05f));
    w.setAlbedo(tone);
    // The left third of the leaves picture holds the needles; broadleaf() uses the rest.
    const ShapeWriter::UvRect needles{0.0f, 0.0f, 1.0f / 3.0f, 1.0f};
    // Three cones overlap by about 2 m, from 1.6 to 6.0, 3.6 to 7.8 and 5.6 to 9.4, so each tip is
    // hidden inside the next one up.
    w.prism(7, 2.6f, 0.0f, 1.6f, 6.0f, needles, false, true);
    w.prism(7, 2.0f, 0.0f, 3.6f, 7.8f, needles, false, false, 0.4f);
    w.prism(7, 1.3f, 0.0f, 5.6f, 9.4f, needles, false, false, 0.8f);
    mPlaced.push_back(Placed{x, z, 2.4f * scale});
}

void Scenery::broadleaf(float x, float z, float scale)
{
    const float g = mTerrain->height(x, z) - 0.2f;
    ShapeWriter w = writerAt(x, z);
    w.setTransform(Vector3(x, g, z), mRng.range(0, 2 * kPi), Vector3(scale, scale, scale));
    // One of the three canopies of the leaves picture's right half.
    const int                 band = mRng.below(3);
    // The picture counts as 384 wide with the canopies from 128 on. Band 1 runs from 213.33 / 384
    // = 0.556 to 298.66 / 384 = 0.778.
    const ShapeWriter::UvRect canopy{(128.0f + band * 85.33f) / 384.0f, 0.0f,
                                     (128.0f + (band + 1) * 85.33f) / 384.0f, 1.0f};
    w.setMaterial(mat("Bark"));
    w.setAlbedo(Colour(1, 1, 1));
    if (mLook.palms)
    {
        // A tall leaning trunk in three pieces and a flat crown of fronds.
        const float lean = mRng.range(0.15f, 0.4f);
        for (int k = 0; k < 3; ++k)
        {
            // The shift is part of the position, which the transform doesn't scale, so it is
            // multiplied by scale here. Each piece is 0.1 m longer than its 2.6 m step to close
            // the joint.
            w.setTransform(Vector3(x, g, z) + Vector3(lean * 2.6f * k * scale, 0, 0), 0.0f,
                           Vector3(scale, scale, scale));
            w.prism(5, 0.26f - 0.04f * k, 0.22f - 0.04f * k, 2.6f * k, 2.6f * (k + 1) + 0.1f,
                    ShapeWriter::UvRect(), false);
        }
        w.setMaterial(mat("Leaves"));
        w.setAlbedo(Colour(mRng.range(0.9f, 1.1f), mRng.range(0.9f, 1.1f), mRng.range(0.85f, 1.0f)));
        // The writer still has the transform of the topmost trunk piece, so the crown sits over
        // the leaning tip. That piece ends at 2.6 * 3 + 0.1 = 7.9 m, just under the crown's centre
        // at 8.
        w.blob(Vector3(0, 8.0f, 0), Vector3(3.4f, 0.7f, 3.4f), 3, 8, 0.35f, &mRng, canopy);
        mPlaced.push_back(Placed{x, z, 2.0f * scale});
        return;
    }
    w.prism(5, 0.35f, 0.25f, 0.0f, 3.4f, ShapeWriter::UvRect(), false);
    w.setMaterial(mat("Leaves"));
    w.setAlbedo(Colour(mRng.range(0.85f, 1.15f), mRng.range(0.9f, 1.1f), mRng.range(0.8f, 1.0f)));
    w.blob(Vector3(0, 5.0f, 0), Vector3(3.0f, 2.6f, 3.0f), 4, 7, 0.18f, &mRng, canopy);
    mPlaced.push_back(Placed{x, z, 3.0f * scale});
}

void Scenery::trees()
{
    // Denser close to the road, thinning out to the hills.
    float x, z;
    // The size is drawn after a spot is found, so a failed search uses no draw for it.
    for (int i = 0; i < mLook.conifers; ++i)
        if (scatterSpot(mSection.outerOffset() + 4.0f, mLook.treeReach, 2.5f, x, z))
            conifer(x, z, mLook.treeScale * mRng.range(0.8f, 1.5f));
    for (int i = 0; i < mLook.broadleaves; ++i)
        if (scatterSpot(mSection.outerOffset() + 4.0f, mLook.treeReach, 3.0f, x, z))
            broadleaf(x, z, mLook.treeScale * mRng.range(0.8f, 1.4f));
}

void Scenery::rocks()
{
    float x, z;
    for (int i = 0; i < mLook.rocks; ++i)
    {
        // The size is drawn first because it is also the radius the spot must have free.
        const float size = mRng.range(0.6f, 2.6f);
        if (!scatterSpot(mSection.outerOffset() + 3.0f, 260.0f, size, x, z))
            continue;
        const float g = mTerrain->height(x, z);
        ShapeWriter w = writerAt(x, z);
        w.setMaterial(mat("Rock"));
        w.setAlbedo(Colour(1, 1, 1));
        // The centre lies 0.35 of the size below ground, and the half height is at least 0.5 of
        // it, so the rock looks bedded but still shows. A rock of size 2 has its centre 0.7 m
        // down.
        w.setTransform(Vector3(x, g - size * 0.35f, z), mRng.range(0, 2 * kPi));
        w.blob(Vector3::ZERO, Vector3(size, size * mRng.range(0.5f, 0.9f), size * mRng.range(0.7f, 1.1f)), 4,
               6, 0.25f, &mRng);
        mPlaced.push_back(Placed{x, z, size});
    }
}

void Scenery::cacti()
{
    float x, z;
    for (int i = 0; i < mLook.cacti; ++i)
    {
        if (!scatterSpot(mSection.outerOffset() + 4.0f, 200.0f, 1.2f, x, z))
            continue;
        const float g = mTerrain->height(x, z) - 0.2f;
        const float h = mRng.range(2.5f, 5.0f);
        ShapeWriter w = writerAt(x, z);
        w.setMaterial(mat("Cactus"));
        w.setAlbedo(Colour(1, 1, 1));
        w.setTransform(Vector3(x, g, z), mRng.range(0, 2 * kPi));
        w.prism(6, 0.38f, 0.3f, 0.0f, h, ShapeWriter::UvRect{0, 0, 1, 2});
        // Two arms: out sideways, then up.
        for (float side : {-1.0f, 1.0f})
        {
            // An arm starts at most 0.55 h up and its upright adds 0.35 h, so it ends no higher
            // than 0.9 h, below the top of the trunk.
            const float y = h * mRng.range(0.35f, 0.55f);
            // The two cases keep the first corner the smaller one on either side. The inner end at
            // 0.2 lies inside the trunk, so no gap shows.
            w.box(Vector3(side > 0 ? 0.2f : -1.1f, y, -0.2f),
                  Vector3(side > 0 ? 1.1f : -0.2f, y + 0.4f, 0.2f), ShapeWriter::UvRect{0, 0, 1, 0.5f});
            w.box(Vector3(side * 0.9f - 0.2f, y, -0.2f), Vector3(side * 0.9f + 0.2f, y + h * 0.35f, 0.2f),
                  ShapeWriter::UvRect{0, 0, 1, 1});
        }
        mPlaced.push_back(Placed{x, z, 1.2f});
    }
}

// Draws one wall from foot a to foot b, which are its left and right ends as seen from outside.
// The picture spans 12 m each way, so lengths divided by 12 are picture coordinates; values beyond
// 0 to 1 repeat it.
void Scenery::wall(ShapeWriter& w, const Vector3& a, const Vector3& b, float top, float length, bool uniform)
{
    const float u = length / 12.0f;
    if (uniform)
    {
        // The picture repeats all the way up (towers alike on every storey, or seen from afar).
        w.quad(a, b, b + Vector3(0, top, 0), a + Vector3(0, top, 0),
               ShapeWriter::UvRect{0, 1.0f - top / 12.0f, u, 1.0f});
        return;
    }
    // The picture's bottom row stands on the ground; above the first 12 m its upper half (the
    // upper storeys) repeats every 6 m, so doors are only ever at the foot of the wall.
    const float first = std::min(top, 12.0f);
    w.quad(a, b, b + Vector3(0, first, 0), a + Vector3(0, first, 0),
           ShapeWriter::UvRect{0, 1.0f - first / 12.0f, u, 1.0f});
    // For a wall of 20 m the first quad covers 0 to 12, the next 12 to 18 with the full upper
    // half, and the last 18 to 20 with v from 0.333 to 0.5. Strips are cut at their top, so the
    // storeys stay aligned. The 0.01 avoids a sliver when the height is an exact step.
    for (float y = 12.0f; y < top - 0.01f; y += 6.0f)
    {
        const float y1 = std::min(top, y + 6.0f);
        w.quad(a + Vector3(0, y, 0), b + Vector3(0, y, 0), b + Vector3(0, y1, 0), a + Vector3(0, y1, 0),
               ShapeWriter::UvRect{0, 0.5f - (y1 - y) / 12.0f, u, 0.5f});
    }
}

// Builds one house without checking the place or recording it; that is left to the caller. A
// non-null far sends it into that mesh, with a fixed base at -8 instead of the terrain's height,
// repeating walls and no signs.
void Scenery::building(float x, float z, float yaw, float width, float depth, float height, int style,
                       MeshBuilder* far)
{
    const float       g = far ? -8.0f : mTerrain->height(x, z) - 0.6f;
    const BakedLight* light = mLight;
    ShapeWriter       w = far ? ShapeWriter(*far, [light](const Vector3& p, const Vector3& n, const Colour& a)
                                            { return light->colour(p, n, a); })
                              : writerAt(x, z);
    w.setTransform(Vector3(x, g, z), yaw);
    w.setAlbedo(Colour(1, 1, 1));
    w.setMaterial(mat("Building" + std::to_string(style)));
    // Near buildings are sunk by 0.6 m and made as much taller, so the wall still shows its full
    // height above the ground.
    const float hx = width / 2, hz = depth / 2, top = height + 0.6f;
    const bool  uniform = far || mLook.facade == TrackLook::Facade::Towers;
    // Each wall is given left end first as seen from outside; swapping the ends would turn its
    // face inwards.
    wall(w, Vector3(-hx, 0, hz), Vector3(hx, 0, hz), top, width, uniform);
    wall(w, Vector3(hx, 0, -hz), Vector3(-hx, 0, -hz), top, width, uniform);
    wall(w, Vector3(hx, 0, hz), Vector3(hx, 0, -hz), top, depth, uniform);
    wall(w, Vector3(-hx, 0, -hz), Vector3(-hx, 0, hz), top, depth, uniform);
    w.setMaterial(mat("Roof"));
    if (mLook.pitchedRoofs)
    {
        // A gabled roof along the longer side: two slopes and two gable ends in the wall's paint.
        const bool  alongX = width >= depth;
        const float ridge = 0.45f * std::min(width, depth), over = 0.4f;
        const float ax = alongX ? hx + over : hz + over, bz = alongX ? hz + over : hx + over;
        // Maps roof coordinates, along and across the ridge, to local x and z. With the ridge
        // along z the two axes swap, which mirrors the shape, so the branches below list their
        // corners in opposite order.
        auto        p = [&](float along, float y, float across)
        { return alongX ? Vector3(along, y, across) : Vector3(across, y, along); };
        const ShapeWriter::UvRect tiles{0, 0, 2.0f * ax / 4.0f, bz / 3.0f};
        if (alongX)
        {
            w.quad(p(-ax, top, bz), p(ax, top, bz), p(ax, top + ridge, 0), p(-ax, top + ridge, 0), tiles);
            w.quad(p(ax, top, -bz), p(-ax, top, -bz), p(-ax, top + ridge, 0), p(ax, top + ridge, 0), tiles);
        }
        else
        {
            w.quad(p(ax, top, bz), p(-ax, top, bz), p(-ax, top + ridge, 0), p(ax, top + ridge, 0), tiles);
            w.quad(p(-ax, top, -bz), p(ax, top, -bz), p(ax, top + ridge, 0), p(-ax, top + ridge, 0), tiles);
        }
        w.setMaterial(mat("Building" + std::to_string(style)));
        const float gx = alongX ? hx : hz, gz = alongX ? hz : hx;
        for (float end : {-gx, gx})
        {
            // Chooses the corner order that turns the gable outwards, allowing for the mirroring
            // when the ridge runs along z.
            const bool    front = (end > 0) == alongX;
            const Vector3 l = p(end, top, front ? gz : -gz), r = p(end, top, front ? -gz : gz),
                          t = p(end, top + ridge, 0);
            // The gable starts at the picture's middle and runs up through the upper storeys, so
            // it shows no doors. For a side 12 m wide, gz is 6 and the ridge 5.4: u runs from 0 to
            // 1, with the tip at u 0.5 and v 0.05.
            w.triangle(l, r, t, Ogre::Vector2(0, 0.5f), Ogre::Vector2(gz / 6.0f, 0.5f),
                       Ogre::Vector2(gz / 12.0f, 0.5f - ridge / 12.0f));
        }
    }
    else
    {
        w.quad(Vector3(-hx, top, hz), Vector3(hx, top, hz), Vector3(hx, top, -hz), Vector3(-hx, top, -hz),
               ShapeWriter::UvRect{0, 0, width / 8.0f, depth / 8.0f});
        // A parapet and a roof box make the skyline less flat.
        w.box(Vector3(-hx * 0.4f, top, -hz * 0.3f), Vector3(hx * 0.1f, top + 2.5f, hz * 0.3f),
              ShapeWriter::UvRect(), 8.0f);
    }
    if (mLook.neonSigns && !far)
    {
        // A glowing sign on the road side of the wall, its own light (no baked shade).
        ShapeWriter sign(tileAt(x, z));
        sign.setMaterial(mat("Neon"));
        sign.setAlbedo(Colour(1, 1, 1));
        sign.setTransform(Vector3(x, g, z), yaw);
        const int   which = mRng.below(4);
        // The sign is four times as wide as high, at most 10 by 2.5 m. Starting no higher than 3 m
        // below the top, it always ends below the roof edge: with top 5.6 and width 14 it spans
        // 2.6 to 5.1.
        const float sw = std::min(width * 0.8f, 10.0f), y0 = std::min(top - 3.0f, 5.2f), y1 = y0 + sw * 0.25f;
        for (float side : {-1.0f, 1.0f})
        {
            // The 8 cm gap keeps the sign clear of the wall's own face. The corner order below is
            // reversed between the sides so that both read from outside.
            const float               xs = side * (hx + 0.08f);
            const ShapeWriter::UvRect uv{0, which * 0.25f, 1, (which + 1) * 0.25f};
            if (side > 0)
                sign.quad(Vector3(xs, y0, sw / 2), Vector3(xs, y0, -sw / 2), Vector3(xs, y1, -sw / 2),
                          Vector3(xs, y1, sw / 2), uv);
            else
                sign.quad(Vector3(xs, y0, -sw / 2), Vector3(xs, y0, sw / 2), Vector3(xs, y1, sw / 2),
                          Vector3(xs, y1, -sw / 2), uv);
        }
    }
}

void Scenery::pitRow()
{
    // The pit garages in a row on the inside of the start straight, facing the road across it
    // from the stands.
    Vector3 centre = Vector3::ZERO;
    for (const PathPoint& s : mRoad.samples())
        centre += s.position;
    centre /= static_cast<float>(mRoad.samples().size());
    const PathPoint p0 = mPath.at(0.0f);
    // The sign is the opposite of the one in grandstands(), which puts the garages across the road
    // from the crowd.
    const float     inside = p0.left.dotProduct(p0.position - centre) > 0.0f ? -1.0f : 1.0f;
    const float     length = 24.0f, depth = 14.0f;
    const int       count = mLook.buildings;
    for (int i = 0; i < count; ++i)
    {
        // Centres the row on the start line with 2 m between garages. Four of them stand at -39,
        // -13, 13 and 39 m. One that finds no room leaves a gap, and the others keep their places.
        const float     at = (i - 0.5f * (count - 1)) * (length + 2.0f);
        const PathPoint p = mPath.at(at);
        const Vector3   c = p.position + p.left * (inside * (mSection.outerOffset() + 10.0f + depth / 2));
        if (!freeSpot(c.x, c.z, depth / 2, mSection.outerOffset() + 4.0f))
            continue;
        // Local z runs along the road, so the long walls with the garage doors face it.
        building(c.x, c.z, std::atan2(p.tangent.x, p.tangent.z), depth, length, 8.0f, i % 4);
        mPlaced.push_back(Placed{c.x, c.z, depth / 2});
    }
}

void Scenery::buildings()
{
    if (mLook.facade == TrackLook::Facade::Pits)
    {
        pitRow();
        return;
    }
    const bool city = mLook.tallBuildings;
    for (int i = 0; i < mLook.buildings; ++i)
    {
        const float width = mRng.range(12.0f, 26.0f);
        const float depth = mRng.range(12.0f, 22.0f);
        const float height = city ? mRng.range(9.0f, 48.0f) : mRng.range(5.0f, 10.0f);
        // Half the diagonal, so the disc covers the house at any yaw. A 16 by 12 m house needs 10
        // m.
        const float radius = 0.5f * std::sqrt(width * width + depth * depth);
        const float near = mSection.outerOffset() + (city ? 3.0f : 10.0f);
        // The size stays the same while up to 30 places are tried; a house that fits nowhere is
        // left out.
        for (int attempt = 0; attempt < 30; ++attempt)
        {
            const PathPoint p = mPath.at(mRng.range(0.0f, mPath.length()));
            const float     side = mRng.uniform() < 0.5f ? -1.0f : 1.0f;
            const float     t = mRng.uniform();
            // As in scatterSpot(), squaring t crowds the houses towards the road. There is no
            // shift along the road here, so the yaw taken at p suits the spot. In a city t = 0.5
            // adds 22.5 m.
            const float     d = near + radius + (city ? 90.0f : 200.0f) * t * t;
            const Vector3   c = p.position + p.left * (side * d);
            if (!freeSpot(c.x, c.z, radius, near))
                continue;
            // Sideways on to the road, so the signs (on the local x faces) face it.
            building(c.x, c.z, std::atan2(p.tangent.x, p.tangent.z), width, depth, height, mRng.below(4));
            mPlaced.push_back(Placed{c.x, c.z, radius});
            break;
        }
    }
}

void Scenery::bales()
{
    // Round straw bales lying in the fields, some in twos and threes.
    float x, z;
    for (int i = 0; i < mLook.bales; ++i)
    {
        if (!scatterSpot(mSection.outerOffset() + 8.0f, 240.0f, 2.5f, x, z))
            continue;
        const float yaw = mRng.range(0, 2 * kPi);
        const int   group = 1 + mRng.below(3);
        for (int k = 0; k < group; ++k)
        {
            // The bales of a group follow one another at 2 m steps from the spot found, each at
            // its own ground height.
            const float bx = x + std::cos(yaw) * 2.0f * k, bz = z + std::sin(yaw) * 2.0f * k;
            const float g = mTerrain->height(bx, bz);
            ShapeWriter w = writerAt(bx, bz);
            w.setMaterial(mat("Bale"));
            w.setAlbedo(Colour(1, 1, 1));
            // The centre is 0.7 m up and the radius 0.75, so the bale sinks 5 cm into the ground.
            w.setTransform(Vector3(bx, g + 0.7f, bz), yaw + kPi / 2);
            w.cylinderX(8, 0.75f, -0.6f, 0.6f, ShapeWriter::UvRect{0, 0, 1, 3},
                        ShapeWriter::UvRect{0, 0, 1, 1}, ShapeWriter::UvRect{0, 0, 1, 1}, true);
        }
        // The disc grows with the group: three bales reach 4 m from the spot and get a radius of
        // 6.5 m.
        mPlaced.push_back(Placed{x, z, 2.5f + 2.0f * (group - 1)});
    }
}

// The crane isn't turned, so it suits a shore with the water towards world +z. The boom spans from
// 22 m behind the centre to 46 m in front.
void Scenery::crane(float x, float z, const Colour& paint)
{
    // A quay crane: four legs astride the quay, a machinery house on top and the boom reaching
    // out over the water (+z).
    const float g = mTerrain->height(x, z) - 0.3f;
    ShapeWriter w = writerAt(x, z);
    w.setTransform(Vector3(x, g, z), 0.0f);
    w.setMaterial(mat("Metal"));
    w.setAlbedo(paint);
    for (float lx : {-6.0f, 6.0f})
        for (float lz : {-5.0f, 5.0f})
            w.box(Vector3(lx - 0.5f, 0, lz - 0.5f), Vector3(lx + 0.5f, 31.0f, lz + 0.5f));
    for (float lx : {-6.0f, 6.0f})
        w.box(Vector3(lx - 0.5f, 29.0f, -5.5f), Vector3(lx + 0.5f, 31.0f, 5.5f));
    w.box(Vector3(-6.5f, 31.0f, -7.0f), Vector3(6.5f, 33.0f, 7.0f));
    w.box(Vector3(-1.4f, 33.0f, -22.0f), Vector3(1.4f, 35.0f, 46.0f));
    w.setAlbedo(Colour(0.85f, 0.85f, 0.82f));
    w.box(Vector3(-4.0f, 33.0f, -8.0f), Vector3(4.0f, 38.0f, 0.0f));
    // The disc covers the legs, whose outer corners are about 8.5 m from the centre. The boom is
    // left out, so other things may stand beneath it.
    mPlaced.push_back(Placed{x, z, 9.0f});
}

void Scenery::harbour()
{
    if (mLook.cranes == 0 && mLook.containers == 0)
        return;
    const float  quay = mTerrain->shoreZ();
    const float  x0 = mTerrain->minX() + 120.0f, x1 = mTerrain->maxX() - 120.0f;
    const Colour paints[2] = {Colour::hex(0xD0562A), Colour::hex(0x2E6AA8)};
    for (int i = 0; i < mLook.cranes; ++i)
    {
        // Divides the quay into equal parts with a crane in the middle of each; two cranes stand
        // at a quarter and three quarters. Set 7 m behind the shore line, the front legs end 1.5 m
        // short of it.
        const float x = x0 + (x1 - x0) * (i + 0.5f) / mLook.cranes, z = quay - 7.0f;
        if (freeSpot(x, z, 9.0f, mSection.outerOffset() + 2.0f))
            crane(x, z, paints[i % 2]);
    }
    // Containers, 6 x 2.4 x 2.6 m, in stacks of one to three behind the cranes.
    const Colour boxes[5] = {Colour::hex(0xB8322A), Colour::hex(0x2A5AA0), Colour::hex(0x3A8A4A),
                             Colour::hex(0xD88A2A), Colour::hex(0x8A8E94)};
    for (int i = 0; i < mLook.containers; ++i)
    {
        const float x = mRng.range(x0, x1), z = quay - mRng.range(18.0f, 60.0f);
        // A container of 6 by 2.4 m has a half diagonal of about 3.2 m, so 3.4 leaves room for
        // either direction.
        if (!freeSpot(x, z, 3.4f, mSection.outerOffset() + 3.0f))
            continue;
        const float g = mTerrain->height(x, z) - 0.1f;
        ShapeWriter w = writerAt(x, z);
        // About four stacks in five lie along the quay, the rest across it.
        w.setTransform(Vector3(x, g, z), mRng.uniform() < 0.8f ? 0.0f : kPi / 2);
        w.setMaterial(mat("Metal"));
        const int high = 1 + mRng.below(3);
        for (int k = 0; k < high; ++k)
        {
            w.setAlbedo(boxes[mRng.below(5)]);
            // A box is 2.55 m high in a step of 2.6, which leaves a thin dark joint between the
            // levels.
            w.box(Vector3(-3.0f, k * 2.6f, -1.2f), Vector3(3.0f, k * 2.6f + 2.55f, 1.2f));
        }
        mPlaced.push_back(Placed{x, z, 3.4f});
    }
}

void Scenery::farTowers()
{
    // Towers beyond the world's rim, over the skirt's low hills: the city's skyline all round
    // (never out on the water). One mesh, so the whole skyline costs a draw per facade.
    if (!mLook.tallBuildings)
        return;
    mSkyline.material(mat("Building0"));
    const float x0 = mTerrain->minX(), x1 = mTerrain->maxX(), z0 = mTerrain->minZ(), z1 = mTerrain->maxZ();
    const int   towers = 70;
    for (int i = 0; i < towers; ++i)
    {
        // The distance out from the world's edge; the side and t then choose a point along that
        // edge.
        const float out = mRng.range(60.0f, 1500.0f);
        const int   side = mRng.below(4);
        const float t = mRng.uniform();
        float       x = 0, z = 0;
        switch (side)
        {
        case 0:
            x = x0 - out;
            z = z0 + (z1 - z0) * t;
            break;
        case 1:
            x = x1 + out;
            z = z0 + (z1 - z0) * t;
            break;
        case 2:
            x = x0 + (x1 - x0) * t;
            z = z0 - out;
            break;
        default:
            x = x0 + (x1 - x0) * t;
            z = z1 + out;
            break;
        }
        // A tower on the water side is dropped, not drawn again, so a coastal city gets fewer than
        // 70.
        if (mLook.sea && z > mTerrain->shoreZ() - 40.0f)
            continue;
        // Height grows by 5 m for each 100 m outwards, so distant towers still rise behind the
        // nearer ones.
        const float height = mRng.range(30.0f, 60.0f) + out * 0.05f;
        // Nothing is recorded in mPlaced, since freeSpot() already refuses points beyond the rim.
        building(x, z, mRng.range(0, kPi), mRng.range(22.0f, 45.0f), mRng.range(20.0f, 40.0f), height,
                 mRng.below(4), &mSkyline);
    }
}

void Scenery::mesas()
{
    for (int i = 0; i < mLook.mesas; ++i)
    {
        const float radius = mRng.range(35.0f, 80.0f);
        float       x, z;
        // At least 300 m of clearance beyond its own radius keeps a mesa in the background. When
        // no such place is found, it is left out.
        if (!scatterSpot(300.0f, 420.0f, radius, x, z))
            continue;
        const float g = mTerrain->height(x, z) - 2.0f;
        const float h = mRng.range(45.0f, 110.0f);
        ShapeWriter w = writerAt(x, z);
        w.setMaterial(mat("Rock"));
        w.setAlbedo(Colour(1, 1, 1));
        w.setTransform(Vector3(x, g, z), mRng.range(0, 2 * kPi));
        w.prism(9, radius, radius * 0.7f, 0.0f, h, ShapeWriter::UvRect{0, 0, 6, h / 20.0f}, true);
        // The cap starts slightly wider than the body's top, 0.72 against 0.7 of the radius, which
        // makes a ledge and hides the seam.
        w.prism(9, radius * 0.72f, radius * 0.55f, h, h + 6.0f, ShapeWriter::UvRect{0, 0, 4, 0.3f}, true,
                false, 0.3f);
        mPlaced.push_back(Placed{x, z, radius});
    }
}

void Scenery::seaPlane()
{
    if (!mLook.sea)
        return;
    // The sea goes into its own mesh, and its writer has no light function, so no baked shade
    // falls on it.
    ShapeWriter w(mSea);
    w.setMaterial(mat("Sea"));
    w.setAlbedo(Colour(1, 1, 1));
    // Out as far as the ground's skirt reaches, so the horizon is sea, not void.
    const float reach = Terrain::kSkirtReach;
    const float x0 = mTerrain->minX() - reach, x1 = mTerrain->maxX() + reach;
    // The sheet isn't extended on the landward side, at minimum z. Within the world it runs
    // beneath the land too, and ground above sea level hides it.
    const float z0 = mTerrain->minZ(), z1 = mTerrain->maxZ() + reach;
    const float y = mTerrain->seaLevel();
    const int   n = 8;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
        {
            // Both edges come from the same formula, so one patch's far edge equals the next one's
            // near edge exactly and no crack opens.
            const float ax = x0 + (x1 - x0) * i / n, bx = x0 + (x1 - x0) * (i + 1) / n;
            const float az = z0 + (z1 - z0) * j / n, bz = z0 + (z1 - z0) * (j + 1) / n;
            // Picture coordinates come from world metres, one repeat per 40 m, so the waves run on
            // across the patches.
            w.quad(Vector3(ax, y, bz), Vector3(bx, y, bz), Vector3(bx, y, az), Vector3(ax, y, az),
                   ShapeWriter::UvRect{ax / 40.0f, az / 40.0f, bx / 40.0f, bz / 40.0f});
        }
}
