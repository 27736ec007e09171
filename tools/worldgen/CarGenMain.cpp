// Generates the eight cars, the vehicle catalogue and the garage.
// Usage: zv_cargen <Media dir>
#include "car/CarBuilder.h"
#include "car/CarDesign.h"
#include "car/GarageBuilder.h"
#include "kit/FileOut.h"
#include "kit/OgreHeadless.h"

#include <OgreException.h>

#include <chrono>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: %s <Media dir>\n", argv[0]);
        return 2;
    }
    const std::string media = argv[1];
    try
    {
        const auto   t0 = std::chrono::steady_clock::now();
        OgreHeadless ogre;
        CarBuilder::buildShared(media);
        std::vector<CatalogueEntry> entries;
        for (const CarDesign& d : carDesigns())
        {
            entries.push_back(CarBuilder::build(d, media));
            const CatalogueEntry& e = entries.back();
            std::printf("%s %-10s %5zu triangles, wheel height %.4f\n", e.name.c_str(), d.model.c_str(),
                        e.triangles, e.height);
        }
        FileOut::write(media + "/ChooseCarState/vehicleconfig.cfg", CarBuilder::catalogue(entries));
        GarageBuilder::build(media);
        const double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        std::printf("cars generated in %.2f s\n", total);
    }
    catch (const Ogre::Exception& e)
    {
        std::fprintf(stderr, "zv_cargen: %s\n", e.getFullDescription().c_str());
        return 1;
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "zv_cargen: %s\n", e.what());
        return 1;
    }
    return 0;
}
