#include "car/WheelBuilder.h"

#include "car/CarBody.h"
#include "kit/ShapeWriter.h"

#include <cmath>

using Ogre::Vector2;
using Ogre::Vector3;

namespace WheelBuilder
{
namespace
{
const float kPi = 3.14159265358979f;
const int   kSides = 20; // a vertex at the very top and bottom, so the extent is the diameter
} // namespace

MeshBuilder build(const CarDesign& design, bool left)
{
    MeshBuilder       mesh(false);
    const float       r = design.wheelRadius;
    const float       half = 0.5f * design.tyreWidth;
    const float       s = left ? 1.0f : -1.0f; // outer face direction
    const std::string tyre = design.name + "/Tyre", rim = design.name + "/Rim";
    // Tyre cross-section from the inner face to the outer: (x, radius), outer face last.
    const Vector2 section[] = {Vector2(-half, r - 0.1f),          Vector2(-half, r - 0.05f),
                               Vector2(-half + 0.03f, r - 0.01f), Vector2(-half + 0.06f, r),
                               Vector2(half - 0.06f, r),          Vector2(half - 0.03f, r - 0.01f),
                               Vector2(half, r - 0.05f),          Vector2(half, r - 0.1f)};
    const int     rings = sizeof section / sizeof section[0];
    mesh.material(tyre);
    for (int i = 0; i < kSides; ++i)
        for (int k = 0; k + 1 < rings; ++k)
        {
            const float a0 = 2 * kPi * i / kSides, a1 = 2 * kPi * (i + 1) / kSides;
            auto        point = [&](const Vector2& q, float a)
            { return Vector3(s * q.x, q.y * std::sin(a), q.y * std::cos(a)); };
            const Vector3 p00 = point(section[k], a0), p01 = point(section[k], a1);
            const Vector3 p10 = point(section[k + 1], a0), p11 = point(section[k + 1], a1);
            // Normal from the section's slope turned round the axle.
            const Vector2 d = section[k + 1] - section[k];
            const Vector2 n2 = Vector2(d.y, -d.x).normalisedCopy(); // outward for this section order
            auto          normal = [&](float a)
            { return Vector3(-s * n2.x, -n2.y * std::sin(a), -n2.y * std::cos(a)); };
            // Tread texture: u round the tyre (8 repeats), v across the section.
            const float u0 = 8.0f * i / kSides, u1 = 8.0f * (i + 1) / kSides;
            const float v0 = static_cast<float>(k) / (rings - 1),
                        v1 = static_cast<float>(k + 1) / (rings - 1);
            uint32_t a = mesh.vertex(p00, normal(a0), Vector2(u0, v0)),
                     b = mesh.vertex(p01, normal(a1), Vector2(u1, v0));
            uint32_t c = mesh.vertex(p11, normal(a1), Vector2(u1, v1)),
                     e = mesh.vertex(p10, normal(a0), Vector2(u0, v1));
            const Vector3 nrm = (p01 - p00).crossProduct(p11 - p00);
            if (nrm.dotProduct(normal(a0) + normal(a1)) >= 0.0f)
                mesh.quad(a, b, c, e);
            else
                mesh.quad(a, e, c, b);
        }
    // Rim disc on the outer face, a dark hub disc on the inner one.
    ShapeWriter w(mesh);
    w.setAlbedo(Colour(1, 1, 1));
    const float inset = half - 0.025f;
    w.setMaterial(rim);
    w.setTransform(Vector3::ZERO, 0.0f);
    const UvRect whole{0, 0, 1, 1};
    if (left)
        w.cylinderX(kSides, r - 0.095f, -inset, inset, UvRect{0.0f, 0.0f, 0.02f, 0.02f},
                    UvRect{0.0f, 0.0f, 0.02f, 0.02f}, whole);
    else
        w.cylinderX(kSides, r - 0.095f, -inset, inset, UvRect{0.0f, 0.0f, 0.02f, 0.02f}, whole,
                    UvRect{0.0f, 0.0f, 0.02f, 0.02f});
    return mesh;
}
} // namespace WheelBuilder
