// Generates the eight cars, the vehicle catalogue and the garage.
// Usage: zv_cargen <Media dir>
#include "car/CarBuilder.h"
#include "car/CarDesign.h"
#include "car/GarageBuilder.h"
#include "kit/FileOut.h"
#include "kit/OgreHeadless.h"

#include "artkit/GeneratorMain.h"

#include <cstdio>

int main(int argc, char** argv)
{
    return GeneratorMain::run(argc, argv, "zv_cargen", "cars generated",
                              [](const std::string& media)
                              {
                                  // Declared first and so destroyed last: it outlives the entries
                                  // and every builder call in this callback.
                                  OgreHeadless ogre;
                                  CarBuilder::buildShared(media);
                                  std::vector<CatalogueEntry> entries;
                                  for (const CarDesign& d : carDesigns())
                                  {
                                      // The entries keep the order of carDesigns(). Growing the
                                      // vector may move earlier entries, so the reference below is
                                      // taken afresh on each pass.
                                      entries.push_back(CarBuilder::build(d, media));
                                      const CatalogueEntry& e = entries.back();
                                      std::printf("%s %-10s %5zu triangles, wheel height %.4f\n",
                                                  e.name.c_str(), d.model.c_str(), e.triangles, e.height);
                                  }
                                  // This has to wait for the loop, since the catalogue is made
                                  // from all the entries together. A build that throws leaves the
                                  // callback before this write.
                                  FileOut::write(media + "/ChooseCarState/vehicleconfig.cfg",
                                                 CarBuilder::catalogue(entries));
                                  GarageBuilder::build(media);
                              });
}
