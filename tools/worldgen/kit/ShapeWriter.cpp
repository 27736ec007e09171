/*
 * Turns simple solids into vertices and triangles. Each shape works out its corners in local space
 * and passes them through vertex, which applies the current transform, asks for a colour and
 * stores the result in the shared mesh. Transform and albedo are state that lasts between calls
 * and is read as each vertex is written, so they must be set before the shape they are meant for.
 * Vertices are not shared between faces or sides, which lets neighbours carry different normals
 * and texture coordinates.
 */
#include "kit/ShapeWriter.h"

#include "kit/Rng.h"

#include <cmath>

using Ogre::Vector2;
using Ogre::Vector3;

namespace
{
const float kPi = 3.14159265358979f;

// Interpolates linearly, so s = 0.5 in a rectangle from u 0.25 to 0.75 gives 0.5. The value t = 0
// lands on v0, which the upright shapes use as their top edge, and nothing clamps values outside 0
// to 1.
Vector2 mapUv(const ShapeWriter::UvRect& r, float s, float t)
{
    return Vector2(r.u0 + (r.u1 - r.u0) * s, r.v0 + (r.v1 - r.v0) * t);
}
} // namespace

ShapeWriter::ShapeWriter(MeshBuilder& mesh, ColourFn colour)
    : mMesh(mesh), mColour(std::move(colour)), mAlbedo(1, 1, 1), mOrigin(Vector3::ZERO),
      mRotation(Ogre::Quaternion::IDENTITY), mScale(Vector3::UNIT_SCALE)
{
}

// Replaces all three parts of the transform, including a rotation given earlier through
// setRotation. A tilted shape therefore needs setTransform first and setRotation second.
void ShapeWriter::setTransform(const Vector3& origin, float yaw, const Vector3& scale)
{
    mOrigin = origin;
    mRotation = Ogre::Quaternion(Ogre::Radian(yaw), Vector3::UNIT_Y);
    mScale = scale;
}

// Overrides just the yaw from setTransform; origin and scale stay as they were.
void ShapeWriter::setRotation(const Ogre::Quaternion& rotation)
{
    mRotation = rotation;
}

Vector3 ShapeWriter::toWorld(const Vector3& local) const
{
    // Scaling comes first, along the shape's own axes, then the turn, then the move. Another order
    // would stretch a turned shape along world axes or swing it round the world origin.
    return mOrigin + mRotation * (local * mScale);
}

Vector3 ShapeWriter::normalToWorld(const Vector3& local) const
{
    // Normals are divided by the scale where positions are multiplied, which keeps them
    // perpendicular to a stretched surface. With scale (2, 1, 1), the slanted normal (1, 1, 0)
    // becomes (0.5, 1, 0) before normalising. No scale component may be zero.
    return (mRotation * (local / mScale)).normalisedCopy();
}

// The single route by which the shapes add vertices. The colour function gets the world position
// and normal, so light does not depend on how the shape was placed; without one, the albedo itself
// is packed as the colour. The returned index is what the mesh's quad and triangle calls take.
uint32_t ShapeWriter::vertex(const Vector3& local, const Vector3& localNormal, const Vector2& uv)
{
    const Vector3  p = toWorld(local);
    const Vector3  n = normalToWorld(localNormal);
    const uint32_t c =
        mColour ? mColour(p, n, mAlbedo) : packColour(mAlbedo.r, mAlbedo.g, mAlbedo.b, mAlbedo.a);
    return mMesh.vertex(p, n, uv, c);
}

void ShapeWriter::quad(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3,
                       const UvRect& uv)
{
    // The normal comes from the first three corners alone, so p3 has to lie in their plane and
    // those three must not be in one line. It is still local here; vertex turns it to world space.
    const Vector3  n = (p1 - p0).crossProduct(p2 - p0).normalisedCopy();
    const uint32_t a = vertex(p0, n, mapUv(uv, 0, 1)), b = vertex(p1, n, mapUv(uv, 1, 1));
    const uint32_t c = vertex(p2, n, mapUv(uv, 1, 0)), d = vertex(p3, n, mapUv(uv, 0, 0));
    mMesh.quad(a, b, c, d);
}

// Flat like quad, but the texture coordinates go to the mesh as given, with no rectangle mapping.
void ShapeWriter::triangle(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector2& t0,
                           const Vector2& t1, const Vector2& t2)
{
    const Vector3 n = (p1 - p0).crossProduct(p2 - p0).normalisedCopy();
    mMesh.triangle(vertex(p0, n, t0), vertex(p1, n, t1), vertex(p2, n, t2));
}

// Expects lo below hi on each axis, since the corner order of the faces relies on it.
void ShapeWriter::box(const Vector3& lo, const Vector3& hi, const UvRect& uv, float tile, bool bottom)
{
    const Vector3 s = hi - lo;
    // Each face: corners counter-clockwise from outside, starting bottom-left.
    auto face = [&](Vector3 a, Vector3 b, Vector3 c, Vector3 d, float w, float h)
    {
        UvRect r = uv;
        // Tiling replaces the given rectangle with one sized from the face: a side 3 wide and 2
        // high with tile 2 runs to u 1.5 and v 1, so the texture has to repeat.
        if (tile > 0.0f)
            r = UvRect{0.0f, 0.0f, w / tile, h / tile};
        quad(a, b, c, d, r);
    };
    const Vector3 p000(lo.x, lo.y, lo.z), p100(hi.x, lo.y, lo.z), p010(lo.x, hi.y, lo.z),
        p110(hi.x, hi.y, lo.z);
    const Vector3 p001(lo.x, lo.y, hi.z), p101(hi.x, lo.y, hi.z), p011(lo.x, hi.y, hi.z),
        p111(hi.x, hi.y, hi.z);
    face(p001, p101, p111, p011, s.x, s.y); // +z
    face(p100, p000, p010, p110, s.x, s.y); // -z
    face(p101, p100, p110, p111, s.z, s.y); // +x
    face(p000, p001, p011, p010, s.z, s.y); // -x
    face(p011, p111, p110, p010, s.x, s.z); // top
    if (bottom)
        face(p000, p100, p101, p001, s.x, s.z);
}

void ShapeWriter::prism(int sides, float r0, float r1, float y0, float y1, const UvRect& uv, bool capTop,
                        bool capBottom, float twist)
{
    // The upward lean of the side normals. Radii 2 and 1 over a height of 2 give 0.5, equal radii
    // give level normals, and the lower limit on the height avoids dividing by zero.
    const float slope = (r0 - r1) / std::max(1e-4f, y1 - y0);
    for (int i = 0; i < sides; ++i)
    {
        const float   a0 = twist + 2 * kPi * i / sides, a1 = twist + 2 * kPi * (i + 1) / sides;
        const float   am = 0.5f * (a0 + a1);
        const Vector3 b0(r0 * std::cos(a0), y0, r0 * std::sin(a0)),
            b1(r0 * std::cos(a1), y0, r0 * std::sin(a1));
        const Vector3 t0(r1 * std::cos(a0), y1, r1 * std::sin(a0)),
            t1(r1 * std::cos(a1), y1, r1 * std::sin(a1));
        // Normals belong to the corner angles, not to the middle of the side, so neighbouring
        // sides agree at their common edge and shade as a round surface.
        const Vector3 n0 = Vector3(std::cos(a0), slope, std::sin(a0)).normalisedCopy();
        const Vector3 n1 = Vector3(std::cos(a1), slope, std::sin(a1)).normalisedCopy();
        // The last side ends at 1 rather than returning to 0; otherwise it would squeeze the whole
        // texture backwards into one side.
        const float   s0 = static_cast<float>(i) / sides, s1 = static_cast<float>(i + 1) / sides;
        (void)am;
        const uint32_t vb0 = vertex(b0, n0, mapUv(uv, s0, 1)), vb1 = vertex(b1, n1, mapUv(uv, s1, 1));
        const uint32_t vt1 = vertex(t1, n1, mapUv(uv, s1, 0)), vt0 = vertex(t0, n0, mapUv(uv, s0, 0));
        // A top radius near zero makes t0 and t1 the same point, so a quad would contain an empty
        // triangle. Cones get one triangle a side and no top cap.
        if (r1 > 1e-4f)
            mMesh.quad(vb0, vt0, vt1, vb1);
        else
            mMesh.triangle(vb0, vt0, vb1);
        if (capTop && r1 > 1e-4f)
        {
            // The cap is a fan round the axis. It takes t1 before t0 to face up, while the bottom
            // cap takes b0 before b1 to face down.
            const Vector3 c(0, y1, 0);
            mMesh.triangle(vertex(c, Vector3::UNIT_Y, mapUv(uv, 0.5f, 0.5f)),
                           vertex(t1, Vector3::UNIT_Y,
                                  mapUv(uv, 0.5f + 0.5f * std::cos(a1), 0.5f + 0.5f * std::sin(a1))),
                           vertex(t0, Vector3::UNIT_Y,
                                  mapUv(uv, 0.5f + 0.5f * std::cos(a0), 0.5f + 0.5f * std::sin(a0))));
        }
        if (capBottom)
        {
            const Vector3 c(0, y0, 0);
            mMesh.triangle(vertex(c, Vector3::NEGATIVE_UNIT_Y, mapUv(uv, 0.5f, 0.5f)),
                           vertex(b0, Vector3::NEGATIVE_UNIT_Y,
                                  mapUv(uv, 0.5f + 0.5f * std::cos(a0), 0.5f + 0.5f * std::sin(a0))),
                           vertex(b1, Vector3::NEGATIVE_UNIT_Y,
                                  mapUv(uv, 0.5f + 0.5f * std::cos(a1), 0.5f + 0.5f * std::sin(a1))));
        }
    }
}

// Here u runs along the axis and v round the rim, and both ends are closed without a switch to
// leave them open.
void ShapeWriter::cylinderX(int sides, float radius, float x0, float x1, const UvRect& side,
                            const UvRect& cap0, const UvRect& cap1, bool smooth)
{
    for (int i = 0; i < sides; ++i)
    {
        const float    a0 = 2 * kPi * i / sides, a1 = 2 * kPi * (i + 1) / sides;
        const Vector3  d0(0, std::cos(a0), std::sin(a0)), d1(0, std::cos(a1), std::sin(a1));
        // The normalised sum of the two rim directions points through the middle of the side.
        // Using it at both edges gives flat facets; smooth uses the rim directions themselves.
        const Vector3  nm = (d0 + d1).normalisedCopy();
        const Vector3  n0 = smooth ? d0 : nm, n1 = smooth ? d1 : nm;
        const float    s0 = static_cast<float>(i) / sides, s1 = static_cast<float>(i + 1) / sides;
        const Vector3  p00 = Vector3(x0, 0, 0) + d0 * radius, p01 = Vector3(x0, 0, 0) + d1 * radius;
        const Vector3  p10 = Vector3(x1, 0, 0) + d0 * radius, p11 = Vector3(x1, 0, 0) + d1 * radius;
        const uint32_t a = vertex(p00, n0, mapUv(side, 0, s0)), b = vertex(p10, n0, mapUv(side, 1, s0));
        const uint32_t c = vertex(p11, n1, mapUv(side, 1, s1)), d = vertex(p01, n1, mapUv(side, 0, s1));
        mMesh.quad(a, d, c, b);
        // End caps facing -x (at x0) and +x (at x1).
        const Vector2 q0(0.5f + 0.5f * std::sin(a0), 0.5f - 0.5f * std::cos(a0));
        // The rim starts at +y, which maps to the top of the cap picture. The cap at x0 flips u,
        // so with equal rectangles both ends look alike, each seen from its own side.
        const Vector2 q1(0.5f + 0.5f * std::sin(a1), 0.5f - 0.5f * std::cos(a1));
        mMesh.triangle(vertex(Vector3(x0, 0, 0), Vector3::NEGATIVE_UNIT_X, mapUv(cap0, 0.5f, 0.5f)),
                       vertex(p01, Vector3::NEGATIVE_UNIT_X, mapUv(cap0, 1 - q1.x, q1.y)),
                       vertex(p00, Vector3::NEGATIVE_UNIT_X, mapUv(cap0, 1 - q0.x, q0.y)));
        mMesh.triangle(vertex(Vector3(x1, 0, 0), Vector3::UNIT_X, mapUv(cap1, 0.5f, 0.5f)),
                       vertex(p10, Vector3::UNIT_X, mapUv(cap1, q0.x, q0.y)),
                       vertex(p11, Vector3::UNIT_X, mapUv(cap1, q1.x, q1.y)));
    }
}

// Needs at least two rings to produce any triangles; with 4 rings and 6 segments it writes 36.
// With no rng the surface stays smooth.
void ShapeWriter::blob(const Vector3& centre, const Vector3& radii, int rings, int segments, float lumpiness,
                       Rng* rng, const UvRect& uv)
{
    // A latitude-longitude sphere; the seam column and the poles share jitter so it stays closed.
    std::vector<float> bump(static_cast<size_t>((rings + 1) * segments), 1.0f);
    // One draw is taken for each grid point, pole rows included, so changing rings or segments
    // shifts whatever the same rng produces later. A lumpiness of 0.2 gives factors from 0.8 to
    // 1.2.
    if (rng)
        for (float& b : bump)
            b = 1.0f + lumpiness * (rng->uniform() * 2.0f - 1.0f);
    auto point = [&](int r, int s, Vector3& p, Vector3& n)
    {
        // Theta goes from the top pole to the bottom one. Wrapping s makes the closing column
        // repeat the angle and bump of column 0 exactly, so no crack opens there.
        const float theta = kPi * r / rings, phi = 2 * kPi * (s % segments) / segments;
        n = Vector3(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
        const float k =
            (r == 0 || r == rings) ? bump[0] : bump[static_cast<size_t>(r * segments + s % segments)];
        // Bumps and unequal radii move the point but leave n as the direction of a plain sphere,
        // so the shading stays soft.
        p = centre + n * radii * k;
    };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s)
        {
            Vector3 p[4], n[4];
            point(r, s, p[0], n[0]);
            point(r, s + 1, p[1], n[1]);
            point(r + 1, s + 1, p[2], n[2]);
            point(r + 1, s, p[3], n[3]);
            const float    s0 = static_cast<float>(s) / segments, s1 = static_cast<float>(s + 1) / segments;
            const float    t0 = static_cast<float>(r) / rings, t1 = static_cast<float>(r + 1) / rings;
            const uint32_t a = vertex(p[0], n[0], mapUv(uv, s0, t0)),
                           b = vertex(p[1], n[1], mapUv(uv, s1, t0));
            const uint32_t c = vertex(p[2], n[2], mapUv(uv, s1, t1)),
                           d = vertex(p[3], n[3], mapUv(uv, s0, t1));
            // In the first row a and b are both the top pole, and in the last row c and d are both
            // the bottom one. Skipping the triangle that holds both copies avoids slivers without
            // area.
            if (r > 0)
                mMesh.triangle(a, b, c);
            if (r < rings - 1)
                mMesh.triangle(c, d, a);
        }
}
