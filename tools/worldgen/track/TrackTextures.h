#pragma once

#include "track/TrackDesign.h"
#include "track/TrackLook.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Paints every texture a track's materials use, named key + "_" + part + ".png".
class TrackTextures
{
public:
    TrackTextures(const TrackDesign& design, const TrackLook& look);

    // File name -> PNG bytes.
    const std::map<std::string, std::vector<uint8_t>>& files() const { return mFiles; }
    // Average colour of a part's picture (the previews draw with it).
    Colour average(const std::string& part) const;
    // File name of a part ("road", "kerb", ...).
    std::string name(const std::string& part) const { return mKey + "_" + part + ".png"; }

private:
    void road();
    void kerb();
    void edge();
    void verge();
    void ground();
    void barrier();
    void startLine();
    void banner();
    void metal();
    void glow();
    void bark();
    void leaves();
    void rock();
    void cactus();
    void buildings();
    void stand();
    void sea();
    void concrete();
    void adverts();
    void gridBox();
    void bale();
    void store(const std::string& part, const class Canvas& canvas, bool alpha = false);

    const TrackDesign&                          mDesign;   // the track
    const TrackLook&                            mLook;     // its setting's dress
    std::string                                 mKey;      // track key, prefix of every name
    std::map<std::string, std::vector<uint8_t>> mFiles;    // painted pictures
    std::map<std::string, Colour>               mAverages; // part -> mean colour
};
