// Measures every car of the catalogue and writes the figures the garage shows.
// Usage: zv_handlingbench <Media dir>   (run from the game directory)
#include "HandlingBench.h"

#include "artkit/GeneratorMain.h"

#include "driving/HandlingFigures.h"
#include "driving/VehicleCatalogue.h"

#include <OgreDefaultHardwareBufferManager.h>
#include <OgreLogManager.h>
#include <OgreMaterialManager.h>
#include <OgreResourceGroupManager.h>
#include <OgreRoot.h>
#include <OgreTextureManager.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace
{
void loadCars(const std::string& media)
{
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    for (const char* folder : {"/ChooseCarState", "/ChooseCarState/vehicle", "/ChooseCarState/uptexture"})
        groups.addResourceLocation(media + folder, "FileSystem", "Bench");
    groups.initialiseResourceGroup("Bench");
}

// The measuring, given the Media folder.
void measureCars(const std::string& media)
{
    auto* logs = new Ogre::LogManager();
    logs->createLog("", true, false, true);
    Ogre::Root                         root("", "", "");
    Ogre::DefaultHardwareBufferManager buffers;
    Ogre::DefaultTextureManager        textures;
    Ogre::MaterialManager::getSingleton().initialise();
    root.createSceneManager("DefaultSceneManager", "MySceneManager");
    loadCars(media);

    const VehicleCatalogue&           catalogue = VehicleCatalogue::instance();
    std::vector<HandlingFigures::Car> cars;
    {
        HandlingBench bench;
        for (const std::string& name : catalogue.vehicleNames)
        {
            if (name.empty())
                continue;
            const HandlingBench::Figures f = bench.measure(name);
            cars.push_back({name, f.topSpeed, f.zeroTo100, f.grip, f.mass});
            std::printf("%s top %6.1f (HUD), 0-100 %5.2f s, grip %5.2f m/s^2, mass %5.2f\n", name.c_str(),
                        f.topSpeed, f.zeroTo100, f.grip, f.mass);
        }
    }
    std::ofstream(media + "/" + HandlingFigures::kFileName) << HandlingFigures::write(cars);
    // OGRE's teardown without a render system does not come out clean: leave at once.
    std::fflush(stdout);
    std::_Exit(0);
}
} // namespace

int main(int argc, char** argv)
{
    return GeneratorMain::run(argc, argv, "zv_handlingbench", "cars measured", measureCars);
}
