/*
 * Supplies the fixed list of cars that the mesh, picture and catalogue builders work from.
 * makeCars fills one working design per car, starting from a blank value, setting what the car
 * needs and copying it to the end of the list, so the order of the blocks is the order of the
 * catalogue. carDesigns runs this on its first call only and hands out the same list from then on.
 * Callers read the designs through a const reference and do not own them.
 */
#include "car/CarDesign.h"

namespace
{
// Nothing here checks the numbers, so an edit has to keep the relations that the eight cars share:
// the top line starts at z = -length / 2 and ends at +length / 2, and screenBase > roofFront >
// roofRear > rearBase.
std::vector<CarDesign> makeCars()
{
    using V = Ogre::Vector2;
    std::vector<CarDesign> c;
    // Its plain fields hold no value yet; the CarDesign{} assigned before each car zeroes the
    // numbers, clears the switches and puts wheelRadius back to 0.34. Without that reset a car
    // would inherit the previous one's wing, scoop or open top, because a block sets only the
    // features its car has.
    CarDesign              d;

    // A short, tall hatchback: stubby bonnet, upright tailgate.
    d = CarDesign{};
    // Also the prefix of the car's material names, such as "UPG01000/Tyre" for its wheels, so it
    // must differ from car to car.
    d.name = "UPG01000";
    d.model = "hatchback";
    d.length = 3.9f;
    d.halfWidth = 0.86f;
    d.bottom = 0.13f;
    d.frontLow = 0.3f;
    d.rearLow = 0.34f;
    // Points run from tail to nose with z rising; the end points at +/-1.95 are half of the 3.9
    // length and have to move with it.
    d.topLine = {V(-1.95f, 0.98f), V(-1.6f, 1.0f), V(0.55f, 0.92f),
                 V(1.3f, 0.84f),   V(1.8f, 0.76f), V(1.95f, 0.7f)};
    d.screenBase = 0.7f;
    d.roofFront = -0.05f;
    d.roofRear = -1.55f;
    d.rearBase = -1.8f;
    d.roofHeight = 1.45f;
    d.cabinBase = 0.8f;
    d.cabinTop = 0.68f;
    d.halfWheelbase = 1.22f;
    // The outer tyre face lies at 0.74 + 0.22 / 2 = 0.85, one centimetre inside the body's half
    // width of 0.86.
    d.halfTrack = 0.74f;
    d.tyreWidth = 0.22f;
    d.spokes = 4;
    d.rimColour = Colour(0.78f, 0.8f, 0.82f);
    d.exhausts = 1;
    d.paint = Colour::hex(0xF2C418);
    d.second = Colour::hex(0x1A1A1A);
    d.livery = CarDesign::Livery::Stripes;
    // Painted on the doors and bonnet, and it also varies the grain of the paint, so two cars with
    // one number would share a grain pattern.
    d.number = 1;
    d.wheelRadius = 0.32f;
    // Filled by position: name, torque curve, rev limit, grip, mass. Grip and mass are both
    // floats, so swapping them would still compile. Top speed follows from the radius above: 90 x
    // 0.32 = 28.8 metres per second.
    d.handling = {"Hatchback", {1.3f, 3.2f, 3.7f}, 90.0f, 2.45f, 4.2f};
    c.push_back(d);

    // A low open two-seater with a long bonnet.
    d = CarDesign{};
    d.name = "UPG02000";
    d.model = "roadster";
    d.length = 4.0f;
    d.halfWidth = 0.88f;
    d.bottom = 0.12f;
    d.frontLow = 0.26f;
    d.rearLow = 0.3f;
    d.topLine = {V(-2.0f, 0.82f), V(-1.4f, 0.86f), V(-0.5f, 0.84f),
                 V(0.2f, 0.86f),  V(1.4f, 0.82f),  V(2.0f, 0.64f)};
    d.screenBase = 0.25f;
    d.roofFront = -0.15f;
    d.roofRear = -0.5f;
    d.rearBase = -0.9f;
    d.roofHeight = 1.12f;
    d.cabinBase = 0.78f;
    d.cabinTop = 0.7f;
    // The roof values above are still set: roofFront and roofHeight give the top of the
    // windscreen, which an open car keeps.
    d.openTop = true;
    d.halfWheelbase = 1.22f;
    d.halfTrack = 0.76f;
    d.tyreWidth = 0.22f;
    d.spokes = 10;
    d.rimColour = Colour(0.85f, 0.85f, 0.88f);
    d.exhausts = 2;
    d.paint = Colour::hex(0x175A36);
    d.second = Colour::hex(0xEDE7D6);
    d.livery = CarDesign::Livery::Stripes;
    d.number = 2;
    d.wheelRadius = 0.33f;
    d.handling = {"Roadster", {1.4f, 3.3f, 3.8f}, 90.0f, 2.4f, 4.4f};
    c.push_back(d);

    // A long-bonneted fastback with a scoop and four pipes.
    d = CarDesign{};
    d.name = "UPG03000";
    d.model = "muscle car";
    d.length = 4.7f;
    d.halfWidth = 0.95f;
    d.bottom = 0.13f;
    d.frontLow = 0.3f;
    d.rearLow = 0.34f;
    d.topLine = {V(-2.35f, 0.9f), V(-1.9f, 0.94f), V(-0.9f, 0.92f),
                 V(0.45f, 0.9f),  V(1.9f, 0.84f),  V(2.35f, 0.78f)};
    d.screenBase = 0.4f;
    d.roofFront = -0.3f;
    d.roofRear = -0.9f;
    // Far behind roofRear, so the rear window slopes over 1.05 m of length; the hatchback's takes
    // only 0.25 m.
    d.rearBase = -1.95f;
    d.roofHeight = 1.34f;
    d.cabinBase = 0.86f;
    d.cabinTop = 0.72f;
    d.halfWheelbase = 1.42f;
    d.halfTrack = 0.82f;
    d.tyreWidth = 0.28f;
    d.spokes = 5;
    d.rimColour = Colour(0.2f, 0.2f, 0.22f);
    d.scoop = true;
    d.exhausts = 4;
    d.paint = Colour::hex(0xE8661C);
    d.second = Colour::hex(0x141414);
    d.livery = CarDesign::Livery::Stripes;
    d.number = 3;
    d.wheelRadius = 0.36f;
    // 94 x 0.36 gives 33.8 metres per second, the highest top speed of the eight, set against the
    // lowest grip, 1.95.
    d.handling = {"Muscle Car", {2.0f, 4.2f, 5.0f}, 94.0f, 1.95f, 6.0f};
    c.push_back(d);

    // A hatchback on stage duty: light bar, wing, big number.
    d = CarDesign{};
    d.name = "UPG04000";
    d.model = "rally car";
    d.length = 4.1f;
    d.halfWidth = 0.9f;
    d.bottom = 0.17f;
    d.frontLow = 0.34f;
    d.rearLow = 0.38f;
    d.topLine = {V(-2.05f, 1.0f), V(-1.7f, 1.02f), V(0.5f, 0.94f),
                 V(1.4f, 0.86f),  V(1.9f, 0.78f),  V(2.05f, 0.72f)};
    d.screenBase = 0.65f;
    d.roofFront = -0.1f;
    d.roofRear = -1.55f;
    d.rearBase = -1.85f;
    d.roofHeight = 1.48f;
    d.cabinBase = 0.82f;
    d.cabinTop = 0.7f;
    d.halfWheelbase = 1.28f;
    d.halfTrack = 0.78f;
    d.tyreWidth = 0.24f;
    d.spokes = 6;
    d.rimColour = Colour(0.95f, 0.95f, 0.95f);
    d.wingHeight = 0.16f;
    d.roofLights = true;
    d.exhausts = 1;
    d.paint = Colour::hex(0xF4F4F2);
    d.second = Colour::hex(0x1E4FB8);
    // Besides the sweeps, this scheme enlarges the door number. The near-white main colour is the
    // ground, and the second colour paints the outer two sweeps of each group of three.
    d.livery = CarDesign::Livery::Rally;
    d.number = 4;
    d.wheelRadius = 0.34f;
    d.handling = {"Rally Car", {1.6f, 3.85f, 4.45f}, 87.0f, 2.5f, 4.9f};
    c.push_back(d);

    // A tall single-cab pickup with an open bed.
    d = CarDesign{};
    d.name = "UPG05000";
    d.model = "pickup";
    d.length = 4.9f;
    d.halfWidth = 0.95f;
    d.bottom = 0.18f;
    d.frontLow = 0.38f;
    d.rearLow = 0.4f;
    d.topLine = {V(-2.45f, 1.08f), V(-0.5f, 1.08f), V(0.6f, 1.1f), V(1.9f, 1.02f), V(2.45f, 0.95f)};
    d.screenBase = 0.6f;
    d.roofFront = 0.05f;
    d.roofRear = -0.5f;
    d.rearBase = -0.6f;
    d.roofHeight = 1.72f;
    d.cabinBase = 0.88f;
    d.cabinTop = 0.8f;
    d.halfWheelbase = 1.5f;
    d.halfTrack = 0.82f;
    d.tyreWidth = 0.28f;
    d.spokes = 6;
    d.rimColour = Colour(0.55f, 0.56f, 0.58f);
    // Just behind the cab, whose rear window ends at z = -0.6. Zero means no bed, so a bed cannot
    // begin exactly at the middle of the car.
    d.bedFront = -0.65f;
    d.exhausts = 1;
    d.paint = Colour::hex(0xB3201C);
    d.second = Colour::hex(0xDADADA);
    d.livery = CarDesign::Livery::Split;
    d.number = 5;
    d.wheelRadius = 0.37f;
    d.handling = {"Pickup", {2.2f, 5.0f, 5.8f}, 88.0f, 2.15f, 6.8f};
    c.push_back(d);

    // The sleek coupe everybody starts in.
    d = CarDesign{};
    d.name = "UPG06000";
    d.model = "coupe";
    d.length = 4.4f;
    d.halfWidth = 0.9f;
    d.bottom = 0.13f;
    d.frontLow = 0.28f;
    d.rearLow = 0.32f;
    d.topLine = {V(-2.2f, 0.92f), V(-1.75f, 0.95f), V(-0.6f, 0.93f),
                 V(0.5f, 0.88f),  V(1.6f, 0.8f),    V(2.2f, 0.66f)};
    d.screenBase = 0.55f;
    d.roofFront = -0.25f;
    d.roofRear = -0.95f;
    d.rearBase = -1.7f;
    d.roofHeight = 1.3f;
    d.cabinBase = 0.82f;
    d.cabinTop = 0.68f;
    d.halfWheelbase = 1.32f;
    d.halfTrack = 0.78f;
    d.tyreWidth = 0.25f;
    d.spokes = 5;
    d.rimColour = Colour(0.82f, 0.84f, 0.86f);
    d.wingHeight = 0.06f;
    d.exhausts = 2;
    d.paint = Colour::hex(0x1F5FD0);
    d.second = Colour::hex(0xF2F2F2);
    d.livery = CarDesign::Livery::Band;
    d.number = 6;
    d.wheelRadius = 0.34f;
    // The only torque curve with two points: it climbs from 1.55 to 4.25 with no middle value, so
    // code reading the curve must not count on three.
    d.handling = {"Coupe", {1.55f, 4.25f}, 90.0f, 2.35f, 5.0f};
    c.push_back(d);

    // A low endurance prototype: glass canopy, fin and a tall wing.
    d = CarDesign{};
    d.name = "UPG07000";
    d.model = "prototype";
    d.length = 4.6f;
    d.halfWidth = 0.98f;
    d.bottom = 0.1f;
    d.frontLow = 0.2f;
    d.rearLow = 0.28f;
    // The line swells over the wheels: its peaks of 0.9 and 0.86 sit at z = -1.4 and 1.4, right
    // above the axles set by halfWheelbase. Moving the axles means moving these points too.
    d.topLine = {V(-2.3f, 0.8f), V(-1.9f, 0.86f), V(-1.4f, 0.9f), V(-0.9f, 0.82f), V(0.3f, 0.74f),
                 V(0.9f, 0.82f), V(1.4f, 0.86f),  V(1.9f, 0.7f),  V(2.3f, 0.42f)};
    d.screenBase = 0.6f;
    d.roofFront = 0.05f;
    d.roofRear = -0.5f;
    d.rearBase = -1.1f;
    d.roofHeight = 1.08f;
    d.cabinBase = 0.55f;
    d.cabinTop = 0.42f;
    d.glassRoof = true;
    d.halfWheelbase = 1.4f;
    d.halfTrack = 0.84f;
    d.tyreWidth = 0.3f;
    d.spokes = 10;
    d.rimColour = Colour(0.15f, 0.15f, 0.16f);
    // The deck behind the canopy is 0.8 to 0.9 high, so the wing stands at 1.22 or more, above the
    // 1.08 roof.
    d.wingHeight = 0.42f;
    d.fin = true;
    d.exhausts = 2;
    d.paint = Colour::hex(0x161719);
    d.second = Colour::hex(0x9BE21A);
    d.livery = CarDesign::Livery::Band;
    d.number = 7;
    d.wheelRadius = 0.35f;
    d.handling = {"Prototype", {1.5f, 3.8f, 4.4f}, 92.0f, 2.2f, 5.1f};
    c.push_back(d);

    // A wedge-shaped mid-engined supercar.
    d = CarDesign{};
    d.name = "UPG08000";
    d.model = "supercar";
    d.length = 4.5f;
    d.halfWidth = 0.96f;
    d.bottom = 0.11f;
    d.frontLow = 0.24f;
    d.rearLow = 0.3f;
    // Flat at 0.8 from z = 1.0 to 1.5 to clear the front wheel, whose centre is at 1.36 and whose
    // top is at 2 x 0.35 = 0.7; only then does the wedge fall to the nose.
    d.topLine = {V(-2.25f, 0.9f), V(-1.8f, 0.94f), V(-0.9f, 0.92f), V(0.4f, 0.78f),
                 V(1.0f, 0.8f),   V(1.5f, 0.8f),   V(1.9f, 0.66f),  V(2.25f, 0.5f)};
    d.screenBase = 0.45f;
    d.roofFront = -0.35f;
    d.roofRear = -0.85f;
    d.rearBase = -1.65f;
    d.roofHeight = 1.16f;
    d.cabinBase = 0.8f;
    d.cabinTop = 0.62f;
    d.halfWheelbase = 1.36f;
    d.halfTrack = 0.82f;
    d.tyreWidth = 0.29f;
    d.spokes = 5;
    d.rimColour = Colour(0.75f, 0.62f, 0.25f);
    d.wingHeight = 0.24f;
    d.exhausts = 4;
    d.paint = Colour::hex(0xC8101E);
    d.second = Colour::hex(0xF5F5F5);
    d.livery = CarDesign::Livery::Plain;
    d.number = 8;
    d.wheelRadius = 0.35f;
    d.handling = {"Supercar", {1.7f, 4.0f, 4.6f}, 96.0f, 2.0f, 5.6f};
    c.push_back(d);
    return c;
}
} // namespace

const std::vector<CarDesign>& carDesigns()
{
    // Built once, even if several threads make the first call together. The list is never changed
    // afterwards, so a pointer to a design or its handling stays valid until the program shuts
    // down.
    static const std::vector<CarDesign> designs = makeCars();
    return designs;
}
