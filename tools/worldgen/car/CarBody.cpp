#include "car/CarBody.h"

#include "kit/Triangulate.h"

#include <algorithm>
#include <cmath>

using Ogre::Vector2;
using Ogre::Vector3;

namespace
{
const float kPi = 3.14159265358979f;
const float kChamfer = 0.05f; // rounded-off edge between the sides and the top
const float kArch = 0.39f;    // wheel arch radius

float clamp01(float v)
{
    return std::min(1.0f, std::max(0.0f, v));
}
} // namespace

CarBody::CarBody(const CarDesign& design)
    : body(false), glass(false), lights(false), trim(false), mDesign(design), mName(design.name)
{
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
    const auto& t = mDesign.topLine;
    if (z <= t.front().x)
        return t.front().y;
    for (size_t i = 0; i + 1 < t.size(); ++i)
        if (z <= t[i + 1].x)
        {
            const float k = (z - t[i].x) / (t[i + 1].x - t[i].x);
            return t[i].y + (t[i + 1].y - t[i].y) * k;
        }
    return t.back().y;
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
    const float u = clamp01(z / mDesign.length + 0.5f);
    const float v = clamp01((mDesign.roofHeight - y) / mDesign.roofHeight);
    // Seen from the left the nose is on the viewer's left, so the picture runs the other way.
    return Vector2(left ? 1.0f - u : u, 0.5f * v);
}

Vector2 CarBody::topUv(float z, float x) const
{
    return Vector2(clamp01(z / mDesign.length + 0.5f),
                   0.5f + 0.5f * clamp01(0.5f - x / (2.0f * mDesign.halfWidth)));
}

std::vector<Vector2> CarBody::sideProfile() const
{
    const CarDesign&     d = mDesign;
    const float          zr = -0.5f * d.length, zf = 0.5f * d.length;
    std::vector<Vector2> p;
    p.push_back(Vector2(zr, d.rearLow));
    for (const Vector2& t : d.topLine)
        p.push_back(t);
    p.push_back(Vector2(zf, d.frontLow));
    p.push_back(Vector2(zf - 0.16f, d.bottom));
    // Along the underside towards the tail, round each wheel arch.
    // The arch clears the car's own wheel as it clears a wheel of the reference size.
    const float arch = kArch + d.wheelRadius - kWheelRadius;
    const float low = std::asin((d.bottom - d.wheelRadius) / arch);
    for (float wz : {d.halfWheelbase, -d.halfWheelbase})
        for (int k = 0; k <= 12; ++k)
        {
            const float a = low + (kPi - 2.0f * low) * k / 12.0f;
            p.push_back(Vector2(wz + arch * std::cos(a), d.wheelRadius + arch * std::sin(a)));
        }
    p.push_back(Vector2(zr + 0.16f, d.bottom));
    return p;
}

void CarBody::sweepBody()
{
    const std::vector<Vector2> outline = sideProfile();
    const int                  n = static_cast<int>(outline.size());
    float                      area = 0.0f;
    for (int i = 0; i < n; ++i)
        area += outline[i].x * outline[(i + 1) % n].y - outline[(i + 1) % n].x * outline[i].y;
    const float orient = area > 0.0f ? 1.0f : -1.0f; // +1: counter-clockwise in (z, y)

    // The cap outline: the profile pulled in by the chamfer along the corner bisectors.
    std::vector<Vector2> inset(n);
    for (int i = 0; i < n; ++i)
    {
        const Vector2 a = outline[(i + n - 1) % n], b = outline[i], c = outline[(i + 1) % n];
        const Vector2 e0 = (b - a).normalisedCopy(), e1 = (c - b).normalisedCopy();
        // Inward normals: left of the edge for counter-clockwise outlines.
        const Vector2 n0 = Vector2(-e0.y, e0.x) * orient, n1 = Vector2(-e1.y, e1.x) * orient;
        Vector2       bis = n0 + n1;
        if (bis.squaredLength() < 1e-6f)
            bis = n0;
        bis.normalise();
        const float k = std::min(2.5f, 1.0f / std::max(0.3f, bis.dotProduct(n0)));
        inset[i] = b + bis * (kChamfer * k);
    }
    ShapeWriter w(body);
    w.setAlbedo(Colour(1, 1, 1));
    w.setMaterial(mName + "/Paint");
    // Side caps: the right cap (x < 0) faces -x with the counter-clockwise triangles.
    const auto tris = triangulate(inset);
    for (const auto& t : tris)
        for (float side : {-1.0f, 1.0f})
        {
            Vector3 p[3];
            Vector2 uv[3];
            for (int k = 0; k < 3; ++k)
            {
                const Vector2& q = inset[t[k]];
                p[k] = Vector3(side * halfWidthAt(q.x, q.y), q.y, q.x);
                uv[k] = sideUv(q.x, q.y, side > 0);
            }
            if (side < 0)
                w.triangle(p[0], p[1], p[2], uv[0], uv[1], uv[2]);
            else
                w.triangle(p[0], p[2], p[1], uv[0], uv[2], uv[1]);
        }
    // The band round the outline: chamfer, full width across, chamfer.
    for (int i = 0; i < n; ++i)
    {
        const int     j = (i + 1) % n;
        const Vector2 a = outline[i], b = outline[j], ia = inset[i], ib = inset[j];
        const Vector2 dir = (b - a).normalisedCopy();
        const Vector2 out = Vector2(dir.y, -dir.x) * orient; // outward in (z, y)
        auto          at = [&](const Vector2& q, float side, bool capEdge)
        {
            const float hw = halfWidthAt(q.x, q.y);
            return Vector3(side * (capEdge ? hw : hw - kChamfer), q.y, q.x);
        };
        const Vector3 outward(0, out.y, out.x);
        const Vector3 columns[4][2] = {{at(ia, -1, true), at(ib, -1, true)},
                                       {at(a, -1, false), at(b, -1, false)},
                                       {at(a, 1, false), at(b, 1, false)},
                                       {at(ia, 1, true), at(ib, 1, true)}};
        for (int c = 0; c < 3; ++c)
        {
            const Vector3 p0 = columns[c][0], p1 = columns[c][1], p2 = columns[c + 1][1],
                          p3 = columns[c + 1][0];
            const Vector2 t0 = topUv(p0.z, p0.x), t1 = topUv(p1.z, p1.x), t2 = topUv(p2.z, p2.x),
                          t3 = topUv(p3.z, p3.x);
            const Vector3 nrm = (p1 - p0).crossProduct(p2 - p0);
            const Vector3 ref = outward + Vector3(c == 0 ? -0.5f : (c == 2 ? 0.5f : 0.0f), 0, 0);
            if (nrm.dotProduct(ref) >= 0.0f)
            {
                w.triangle(p0, p1, p2, t0, t1, t2);
                w.triangle(p2, p3, p0, t2, t3, t0);
            }
            else
            {
                w.triangle(p0, p2, p1, t0, t2, t1);
                w.triangle(p2, p0, p3, t2, t0, t3);
            }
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
    const float      sink = 0.03f;
    // Side view corners: rear foot, rear roof, front roof, windscreen foot.
    const Vector2 A(d.rearBase, top(d.rearBase) - sink), B(d.roofRear, d.roofHeight);
    const Vector2 C(d.roofFront, d.roofHeight), D(d.screenBase, top(d.screenBase) - sink);
    auto          P = [&](const Vector2& q, float side, bool roof)
    { return Vector3(side * (roof ? d.cabinTop : d.cabinBase), q.y, q.x); };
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
        const float   baseY = top(zm) - sink;
        const Vector3 pillarFoot(side * (d.cabinBase + 0.01f), baseY, zm);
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
    const float   y0 = top(d.screenBase) - 0.02f;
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
    t.quad(Vector3(-hw, yc, zc0), Vector3(-hw, yc, zc1), Vector3(hw, yc, zc1), Vector3(hw, yc, zc0));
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
    const float nose = d.topLine.back().y;
    const float hy1 = nose - 0.05f, hy0 = std::max(d.frontLow + 0.05f, nose - 0.16f);
    const float hwF = halfWidthAt(zf, hy0) - kChamfer;
    for (float side : {-1.0f, 1.0f})
    {
        const float x0 = side * hwF * 0.42f, x1 = side * hwF * 0.92f;
        l.quad(Vector3(std::min(x0, x1), hy0, zf + 0.006f), Vector3(std::max(x0, x1), hy0, zf + 0.006f),
               Vector3(std::max(x0, x1), hy1, zf + 0.006f), Vector3(std::min(x0, x1), hy1, zf + 0.006f));
    }
    // Tail lamps across the tail.
    l.setMaterial(mName + "/Taillight");
    const float tail = d.topLine.front().y;
    const float ty1 = tail - 0.07f, ty0 = std::max(d.rearLow + 0.05f, tail - 0.2f);
    const float hwR = halfWidthAt(zr, ty0) - kChamfer;
    for (float side : {-1.0f, 1.0f})
    {
        const float x0 = side * hwR * 0.5f, x1 = side * hwR * 0.95f;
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
    const float gy1 = std::max(d.frontLow + 0.1f, nose - 0.19f);
    const float gw = halfWidthAt(zf, gy1) * 0.36f;
    t.quad(Vector3(-gw, d.frontLow + 0.03f, zf + 0.005f), Vector3(gw, d.frontLow + 0.03f, zf + 0.005f),
           Vector3(gw, gy1, zf + 0.005f), Vector3(-gw, gy1, zf + 0.005f));
    const float dw = halfWidthAt(zr, d.rearLow) * 0.8f;
    t.quad(Vector3(dw, d.bottom + 0.02f, zr - 0.004f), Vector3(-dw, d.bottom + 0.02f, zr - 0.004f),
           Vector3(-dw, d.rearLow + 0.04f, zr - 0.004f), Vector3(dw, d.rearLow + 0.04f, zr - 0.004f));
    // Mirrors at the foot of the windscreen.
    for (float side : {-1.0f, 1.0f})
    {
        const float x = side * (d.cabinBase + 0.09f), y = top(d.screenBase) + 0.1f, z = d.screenBase - 0.12f;
        t.box(Vector3(x - 0.08f, y - 0.05f, z - 0.06f), Vector3(x + 0.08f, y + 0.05f, z + 0.06f));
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
        t.quad(Vector3(-hw, y, zr + 0.1f), Vector3(-hw, y, d.bedFront), Vector3(hw, y, d.bedFront),
               Vector3(hw, y, zr + 0.1f));
    }
    if (d.fin)
        b.box(Vector3(-0.015f, top(-1.0f) - 0.05f, zr + 0.15f),
              Vector3(0.015f, top(-1.0f) + 0.3f, d.rearBase), UvRect{0.05f, 0.6f, 0.1f, 0.65f});
}
