/*
 * Paints the garage room and writes it to disk: pictures for floor, ceiling and four walls, the
 * material script that shows them, and six small cube-map faces for reflections in the cars. build
 * is the only entry point; it draws each picture through a helper and saves it under the name that
 * the script uses. The cube faces are separate, simpler drawings, so a change to the room's look
 * has to be made in both places.
 */
#include "car/GarageBuilder.h"

#include "kit/BlockFont.h"
#include "kit/Canvas.h"
#include "kit/FileOut.h"
#include "kit/Noise.h"
#include "kit/Rng.h"

#include <cmath>

namespace GarageBuilder
{
namespace
{
// Shared by the floor ring, the wall band and the cube faces, which keeps the reflections in step
// with the room.
const Colour kAccent = Colour::hex(0xF2B01E);

Canvas floorPicture()
{
    // Polished dark concrete in big tiles, a turntable ring in the middle.
    Canvas c(512, 512, Colour(0.3f, 0.31f, 0.33f));
    Noise  n(9001, 8), fine(9002, 64);
    c.grain(n, 0.18f, 4);
    c.grain(fine, 0.08f, 2);
    // Runs up to and including 512, so half a joint lies on each border and neighbouring tiles
    // look alike at the edges.
    for (int k = 0; k <= 512; k += 32)
    {
        c.fillRect(k - 0.7f, 0, k + 0.7f, 512, Colour(0.18f, 0.18f, 0.19f, 0.8f));
        c.fillRect(0, k - 0.7f, 512, k + 0.7f, Colour(0.18f, 0.18f, 0.19f, 0.8f));
    }
    c.fillCircle(256, 256, 44, Colour(0.22f, 0.22f, 0.24f));
    c.fillRing(256, 256, 41, 45, kAccent);
    c.fillRing(256, 256, 20, 21.5f, Colour(0.5f, 0.5f, 0.52f));
    return c;
}

Canvas wallPicture(int wall)
{
    // Panelled walls: a dark skirting, light panels, a yellow band and the game's name.
    Canvas c(512, 512, Colour(0.62f, 0.64f, 0.68f));
    Noise  n(9100 + wall, 8);
    c.grain(n, 0.1f, 4);
    for (int x = 0; x <= 512; x += 64)
        c.fillRect(x - 1.5f, 0, x + 1.5f, 512, Colour(0.42f, 0.44f, 0.48f));
    c.fillRect(0, 420, 512, 512, Colour(0.2f, 0.21f, 0.23f));
    c.fillRect(0, 404, 512, 420, kAccent);
    c.fillRect(0, 0, 512, 40, Colour(0.25f, 0.26f, 0.28f));
    // Even walls carry the name, odd ones the door. With the materials in build, that puts the
    // name on LF and FR and the door on RT and BK.
    if (wall % 2 == 0)
    {
        const std::string name = "ZENTRAVOXEL";
        const float       cell = 6.0f;
        BlockFont::draw(c, name, 256 - BlockFont::width(name, cell) / 2, 300, cell,
                        Colour(0.16f, 0.17f, 0.2f));
    }
    else
    {
        // A roller door.
        c.fillRect(120, 150, 392, 404, Colour(0.5f, 0.52f, 0.55f));
        // The last slat line starts at 400 and ends at 402, just inside the door's lower edge at
        // 404.
        for (int y = 150; y < 404; y += 10)
            c.fillRect(120, static_cast<float>(y), 392, y + 2.0f, Colour(0.38f, 0.4f, 0.43f));
    }
    return c;
}

Canvas ceilingPicture()
{
    Canvas c(512, 512, Colour(0.2f, 0.21f, 0.23f));
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
        {
            // Centres fall at 64, 192, 320 and 448, so the sixteen lamps keep equal gaps and half
            // a gap to the walls.
            const float x = 64.0f + i * 128, y = 64.0f + j * 128;
            c.fillRect(x - 40, y - 14, x + 40, y + 14, Colour(0.97f, 0.97f, 0.92f));
        }
    return c;
}

std::string material(const std::string& name, const std::string& file)
{
    // Lighting is off because the pictures already hold their light, and culling is off so that a
    // face shows from both sides. Clamping stops the filter from blending in the opposite edge at
    // the room's corners.
    return "material " + name + "\n{\n    technique\n    {\n        pass\n        {\n" +
           "            lighting off\n            cull_hardware none\n            texture_unit\n            "
           "{\n" +
           "                texture " + file + "\n                filtering trilinear\n" +
           "                tex_address_mode clamp\n            }\n        }\n    }\n}\n\n";
}

// One face of the room as the car sees it: walls with the light band, bright ceiling,
// dark floor. 128 x 128 RGB, the size and format of the race's cube map.
Canvas cubeFace(const std::string& face)
{
    Canvas c(128, 128);
    // Any name other than UP or DN gets the wall view, so a misspelt face would give a wall rather
    // than an error.
    if (face == "UP")
    {
        c.fill(Colour(0.22f, 0.23f, 0.25f));
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j)
                c.fillRect(24.0f + i * 56, 34.0f + j * 48, 48.0f + i * 56 + 8, 46.0f + j * 48,
                           Colour(1, 1, 0.95f));
    }
    else if (face == "DN")
    {
        c.fill(Colour(0.28f, 0.29f, 0.31f));
        c.fillRing(64, 64, 40, 44, kAccent);
    }
    else
    {
        c.verticalGradient(Colour(0.3f, 0.31f, 0.34f), Colour(0.55f, 0.57f, 0.6f));
        // The bands go over the gradient, so they must be drawn after it; the light strip at the
        // top is what shows up in the car's paint.
        c.fillRect(0, 92, 128, 98, kAccent);
        c.fillRect(0, 100, 128, 128, Colour(0.2f, 0.21f, 0.23f));
        c.fillRect(0, 10, 128, 16, Colour(0.95f, 0.95f, 0.9f));
    }
    return c;
}
} // namespace

void build(const std::string& mediaDir)
{
    const std::string dir = mediaDir + "/ChooseCarState/hm/";
    FileOut::write(dir + "garage_floor.png", floorPicture().png(false));
    FileOut::write(dir + "garage_ceiling.png", ceilingPicture().png(false));
    for (int w = 0; w < 4; ++w)
    {
        // The room's walls show their pictures mirrored from inside, so they are painted
        // mirrored.
        Canvas wall = wallPicture(w);
        // Without the flip the name would read backwards from inside the room.
        wall.flipHorizontal();
        FileOut::write(dir + "garage_wall" + std::to_string(w) + ".png", wall.png(false));
    }
    std::string script = "// The garage room: walls, floor and ceiling carry their own light.\n\n";
    // These file names must match the ones written above; the wall numbers follow the loop's w.
    script += material("Garage_DN", "garage_floor.png");
    script += material("Garage_UP", "garage_ceiling.png");
    script += material("Garage_LF", "garage_wall0.png");
    script += material("Garage_RT", "garage_wall1.png");
    script += material("Garage_FR", "garage_wall2.png");
    script += material("Garage_BK", "garage_wall3.png");
    FileOut::write(dir + "Garage.material", script);
    for (const char* face : {"RT", "LF", "UP", "DN", "BK", "FR"})
        FileOut::write(dir + "cubic_env0_" + face + ".png", cubeFace(face).png(false));
}
} // namespace GarageBuilder
