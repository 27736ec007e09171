#pragma once

#include "kit/Colour.h"
#include "kit/MeshBuilder.h"

#include <OgreQuaternion.h>
#include <OgreVector.h>

#include <functional>

class Rng;

// A texture rectangle a shape's own 0..1 coordinates are mapped into.
struct UvRect
{
    float u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;
};

// Writes simple solids (boxes, prisms, cones, lumpy spheres) into a MeshBuilder through a
// local transform. Vertex colours come from a colour function (baked light) when given.
class ShapeWriter
{
public:
    // Colour of a vertex from its world position, world normal and albedo.
    using ColourFn = std::function<uint32_t(const Ogre::Vector3&, const Ogre::Vector3&, const Colour&)>;
    using UvRect = ::UvRect;

    explicit ShapeWriter(MeshBuilder& mesh, ColourFn colour = nullptr);

    void setTransform(const Ogre::Vector3& origin, float yaw,
                      const Ogre::Vector3& scale = Ogre::Vector3::UNIT_SCALE);
    void setRotation(const Ogre::Quaternion& rotation);
    void setAlbedo(const Colour& albedo) { mAlbedo = albedo; }
    void setMaterial(const std::string& name) { mMesh.material(name); }

    uint32_t vertex(const Ogre::Vector3& local, const Ogre::Vector3& localNormal, const Ogre::Vector2& uv);
    // Flat quad p0..p3 counter-clockwise seen from its front.
    void quad(const Ogre::Vector3& p0, const Ogre::Vector3& p1, const Ogre::Vector3& p2,
              const Ogre::Vector3& p3, const UvRect& uv = UvRect());
    void triangle(const Ogre::Vector3& p0, const Ogre::Vector3& p1, const Ogre::Vector3& p2,
                  const Ogre::Vector2& t0, const Ogre::Vector2& t1, const Ogre::Vector2& t2);
    // Axis-aligned box in local space; each face maps the whole rect, or metres / tile when
    // tile > 0 (repeating textures).
    void box(const Ogre::Vector3& lo, const Ogre::Vector3& hi, const UvRect& uv = UvRect(), float tile = 0.0f,
             bool bottom = false);
    // Upright prism or frustum round the local y axis: radius r0 at y0, r1 at y1.
    void prism(int sides, float r0, float r1, float y0, float y1, const UvRect& uv = UvRect(),
               bool capTop = true, bool capBottom = false, float twist = 0.0f);
    // Cylinder along the local x axis (wheels, exhausts).
    void cylinderX(int sides, float radius, float x0, float x1, const UvRect& side, const UvRect& cap0,
                   const UvRect& cap1, bool smooth = true);
    // Sphere of the given radii, each vertex pushed out by up to lumpiness (share of radius).
    void blob(const Ogre::Vector3& centre, const Ogre::Vector3& radii, int rings, int segments,
              float lumpiness, Rng* rng, const UvRect& uv = UvRect());

    MeshBuilder& mesh() { return mMesh; }

private:
    Ogre::Vector3 toWorld(const Ogre::Vector3& local) const;
    Ogre::Vector3 normalToWorld(const Ogre::Vector3& local) const;

    MeshBuilder&     mMesh;     // receives the triangles
    ColourFn         mColour;   // vertex colour source, or none (white)
    Colour           mAlbedo;   // surface colour handed to mColour
    Ogre::Vector3    mOrigin;   // local origin in world space
    Ogre::Quaternion mRotation; // local to world rotation
    Ogre::Vector3    mScale;    // local scale, applied before the rotation
};
