#pragma once

#include <string>

// Every number the game reads from one of its files (settings, profile, road points, track
// scenes, the car catalogue) passes through here before it is used: it must be a finite number
// inside the range documented for its item. Readers that can go on clamp (with a log line);
// readers whose value has no sound stand-in refuse the file with the reason.
class CheckedNumber
{
public:
    // The documented range of one item and the value used when the file holds no number for it.
    struct Range
    {
        double low;
        double high;
        double fallback;
    };

    // The leading number of `text` (as strtod reads it; text after it is ignored). False, with
    // the reason in `problem`, when there is none, it is not finite or lies outside [low, high].
    static bool read(const char* text, double low, double high, double& value, std::string& problem);
    // The same test for a number read in binary: finite and inside [low, high].
    static bool check(double value, double low, double high, std::string& problem);
    // A finite value inside the range is kept; one outside is clamped, a non-finite one gives the
    // fallback; either change is logged with `where` (file and item) so the file can be mended.
    static double clamp(double value, const Range& range, const std::string& where);
    // `text` read and then clamped; a text without a number gives the fallback (logged too).
    static double parse(const char* text, const Range& range, const std::string& where);
    static int    parseInt(const char* text, const Range& range, const std::string& where);

    // Writes one line to the engine's log (when it runs) and to standard error.
    static void log(const std::string& line);

    // "1e+39" for the messages: the value as it stood.
    static std::string shown(double value);
    // "file: line 3: Error reading end tag" for a TinyXml document that did not load.
    static std::string parsePlace(const std::string& fileName, int row, const char* description);
};
