/*
 * Turns measured car figures into handling XML and back, and scales them into bar lengths. write()
 * produces the text and leaves saving it to the caller; the constructor loads such a file into
 * mCars. bars() looks a car up with find(), then ranks each of its figures against every car in
 * mCars, so adding or dropping one car can shift the bars of the others.
 */
#include "driving/HandlingFigures.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <sstream>

const char* const HandlingFigures::kFileName = "ChooseCarState/handling.cfg";

namespace
{
const float kLeastBar = 0.2f; // the field's least still shows as a stub

float number(const TiXmlElement* element, const char* name)
{
    double      value = 0;
    const char* text = element->Attribute(name);
    // A missing or non-numeric attribute becomes 0, which still counts as a real figure when the
    // field's range is taken.
    return text && std::sscanf(text, "%lf", &value) == 1 ? float(value) : 0.0f;
}
} // namespace

HandlingFigures::HandlingFigures(const std::string& path)
{
    TiXmlDocument document;
    if (!document.LoadFile(path.c_str()) || !document.RootElement())
        return;
    // A Car element without a name is skipped, since find() could never be asked for it.
    for (const TiXmlElement* car = document.RootElement()->FirstChildElement("Car"); car;
         car = car->NextSiblingElement("Car"))
        if (const char* name = car->Attribute("name"))
            mCars.push_back({name, number(car, "topspeed"), number(car, "zeroto100"), number(car, "grip"),
                             number(car, "mass")});
}

// The attribute names must match those the constructor reads. Figures are rounded here: a sprint
// of 5.238 is read back as 5.24.
std::string HandlingFigures::write(const std::vector<Car>& cars)
{
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
        << "<!-- Measured by zv_handlingbench on flat ground with the raw keys: top speed and 0-100 as\n"
        << "     the HUD reads them, grip as the largest sideways pull on a skidpad, mass of the\n"
        << "     chassis and wheels. The garage's bars are made from these. -->\n"
        << "<Handling>\n";
    char line[256];
    for (const Car& c : cars)
    {
        std::snprintf(
            line, sizeof line,
            "    <Car name=\"%s\" topspeed=\"%.1f\" zeroto100=\"%.2f\" grip=\"%.2f\" mass=\"%.2f\" />\n",
            c.name.c_str(), double(c.topSpeed), double(c.zeroTo100), double(c.grip), double(c.mass));
        out << line;
    }
    out << "</Handling>\n";
    return out.str();
}

// The pointer leads into mCars, so it must not outlive this object. With duplicate names the first
// in file order wins.
const HandlingFigures::Car* HandlingFigures::find(const std::string& name) const
{
    for (const Car& c : mCars)
        if (c.name == name)
            return &c;
    return nullptr;
}

HandlingFigures::Bars HandlingFigures::bars(const std::string& name) const
{
    Bars       bars;
    const Car* car = find(name);
    if (!car)
        return bars;
    // Where the car stands between the field's least and most of a figure.
    auto place = [this](float value, const std::function<float(const Car&)>& figure)
    {
        float least = value, most = value;
        for (const Car& c : mCars)
        {
            least = std::min(least, figure(c));
            most = std::max(most, figure(c));
        }
        // Sprints of 4, 5 and 9 s arrive negated: the 5 s car gets 0.2 + 0.8 * (-5 + 9) / 5 =
        // 0.84. If all are equal, the full bar avoids dividing by zero.
        return most > least ? kLeastBar + (1 - kLeastBar) * (value - least) / (most - least) : 1.0f;
    };
    bars.speed = place(car->topSpeed, [](const Car& c) { return c.topSpeed; });
    // The quicker the sprint, the longer the bar.
    bars.acceleration = place(-car->zeroTo100, [](const Car& c) { return -c.zeroTo100; });
    bars.grip = place(car->grip, [](const Car& c) { return c.grip; });
    bars.weight = place(car->mass, [](const Car& c) { return c.mass; });
    return bars;
}
