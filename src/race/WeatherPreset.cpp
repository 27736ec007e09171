#include "race/WeatherPreset.h"

const std::vector<WeatherPreset>& WeatherPreset::all()
{
    using C = Ogre::ColourValue;
    static const std::vector<WeatherPreset> kPresets = {
        // The day the tracks were lit for.
        {"Sunny", C(1, 1, 1), Ogre::FOG_EXP, C(0.57f, 0.609f, 0.641f), 0.0005f, C(0.5f, 0.5f, 0.5f),
         C(0.35f, 0.35f, 0.38f), C(0.9f, 0.9f, 1.0f), C(1, 1, 1), C(1, 1, 1), 1.0f, 0, false, false, false},
        // Low cloud, a wet road that grips less, rain falling round the camera.
        {"Rainy", C(0.5f, 0.53f, 0.58f), Ogre::FOG_EXP, C(0.38f, 0.41f, 0.45f), 0.0035f,
         C(0.36f, 0.37f, 0.4f), C(0.2f, 0.2f, 0.23f), C(1.0f, 1.0f, 1.05f), C(0.7f, 0.72f, 0.78f),
         C(0.72f, 0.74f, 0.8f), 0.8f, 400, false, false, false},
        // A grey sky and fog that swallows the track a hundred metres on.
        {"Foggy", C(0.78f, 0.79f, 0.8f), Ogre::FOG_EXP, C(0.7f, 0.71f, 0.72f), 0.022f, C(0.5f, 0.5f, 0.5f),
         C(0.22f, 0.22f, 0.22f), C(0.4f, 0.4f, 0.4f), C(0.9f, 0.9f, 0.9f), C(1, 1, 1), 0.95f, 0, false, false,
         false},
        // A dark sky, headlights on, the street lamps lit and blooming.
        {"Night", C(0.1f, 0.11f, 0.17f), Ogre::FOG_EXP, C(0.03f, 0.035f, 0.06f), 0.002f,
         C(0.2f, 0.21f, 0.26f), C(0.1f, 0.11f, 0.16f), C(0.5f, 0.5f, 0.6f), C(0.3f, 0.32f, 0.42f), C(1, 1, 1),
         1.0f, 0, true, true, true},
    };
    return kPresets;
}

const WeatherPreset& WeatherPreset::forName(const std::string& name)
{
    for (const WeatherPreset& preset : all())
        if (preset.name == name)
            return preset;
    return all().front();
}
