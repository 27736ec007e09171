#include "car/CarBody.h"

#include <algorithm>
#include <cmath>

using Ogre::Vector2;
using Ogre::Vector3;

namespace
{
const float kPi = 3.14159265358979f;
const float kChamfer = 0.04f;          // bevel round the nose and tail faces
const float kArch = 0.39f;             // wheel arch radius
const float kShoulder = 0.07f;         // radius of the rounded edge between the sides and the top
const float kCrown = 0.025f;           // how much higher the top is on the centre line than at its edges
const float kRamp = 0.16f;             // length of the chin and tail ramps under the ends
const float kStation = 0.14f;          // spacing of the body's cross-sections away from the arches
const float kUvMargin = 3.0f / 256.0f; // paint picture border left unused, a share of its size
const int   kSideRows = 2;             // panels up each side
const int   kShoulderSteps = 3;        // panels round each shoulder
const int   kTopSteps = 3;             // panels across each half of the top
const int   kArchSteps = 14;           // sections round each wheel arch
const float kArchWall = 0.008f;        // run of the arch walls from the wheel height down to the floor

float clamp01(float v)
{
    return std::min(1.0f, std::max(0.0f, v));
}
} // namespace

CarBody::CarBody(const CarDesign& design)
    : body(false), glass(false), lights(false), trim(false), mDesign(design), mName(design.name)
{
    mShoulder = kShoulder;
    for (float wz : {design.halfWheelbase, -design.halfWheelbase})
        mShoulder = std::min(mShoulder, 0.6f * (top(wz) - kCrown - bottomAt(wz)));
    mShoulder = std::max(0.02f, mShoulder);
    body.material(mName + "/Paint");
    glass.material(mName + "/Glass");
    lights.material(mName + "/Headlight");
    trim.material(mName + "/Trim");
    sweepBody();
    if (design.openTop)
        openCockpit();
    else
    {
        cabin();
        interior();
    }
    lamps();
    details();
    body.smoothNormals(38.0f);
}

float CarBody::top(float z) const
{
    // Monotone cubic through the points: bonnet, roof line and deck curve without the kinks
    // of straight pieces, and never above or below the design's own points.
    const auto& t = mDesign.topLine;
    const int   n = static_cast<int>(t.size());
    if (z <= t.front().x || n < 2)
        return t.front().y;
    if (z >= t.back().x)
        return t.back().y;
    int i = 0;
    while (i + 2 < n && z > t[i + 1].x)
        ++i;
    auto secant = [&](int k) { return (t[k + 1].y - t[k].y) / (t[k + 1].x - t[k].x); };
    auto slope = [&](int k)
    {
        if (k == 0)
            return secant(0);
        if (k == n - 1)
            return secant(n - 2);
        const float d0 = secant(k - 1), d1 = secant(k);
        if (d0 * d1 <= 0.0f)
            return 0.0f;
        const float h0 = t[k].x - t[k - 1].x, h1 = t[k + 1].x - t[k].x;
        return 3.0f * (h0 + h1) / ((2.0f * h1 + h0) / d0 + (h1 + 2.0f * h0) / d1);
    };
    const float h = t[i + 1].x - t[i].x, s = (z - t[i].x) / h;
    const float s2 = s * s, s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * t[i].y + (s3 - 2 * s2 + s) * h * slope(i) +
           (-2 * s3 + 3 * s2) * t[i + 1].y + (s3 - s2) * h * slope(i + 1);
}

float CarBody::halfWidthAt(float z, float y) const
{
    // Rounded in plan towards the ends and drawn in towards the top (tumblehome).
    const float e = std::fabs(z) / (0.5f * mDesign.length);
    const float plan = 1.0f - 0.1f * std::pow(e, 4.0f);
    const float tumble = 1.0f - 0.07f * clamp01((y - (top(z) - 0.3f)) / 0.3f);
    return mDesign.halfWidth * plan * tumble;
}

Vector2 CarBody::sideUv(float z, float y, bool left) const
{
    // A few texels clear of the picture's edges and of the line between its halves, so
    // filtering never reaches into the other half (a line of flecks along the shoulder).
    const float u = kUvMargin + (1.0f - 2.0f * kUvMargin) * clamp01(z / mDesign.length + 0.5f);
    const float v = clamp01((mDesign.roofHeight - y) / mDesign.roofHeight);
    // Seen from the left the nose is on the viewer's left, so the picture runs the other way.
    return Vector2(left ? 1.0f - u : u, kUvMargin + (0.5f - 2.0f * kUvMargin) * v);
}

Vector2 CarBody::topUv(float z, float x) const
{
    const float u = kUvMargin + (1.0f - 2.0f * kUvMargin) * clamp01(z / mDesign.length + 0.5f);
    const float v = clamp01(0.5f - x / (2.0f * mDesign.halfWidth));
    return Vector2(u, 0.5f + kUvMargin + (0.5f - 2.0f * kUvMargin) * v);
}

float CarBody::bottomAt(float z) const
{
    const CarDesign& d = mDesign;
    const float      zr = -0.5f * d.length, zf = 0.5f * d.length;
    float            y = d.bottom;
    if (z > zf - kRamp)
        y = d.bottom + (d.frontLow - d.bottom) * clamp01((z - (zf - kRamp)) / kRamp);
    else if (z < zr + kRamp)
        y = d.bottom + (d.rearLow - d.bottom) * clamp01((zr + kRamp - z) / kRamp);
    // The arch clears the car's own wheel as it clears a wheel of the reference size.
    const float arch = kArch + d.wheelRadius - kWheelRadius;
    for (float wz : {d.halfWheelbase, -d.halfWheelbase})
    {
        const float dz = std::fabs(z - wz);
        if (dz <= arch)
            y = std::max(y, d.wheelRadius + std::sqrt(std::max(0.0f, arch * arch - dz * dz)));
    }
    return y;
}

std::vector<CarBody::SectionPoint> CarBody::section(float z, float inset) const
{
    const float yb = bottomAt(z) + inset, yt = top(z) - inset;
    // One shoulder radius along the whole car (a change of it would show as a crease), as
    // tight as the side's height over the arches needs; only the ends' bevels may shrink it.
    const float               r = std::max(0.005f, std::min(mShoulder, 0.6f * (yt - kCrown - yb)));
    const float               sideTop = yt - kCrown - r;
    std::vector<SectionPoint> p;
    for (int j = 0; j <= kSideRows; ++j)
    {
        const float y = yb + (sideTop - yb) * j / kSideRows;
        p.push_back({Vector2(halfWidthAt(z, y) - inset, y), false});
    }
    const float xs = p.back().xy.x;
    for (int k = 1; k <= kShoulderSteps; ++k)
    {
        const float a = 0.5f * kPi * k / kShoulderSteps;
        p.push_back({Vector2(xs - r + r * std::cos(a), sideTop + r * std::sin(a)), false});
    }
    const float x0 = xs - r;
    for (int k = 1; k <= kTopSteps; ++k)
    {
        const float t = 1.0f - static_cast<float>(k) / kTopSteps;
        p.push_back({Vector2(t * x0, yt - kCrown * t * t), true});
    }
    return p;
}

float CarBody::upperAt(float z, float x, float inset) const
{
    const std::vector<SectionPoint> p = section(z, inset);
    const float                     ax = std::fabs(x);
    for (size_t k = kSideRows; k + 1 < p.size(); ++k)
    {
        const Vector2 a = p[k].xy, b = p[k + 1].xy;
        if (ax <= a.x && ax >= b.x)
            return a.x - b.x < 1e-6f ? std::max(a.y, b.y) : b.y + (a.y - b.y) * (ax - b.x) / (a.x - b.x);
    }
    return ax > p[kSideRows].xy.x ? p[kSideRows].xy.y : p.back().xy.y;
}

std::vector<float> CarBody::stations() const
{
    const CarDesign&   d = mDesign;
    const float        zr = -0.5f * d.length, zf = 0.5f * d.length;
    const float        arch = kArch + d.wheelRadius - kWheelRadius;
    const float        span = arch + kArchWall;
    std::vector<float> fixed = {zr, zr + kChamfer, zr + kRamp, zf - kRamp, zf - kChamfer, zf};
    // The arches by equal angles, so their steep ends get as many sections as their crowns,
    // and the arch's walls straight down to the floor in front of and behind the wheel.
    for (float wz : {d.halfWheelbase, -d.halfWheelbase})
    {
        for (int k = 0; k <= kArchSteps; ++k)
            fixed.push_back(wz + arch * std::cos(kPi * k / kArchSteps));
        fixed.push_back(wz - span);
        fixed.push_back(wz + span);
    }
    std::vector<float> z = fixed;
    const int          steps = static_cast<int>(std::ceil((zf - zr - 2.0f * kChamfer) / kStation));
    for (int k = 1; k < steps; ++k)
    {
        const float at = zr + kChamfer + (zf - zr - 2.0f * kChamfer) * k / steps;
        bool        near = false;
        for (float wz : {d.halfWheelbase, -d.halfWheelbase})
            near = near || std::fabs(at - wz) < span + 0.5f * kStation;
        for (float f : fixed)
            near = near || std::fabs(at - f) < 0.4f * kStation;
        if (!near)
            z.push_back(at);
    }
    std::sort(z.begin(), z.end());
    z.erase(std::unique(z.begin(), z.end(), [](float a, float b) { return b - a < 0.005f; }), z.end());
    return z;
}

void CarBody::sweepBody()
{
    // Cross-sections along the car joined by quads: every vertex is shared by the panels that
    // meet there (no cracks), and the sides get rows inside them for the vertex lighting.
    const std::vector<float> zs = stations();
    const float              zr = zs.front(), zf = zs.back();
    auto                     insetAt = [&](float z) { return (z == zr || z == zf) ? kChamfer : 0.0f; };
    std::vector<std::vector<SectionPoint>> rings;
    for (float z : zs)
        rings.push_back(section(z, insetAt(z)));
    ShapeWriter w(body);
    w.setAlbedo(Colour(1, 1, 1));
    w.setMaterial(mName + "/Paint");
    auto axis = [&](float z) { return Vector3(0, 0.5f * (bottomAt(z) + top(z)), z); };
    // Two triangles facing away from the car's long axis, the degenerate ones left out.
    auto face = [&](const Vector3(&p)[4], const Vector2(&t)[4], const Vector3& inside)
    {
        const Vector3 centre = (p[0] + p[1] + p[2] + p[3]) * 0.25f;
        const Vector3 n = (p[1] - p[0]).crossProduct(p[2] - p[0]) + (p[2] - p[0]).crossProduct(p[3] - p[0]);
        const bool    flip = n.dotProduct(centre - inside) < 0.0f;
        const int     tri[2][3] = {{0, 1, 2}, {0, 2, 3}};
        for (const auto& k : tri)
        {
            const Vector3 a = p[k[0]], b = p[flip ? k[2] : k[1]], c = p[flip ? k[1] : k[2]];
            if ((b - a).crossProduct(c - a).squaredLength() < 1e-12f)
                continue;
            w.triangle(a, b, c, t[k[0]], t[flip ? k[2] : k[1]], t[flip ? k[1] : k[2]]);
        }
    };
    auto at = [](const SectionPoint& q, float side, float z) { return Vector3(side * q.xy.x, q.xy.y, z); };
    auto uvOf = [&](const SectionPoint& q, float side, float z, bool topPanel)
    { return topPanel ? topUv(z, side * q.xy.x) : sideUv(z, q.xy.y, side > 0); };
    for (size_t i = 0; i + 1 < zs.size(); ++i)
    {
        const float                      z0 = zs[i], z1 = zs[i + 1];
        const std::vector<SectionPoint>& a = rings[i];
        const std::vector<SectionPoint>& b = rings[i + 1];
        const Vector3                    inside = axis(0.5f * (z0 + z1));
        for (float side : {-1.0f, 1.0f})
            for (size_t k = 0; k + 1 < a.size(); ++k)
            {
                const bool    topPanel = a[k + 1].top;
                const Vector3 p[4] = {at(a[k], side, z0), at(b[k], side, z1), at(b[k + 1], side, z1),
                                      at(a[k + 1], side, z0)};
                const Vector2 t[4] = {uvOf(a[k], side, z0, topPanel), uvOf(b[k], side, z1, topPanel),
                                      uvOf(b[k + 1], side, z1, topPanel), uvOf(a[k + 1], side, z0, topPanel)};
                face(p, t, inside);
            }
        // The underside from side to side (over an arch: the wheel well's roof).
        const Vector3 p[4] = {at(a[0], -1, z0), at(b[0], -1, z1), at(b[0], 1, z1), at(a[0], 1, z0)};
        const Vector2 t[4] = {topUv(z0, -a[0].xy.x), topUv(z1, -b[0].xy.x), topUv(z1, b[0].xy.x),
                              topUv(z0, a[0].xy.x)};
        face(p, t, inside);
    }
    // Nose and tail faces: a fan over the end section.
    for (size_t i : {size_t(0), zs.size() - 1})
    {
        const float                      z = zs[i];
        const std::vector<SectionPoint>& r = rings[i];
        std::vector<Vector3>             loop;
        for (const SectionPoint& q : r)
            loop.push_back(at(q, 1, z));
        for (size_t k = r.size() - 1; k-- > 0;)
            loop.push_back(at(r[k], -1, z));
        Vector3 centre = Vector3::ZERO;
        for (const Vector3& q : loop)
            centre += q;
        centre /= static_cast<float>(loop.size());
        const Vector3 inside = centre - Vector3(0, 0, z > 0 ? 1.0f : -1.0f);
        for (size_t k = 0; k < loop.size(); ++k)
        {
            const Vector3 q0 = loop[k], q1 = loop[(k + 1) % loop.size()];
            Vector3       p[3] = {centre, q0, q1};
            if ((q0 - centre).crossProduct(q1 - centre).dotProduct(centre - inside) < 0.0f)
                std::swap(p[1], p[2]);
            if ((p[1] - p[0]).crossProduct(p[2] - p[0]).squaredLength() < 1e-12f)
                continue;
            w.triangle(p[0], p[1], p[2], topUv(z, p[0].x), topUv(z, p[1].x), topUv(z, p[2].x));
        }
    }
}

void CarBody::outwardQuad(ShapeWriter& w, Vector3 a, Vector3 b, Vector3 c, Vector3 d, const Vector3& inside,
                          const UvRect& uv)
{
    const Vector3 centre = (a + b + c + d) * 0.25f;
    const Vector3 nrm = (b - a).crossProduct(c - a);
    if (nrm.dotProduct(centre - inside) < 0.0f)
    {
        std::swap(a, d);
        std::swap(b, c);
    }
    w.quad(a, b, c, d, uv);
}

void CarBody::cabin()
{
    const CarDesign& d = mDesign;
    // Side view corners: rear foot, rear roof, front roof, windscreen foot. The feet stand
    // on the body's shoulders, never out past them where the body narrows to its ends.
    auto foot = [&](float z)
    {
        const float x = std::min(d.cabinBase, halfWidthAt(z, top(z)) - 0.5f * kShoulder);
        return Vector3(x, upperAt(z, x) - 0.01f, z);
    };
    const Vector3 footRear = foot(d.rearBase), footFront = foot(d.screenBase);
    const Vector2 A(d.rearBase, footRear.y), B(d.roofRear, d.roofHeight);
    const Vector2 C(d.roofFront, d.roofHeight), D(d.screenBase, footFront.y);
    auto          P = [&](const Vector2& q, float side, bool roof)
    {
        const float x = roof ? d.cabinTop : (q.x == d.rearBase ? footRear.x : footFront.x);
        return Vector3(side * x, q.y, q.x);
    };
    const Vector3 inside(0, 0.5f * (d.roofHeight + top(0.0f)), 0.5f * (d.rearBase + d.screenBase));
    ShapeWriter   g(glass), b(body);
    g.setAlbedo(Colour(1, 1, 1));
    b.setAlbedo(Colour(1, 1, 1));
    g.setMaterial(mName + "/Glass");
    b.setMaterial(mName + "/Paint");
    outwardQuad(g, P(D, -1, false), P(D, 1, false), P(C, 1, true), P(C, -1, true), inside);
    outwardQuad(g, P(B, -1, true), P(B, 1, true), P(A, 1, false), P(A, -1, false), inside);
    ShapeWriter& roof = d.glassRoof ? g : b;
    outwardQuad(roof, P(C, -1, true), P(C, 1, true), P(B, 1, true), P(B, -1, true), inside,
                UvRect{0.3f, 0.6f, 0.5f, 0.9f});
    for (float side : {-1.0f, 1.0f})
    {
        const Vector3 q[4] = {P(A, side, false), P(B, side, true), P(C, side, true), P(D, side, false)};
        if (d.glassRoof)
        {
            outwardQuad(g, q[0], q[1], q[2], q[3], inside);
            continue;
        }
        // Painted frame round the side window, the window a little proud of it, and a
        // B-pillar across it.
        Vector3 centre = (q[0] + q[1] + q[2] + q[3]) * 0.25f;
        Vector3 in[4];
        for (int k = 0; k < 4; ++k)
            in[k] = q[k] + (centre - q[k]).normalisedCopy() * 0.08f;
        for (int k = 0; k < 4; ++k)
            outwardQuad(b, q[k], q[(k + 1) % 4], in[(k + 1) % 4], in[k], inside,
                        UvRect{0.4f, 0.05f, 0.45f, 0.1f});
        const Vector3 proud(side * 0.004f, 0, 0);
        outwardQuad(g, in[0] + proud, in[1] + proud, in[2] + proud, in[3] + proud, inside);
        const float   zm = 0.5f * (d.roofFront + d.roofRear);
        const Vector3 pillarTop(side * (d.cabinTop + 0.01f), d.roofHeight - 0.02f, zm);
        const Vector3 pillarFoot(side * (foot(zm).x + 0.01f), foot(zm).y, zm);
        outwardQuad(b, pillarFoot + Vector3(0, 0, -0.05f), pillarFoot + Vector3(0, 0, 0.05f),
                    pillarTop + Vector3(0, 0, 0.05f), pillarTop + Vector3(0, 0, -0.05f), inside,
                    UvRect{0.4f, 0.05f, 0.45f, 0.1f});
    }
}

void CarBody::interior()
{
    // What the tinted glass shows: a dark headliner facing down into the cabin, two seats
    // and a dashboard under the windscreen. The sides stay open so the far window shows
    // the world behind the car.
    const CarDesign& d = mDesign;
    ShapeWriter      t(trim);
    t.setAlbedo(Colour(1, 1, 1));
    t.setMaterial(mName + "/Interior");
    const float   x = d.cabinTop - 0.03f, y = d.roofHeight - 0.015f;
    const Vector3 above(0, d.roofHeight + 1.0f, 0.5f * (d.roofFront + d.roofRear));
    if (!d.glassRoof)
        outwardQuad(t, Vector3(-x, y, d.roofRear), Vector3(x, y, d.roofRear), Vector3(x, y, d.roofFront),
                    Vector3(-x, y, d.roofFront), above);
    const float zs = d.roofRear + 0.3f * (d.roofFront - d.roofRear);
    const float y0 = top(zs) - 0.25f;
    const float rise = 0.75f * (d.roofHeight - top(zs));
    for (float side : {-1.0f, 1.0f})
    {
        const float xs = side * 0.45f * d.cabinBase;
        t.box(Vector3(xs - 0.2f, y0, zs - 0.12f), Vector3(xs + 0.2f, top(zs) + rise, zs));
    }
    const float zd = d.screenBase - 0.05f;
    t.box(Vector3(-d.cabinBase + 0.05f, top(zd) - 0.1f, zd - 0.25f),
          Vector3(d.cabinBase - 0.05f, top(zd) + 0.05f, zd));
}

void CarBody::openCockpit()
{
    const CarDesign& d = mDesign;
    ShapeWriter      g(glass), t(trim), b(body);
    g.setMaterial(mName + "/Glass");
    t.setMaterial(mName + "/Trim");
    b.setMaterial(mName + "/Paint");
    const float   y0 = upperAt(d.screenBase, d.cabinBase) - 0.01f;
    const Vector3 inside(0, 0.4f, d.screenBase - 0.5f);
    // A raked windscreen in a painted frame.
    outwardQuad(g, Vector3(-d.cabinBase, y0, d.screenBase), Vector3(d.cabinBase, y0, d.screenBase),
                Vector3(d.cabinTop, d.roofHeight, d.roofFront),
                Vector3(-d.cabinTop, d.roofHeight, d.roofFront), inside);
    t.box(Vector3(-d.cabinTop, d.roofHeight, d.roofFront - 0.03f),
          Vector3(d.cabinTop, d.roofHeight + 0.03f, d.roofFront + 0.03f));
    // The open cockpit: a dark tub, two seats and roll hoops behind them.
    const float zc0 = d.rearBase, zc1 = d.screenBase - 0.05f;
    const float yc = top(0.5f * (zc0 + zc1)) + 0.004f;
    const float hw = d.cabinBase - 0.06f;
    // A shallow box: its sides reach down to the crowned deck, which falls away to the edges.
    t.box(Vector3(-hw, yc - 0.06f, zc0), Vector3(hw, yc, zc1));
    for (float side : {-1.0f, 1.0f})
    {
        const float x = side * 0.36f;
        t.box(Vector3(x - 0.22f, yc - 0.2f, zc0 + 0.1f), Vector3(x + 0.22f, yc + 0.12f, zc0 + 0.4f));
        t.box(Vector3(x - 0.22f, yc, zc0 + 0.08f), Vector3(x + 0.22f, yc + 0.45f, zc0 + 0.18f));
        b.setTransform(Vector3(x, yc, zc0 + 0.02f), 0.0f);
        b.box(Vector3(-0.2f, 0.0f, -0.05f), Vector3(0.2f, 0.55f, 0.05f), UvRect{0.2f, 0.55f, 0.25f, 0.6f});
        b.setTransform(Vector3::ZERO, 0.0f);
    }
}

void CarBody::lamps()
{
    const CarDesign& d = mDesign;
    const float      zf = 0.5f * d.length, zr = -zf;
    ShapeWriter      l(lights);
    l.setAlbedo(Colour(1, 1, 1));
    // Head lamps on the nose.
    l.setMaterial(mName + "/Headlight");
    // Each lamp stays inside the end face: below its top edge where the shoulder rounds off.
    const float hwF = halfWidthAt(zf, top(zf)) - kChamfer;
    const float hy1 = upperAt(zf, 0.88f * hwF, kChamfer) - 0.02f;
    const float hy0 = std::max(bottomAt(zf) + kChamfer + 0.02f, hy1 - 0.11f);
    for (float side : {-1.0f, 1.0f})
    {
        const float x0 = side * hwF * 0.42f, x1 = side * hwF * 0.88f;
        l.quad(Vector3(std::min(x0, x1), hy0, zf + 0.006f), Vector3(std::max(x0, x1), hy0, zf + 0.006f),
               Vector3(std::max(x0, x1), hy1, zf + 0.006f), Vector3(std::min(x0, x1), hy1, zf + 0.006f));
    }
    // Tail lamps across the tail.
    l.setMaterial(mName + "/Taillight");
    const float hwR = halfWidthAt(zr, top(zr)) - kChamfer;
    const float ty1 = upperAt(zr, 0.9f * hwR, kChamfer) - 0.03f;
    const float ty0 = std::max(bottomAt(zr) + kChamfer + 0.02f, ty1 - 0.13f);
    for (float side : {-1.0f, 1.0f})
    {
        const float x0 = side * hwR * 0.5f, x1 = side * hwR * 0.9f;
        l.quad(Vector3(std::max(x0, x1), ty0, zr - 0.006f), Vector3(std::min(x0, x1), ty0, zr - 0.006f),
               Vector3(std::min(x0, x1), ty1, zr - 0.006f), Vector3(std::max(x0, x1), ty1, zr - 0.006f));
    }
    if (d.roofLights)
    {
        // Four spot lamps on a bar above the windscreen.
        ShapeWriter t(trim);
        t.setMaterial(mName + "/Trim");
        t.box(Vector3(-0.55f, d.roofHeight, d.roofFront - 0.12f),
              Vector3(0.55f, d.roofHeight + 0.06f, d.roofFront));
        l.setMaterial(mName + "/Headlight");
        for (int k = 0; k < 4; ++k)
        {
            const float x = -0.42f + 0.28f * k;
            l.setTransform(Vector3(x, d.roofHeight + 0.11f, d.roofFront + 0.02f), -kPi / 2.0f);
            l.cylinderX(10, 0.085f, -0.06f, 0.0f, UvRect(), UvRect(), UvRect());
        }
        l.setTransform(Vector3::ZERO, 0.0f);
    }
}

void CarBody::details()
{
    const CarDesign& d = mDesign;
    const float      zf = 0.5f * d.length, zr = -zf;
    ShapeWriter      t(trim), b(body);
    t.setAlbedo(Colour(1, 1, 1));
    t.setMaterial(mName + "/Trim");
    b.setMaterial(mName + "/Paint");
    // Grille under the lamps, a diffuser under the tail.
    const float nose = d.topLine.back().y;
    const float gy0 = bottomAt(zf) + kChamfer + 0.01f;
    const float gy1 = std::max(gy0 + 0.06f, nose - 0.19f);
    const float gw = halfWidthAt(zf, gy1) * 0.36f;
    t.quad(Vector3(-gw, gy0, zf + 0.005f), Vector3(gw, gy0, zf + 0.005f), Vector3(gw, gy1, zf + 0.005f),
           Vector3(-gw, gy1, zf + 0.005f));
    const float dw = halfWidthAt(zr, d.rearLow) * 0.8f;
    t.quad(Vector3(dw, d.bottom + 0.02f, zr - 0.004f), Vector3(-dw, d.bottom + 0.02f, zr - 0.004f),
           Vector3(-dw, d.rearLow + 0.04f, zr - 0.004f), Vector3(dw, d.rearLow + 0.04f, zr - 0.004f));
    // Mirrors at the foot of the windscreen, each on a stalk from the shoulder.
    const float zm = d.screenBase - 0.12f;
    const float xf = std::min(d.cabinBase, halfWidthAt(zm, top(zm)) - 0.5f * kShoulder);
    const float ym = top(d.screenBase) + 0.1f, foot = upperAt(zm, xf) - 0.01f;
    for (float side : {-1.0f, 1.0f})
    {
        const float x = side * (xf + 0.09f);
        t.box(Vector3(x - 0.08f, ym - 0.05f, zm - 0.06f), Vector3(x + 0.08f, ym + 0.05f, zm + 0.06f));
        const float x0 = side * (xf - 0.02f), x1 = side * (xf + 0.03f);
        t.box(Vector3(std::min(x0, x1), foot, zm - 0.025f),
              Vector3(std::max(x0, x1), ym - 0.05f, zm + 0.025f));
    }
    // Tail pipes: their open ends are where the exhaust fires burn.
    const float        pipeY = d.bottom + 0.08f;
    std::vector<float> xs;
    if (d.exhausts == 1)
        xs = {-0.45f};
    else if (d.exhausts == 2)
        xs = {-0.5f, 0.5f};
    else
        xs = {-0.55f, -0.4f, 0.4f, 0.55f};
    for (float x : xs)
    {
        t.setTransform(Vector3(x, pipeY, zr), kPi / 2.0f); // local +x runs to the tail
        t.cylinderX(10, 0.045f, -0.2f, 0.006f, UvRect{0.9f, 0.9f, 1.0f, 1.0f}, UvRect(),
                    UvRect{0.0f, 0.9f, 0.1f, 1.0f});
        exhaustTips.push_back(Vector3(x, pipeY, zr - 0.006f));
    }
    t.setTransform(Vector3::ZERO, 0.0f);
    if (d.wingHeight > 0.0f)
    {
        const float zw0 = zr + 0.06f, zw1 = zr + (d.wingHeight > 0.1f ? 0.5f : 0.3f);
        const float deck = top(0.5f * (zw0 + zw1));
        const float y = deck + d.wingHeight;
        const float span = d.halfWidth - 0.06f;
        if (d.wingHeight > 0.1f)
        {
            for (float side : {-1.0f, 1.0f})
            {
                t.box(Vector3(side * 0.45f - 0.03f, deck - 0.05f, zw0 + 0.1f),
                      Vector3(side * 0.45f + 0.03f, y, zw0 + 0.25f));
                t.box(Vector3(side * span - 0.015f, y - 0.12f, zw0 - 0.02f),
                      Vector3(side * span + 0.015f, y + 0.08f, zw1));
            }
        }
        b.box(Vector3(-span, y, zw0), Vector3(span, y + 0.05f, zw1), UvRect{0.05f, 0.9f, 0.1f, 0.95f});
    }
    if (d.scoop)
        t.box(Vector3(-0.26f, top(d.screenBase + 0.5f) - 0.02f, d.screenBase + 0.2f),
              Vector3(0.26f, top(d.screenBase + 0.5f) + 0.08f, d.screenBase + 0.85f));
    if (d.bedFront != 0.0f)
    {
        // The open bed: a dark floor just above the deck, inside the bed walls.
        const float y = top(0.5f * (zr + d.bedFront)) + 0.004f;
        const float hw = halfWidthAt(0.5f * (zr + d.bedFront), y) - 0.1f;
        t.box(Vector3(-hw, y - 0.06f, zr + 0.1f), Vector3(hw, y, d.bedFront));
    }
    if (d.fin)
        b.box(Vector3(-0.015f, top(-1.0f) - 0.05f, zr + 0.15f),
              Vector3(0.015f, top(-1.0f) + 0.3f, d.rearBase), UvRect{0.05f, 0.6f, 0.1f, 0.65f});
}
