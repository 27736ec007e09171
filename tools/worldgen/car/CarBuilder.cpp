/*
 * Turns a car design into the meshes, material script and pictures on disk, and a list of cars
 * into the XML that names them. build() writes one car's own files and returns a CatalogueEntry;
 * catalogue() later prints a set of those entries and touches no files. buildShared() writes the
 * pictures that the material scripts of all cars refer to by name, so a media folder needs both it
 * and build(). Material scripts are put together from text: texture() and envUnit() make texture
 * units, pass() wraps them, materials() joins the results.
 */
#include "car/CarBuilder.h"

#include "car/CarBody.h"
#include "car/CarTextures.h"
#include "car/WheelBuilder.h"
#include "kit/FileOut.h"
#include "kit/MeshBuilder.h"
#include "kit/ShapeWriter.h"

#include <cstdio>
#include <sstream>

using Ogre::Vector3;

namespace CarBuilder
{
namespace
{
// Fixed four decimals, so 0.34 becomes "0.3400" and smaller differences are lost. Every number in
// the catalogue except the text fields goes through here.
std::string num(float v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", v);
    return buf;
}

// The reflection pictures: OGRE finds the six faces of "car_env.png" by the suffixes
// _fr, _bk, _lf, _rt, _up and _dn.
const char* const kEnvFaces[6] = {"car_env_fr.png", "car_env_bk.png", "car_env_lf.png",
                                  "car_env_rt.png", "car_env_up.png", "car_env_dn.png"};

// `alpha` below 1 makes the unit's output that see-through (the glass).
std::string envUnit(float amount, float alpha = 1.0f)
{
    std::ostringstream out;
    // Mixes the reflection with what the units before it produced: an amount of 0.16 gives 16%
    // surrounding and 84% paint. It therefore has to come after the picture unit in a pass.
    out << "            texture_unit envmap\n            {\n                cubic_texture car_env.png "
           "combinedUVW\n"
        << "                env_map cubic_reflection\n"
        << "                colour_op_ex blend_manual src_texture src_current " << amount << "\n";
    // The source1 operation takes the manual value alone, so 0.78 replaces the alpha of the
    // earlier units instead of scaling it. At the default of 1 the line is left out and OGRE's
    // normal alpha handling stays.
    if (alpha < 1.0f)
        out << "                alpha_op_ex source1 src_manual src_current " << alpha << "\n";
    out << "            }\n";
    return out.str();
}

// Both text blocks are pasted in unchanged, so each must consist of whole, indented lines ending
// in a newline, or the script's next line runs into them.
std::string pass(const std::string& name, const std::string& lighting, const std::string& units)
{
    return "material " + name + "\n{\n    technique\n    {\n        pass\n        {\n" + lighting + units +
           "        }\n    }\n}\n\n";
}

// A unit name, when given, goes after the keyword with one space, so that code can look the unit
// up by name; an empty one leaves the unit unnamed.
std::string texture(const std::string& file, const std::string& unitName = "")
{
    return "            texture_unit" + (unitName.empty() ? std::string() : " " + unitName) +
           "\n            {\n                texture " + file + "\n                filtering trilinear\n" +
           "            }\n";
}

// Lit materials with an emissive floor, so the cars read well under the race's dim sun.
std::string materials(const CarDesign& d)
{
    const std::string& n = d.name;
    std::string        s = "// " + n + ", the " + d.model + ".\n\n";
    s += pass(
        n + "/Paint",
        "            ambient 0.7 0.7 0.7\n            diffuse 1 1 1\n            specular 0.9 0.9 0.9 48\n"
        "            emissive 0.32 0.32 0.32\n",
        texture(n + "_paint.png", "bodymask") + envUnit(0.16f));
    // Tinted glass: blended over what lies behind it (sorted with the other see-through
    // things, not written to depth) and mirroring the same surrounding as the paint.
    s += pass(n + "/Glass",
              "            ambient 0.05 0.07 0.09\n            diffuse 0.06 0.08 0.1\n"
              "            specular 1 1 1 96\n            emissive 0.04 0.05 0.06\n"
              "            scene_blend alpha_blend\n            depth_write off\n",
              texture("car_glass.png") + envUnit(0.22f, 0.78f));
    s += pass(n + "/Interior",
              "            ambient 0.9 0.9 0.92\n            diffuse 0.8 0.8 0.82\n"
              "            emissive 0.25 0.25 0.26\n",
              texture("car_trim.png"));
    // The lamps: unlit lenses by day (a little glint of the surrounding on the head lamps); the
    // race puts the lit states on at night and the brighter tail lamps on while braking.
    s += pass(n + "/Headlight",
              "            ambient 0.4 0.4 0.4\n            diffuse 0.45 0.45 0.45\n"
              "            specular 1 1 1 80\n            emissive 0.14 0.14 0.14\n",
              texture("car_headlight.png") + envUnit(0.25f));
    // With lighting off the picture shows at full brightness whatever the sun does, which makes
    // the lamp look lit.
    s += pass(n + "/HeadlightOn", "            lighting off\n", texture("car_headlight.png"));
    s += pass(n + "/Taillight",
              "            ambient 0.3 0.3 0.3\n            diffuse 0.35 0.35 0.35\n"
              "            specular 0.8 0.8 0.8 64\n            emissive 0.1 0.1 0.1\n",
              texture("car_taillight.png"));
    // Ambient and diffuse are zero, so only the emissive part counts: a steady 70% of the picture,
    // day or night. The brake material below, unlit, shows 100% and so stands out against it.
    s += pass(n + "/TaillightOn",
              "            ambient 0 0 0\n            diffuse 0 0 0\n            emissive 0.7 0.7 0.7\n",
              texture("car_taillight.png"));
    s += pass(n + "/TaillightBrake", "            lighting off\n", texture("car_taillight.png"));
    s += pass(n + "/Trim",
              "            ambient 0.6 0.6 0.6\n            diffuse 0.8 0.8 0.8\n            specular 0.35 "
              "0.35 0.35 24\n"
              "            emissive 0.3 0.3 0.3\n",
              texture("car_trim.png"));
    s += pass(
        n + "/Tyre",
        "            ambient 0.8 0.8 0.8\n            diffuse 1 1 1\n            specular 0.1 0.1 0.1 8\n"
        "            emissive 0.35 0.35 0.35\n",
        texture("car_tyre.png"));
    s += pass(n + "/Rim",
              "            ambient 0.7 0.7 0.7\n            diffuse 1 1 1\n            specular 1 1 1 64\n"
              "            emissive 0.34 0.34 0.34\n",
              texture(n + "_rim.png") + envUnit(0.22f));
    return s;
}
} // namespace

// Writes all files of one car and returns its catalogue entry. The entry keeps a pointer into the
// design, so the design must stay alive and in place until catalogue() has run.
CatalogueEntry build(const CarDesign& design, const std::string& mediaDir)
{
    const std::string dir = mediaDir + "/ChooseCarState/vehicle/";
    CarBody           car(design);
    // The box starts inside out, so the first vertex measured replaces both corners.
    Vector3           lo(1e9f, 1e9f, 1e9f), hi(-1e9f, -1e9f, -1e9f);
    // All four meshes are measured before any is moved, because they share one shift; centring
    // each on its own would pull the car apart.
    for (const MeshBuilder* m : {&car.body, &car.glass, &car.lights, &car.trim})
        m->bounds(lo, hi);
    // The origin goes to the middle of the body's height; x and z are symmetric already.
    const float   centreY = 0.5f * (lo.y + hi.y);
    // With a body from y = 0.1 to 1.3 the centre is 0.7, and everything moves down by 0.7.
    const Vector3 shift(0.0f, -centreY, 0.0f);

    CatalogueEntry e;
    e.name = design.name;
    e.triangles = 0;
    const std::pair<const char*, MeshBuilder*> parts[] = {
        {"_Body", &car.body}, {"_Glass", &car.glass}, {"_Lights", &car.lights}, {"_Trim", &car.trim}};
    for (const auto& p : parts)
    {
        // Moving and welding change the mesh in memory, so both must come before serialise().
        p.second->translate(shift);
        p.second->weld();
        const std::string part = design.name + p.first;
        FileOut::write(dir + part + ".mesh", p.second->serialise());
        e.parts.push_back(part);
        e.triangles += p.second->triangleCount();
    }
    const std::string wheel = design.name + "_Wheel";
    // Left and right wheels are separate meshes, told apart by an "l" or "r" after the shared
    // name.
    for (bool left : {true, false})
    {
        MeshBuilder mesh = WheelBuilder::build(design, left);
        mesh.weld();
        FileOut::write(dir + wheel + (left ? "l" : "r") + ".mesh", mesh.serialise());
        // Each mesh serves the front and the rear wheel of its side, hence twice its triangles.
        e.triangles += 2 * mesh.triangleCount();
    }
    // The entry gets the name without the side letter, after the four body parts; the files on
    // disk carry the letter.
    e.parts.push_back(wheel);
    // The wheel centre, wheelRadius above the design's ground, moved by the same shift as the
    // body: 0.34 - 0.7 = -0.36, below the origin.
    e.height = design.wheelRadius - centreY;
    e.lengthZ = design.halfWheelbase;
    e.lengthF = design.halfWheelbase;
    e.width = design.halfTrack;
    // The tips are still in design coordinates, as only the meshes were translated, so they need
    // the shift too.
    for (const Vector3& tip : car.exhaustTips)
        e.exhaustPoints.push_back(tip + shift);
    e.upTexture = design.name + "_livery.png";
    e.handling = &design.handling;

    FileOut::write(dir + design.name + ".material", materials(design));
    // The paint and rim file names must match those written into the script by materials().
    FileOut::write(dir + design.name + "_paint.png", CarTextures::paint(design));
    FileOut::write(dir + design.name + "_rim.png", CarTextures::rim(design));
    FileOut::write(mediaDir + "/ChooseCarState/uptexture/" + e.upTexture, CarTextures::livery(design));
    return e;
}

void buildShared(const std::string& mediaDir)
{
    const std::string dir = mediaDir + "/ChooseCarState/vehicle/";
    FileOut::write(dir + "car_tyre.png", CarTextures::tyre());
    FileOut::write(dir + "car_headlight.png", CarTextures::headlight());
    FileOut::write(dir + "car_taillight.png", CarTextures::taillight());
    FileOut::write(dir + "car_trim.png", CarTextures::trim());
    FileOut::write(dir + "car_glass.png", CarTextures::glass());
    // The index ties each picture to its suffix in kEnvFaces, so environment() must number its
    // faces in that order.
    for (int i = 0; i < 6; ++i)
        FileOut::write(dir + kEnvFaces[i], CarTextures::environment(i));
    FileOut::write(mediaDir + "/ParticleSystem/exhaust_flame.png", CarTextures::flame());
    // The race car's never-drawn chassis entity.
    MeshBuilder cube(false);
    ShapeWriter w(cube);
    w.setMaterial("BaseWhite");
    // Edge length 1 around the origin, so a scale factor applied to it equals the resulting size.
    w.box(Vector3(-0.5f, -0.5f, -0.5f), Vector3(0.5f, 0.5f, 0.5f), UvRect(), 0.0f, true);
    FileOut::write(dir + "cube.mesh", cube.serialise());
}

// Entries appear in the order given, and an empty list yields an empty VehicleConfig. Strings are
// inserted unescaped, so names must not contain quotes, ampersands or angle brackets.
std::string catalogue(const std::vector<CatalogueEntry>& entries)
{
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n";
    out << "<!-- The cars of the garage, generated with their meshes. Wheel values: height of the wheel\n"
        << "     centres, their distance along z (front and rear alike) and across x. -->\n";
    out << "<VehicleConfig>\n";
    for (const CatalogueEntry& e : entries)
    {
        out << "    <Vehicle name=\"" << e.name << "\">\n";
        for (const std::string& p : e.parts)
            out << "        <package value=\"" << p << "\" />\n";
        out << "        <wheelpos height=\"" << num(e.height) << "\" lengthZ=\"" << num(e.lengthZ)
            << "\" lengthF=\"" << num(e.lengthF) << "\" width=\"" << num(e.width) << "\" />\n";
        for (const Vector3& p : e.exhaustPoints)
            out << "        <exhaustpoint x=\"" << num(p.x) << "\" y=\"" << num(p.y) << "\" z=\"" << num(p.z)
                << "\" />\n";
        out << "        <uptexture value=\"" << e.upTexture << "\" />\n";
        const CarHandling& h = *e.handling;
        out << "        <handling displayname=\"" << h.displayName << "\" torque=\"";
        // Values are separated by single spaces with none in front: 1 and 2.5 become "1.0000
        // 2.5000".
        for (size_t i = 0; i < h.torque.size(); ++i)
            out << (i ? " " : "") << num(h.torque[i]);
        out << "\" revlimit=\"" << num(h.revLimit) << "\" grip=\"" << num(h.grip) << "\" mass=\""
            << num(h.mass) << "\" />\n";
        out << "    </Vehicle>\n";
    }
    out << "</VehicleConfig>\n";
    return out.str();
}
} // namespace CarBuilder
