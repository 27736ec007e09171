/*
 * Guards numbers in two ways. read and check refuse a bad value and give the reason in problem,
 * while clamp, parse and parseInt always return a usable number and log what they replaced. Text
 * goes through leadingNumber first, then through the same finite and range tests as binary values.
 */
#include "config/CheckedNumber.h"

#include <OgreLogManager.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace
{
// strtod leaves end at text when it converts nothing. "12abc" gives 12, and "nan" or "inf" count
// as numbers here, so callers must still test for finite values.
bool leadingNumber(const char* text, double& value)
{
    if (!text)
        return false;
    char* end = nullptr;
    value = std::strtod(text, &end);
    return end != text;
}
} // namespace

std::string CheckedNumber::shown(double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}

// On failure value may have changed: an out-of-range number stays in it, text without a number
// leaves 0, and null text leaves it untouched.
bool CheckedNumber::read(const char* text, double low, double high, double& value, std::string& problem)
{
    if (leadingNumber(text, value))
        return check(value, low, high, problem);
    problem = "\"" + std::string(text ? text : "") + "\" is not a number";
    return false;
}

bool CheckedNumber::check(double value, double low, double high, std::string& problem)
{
    // Tested first because NaN fails both comparisons below and would pass as in range.
    if (!std::isfinite(value))
        problem = shown(value) + " is not a finite number";
    else if (value < low || value > high)
        problem = shown(value) + " is outside " + shown(low) + " to " + shown(high);
    else
        return true;
    return false;
}

double CheckedNumber::clamp(double value, const Range& range, const std::string& where)
{
    // Infinity takes the fallback too, not the nearest bound.
    if (!std::isfinite(value))
    {
        log(where + ": " + shown(value) + " is not a finite number; " + shown(range.fallback) + " is used");
        return range.fallback;
    }
    if (value < range.low || value > range.high)
    {
        // With a range of 0.01 to 1, 3 becomes 1 and -2 becomes 0.01.
        const double kept = value < range.low ? range.low : range.high;
        log(where + ": " + shown(value) + " is outside " + shown(range.low) + " to " + shown(range.high) +
            "; " + shown(kept) + " is used");
        return kept;
    }
    return value;
}

double CheckedNumber::parse(const char* text, const Range& range, const std::string& where)
{
    double value = 0.0;
    if (!leadingNumber(text, value))
    {
        log(where + ": \"" + std::string(text ? text : "") + "\" is not a number; " + shown(range.fallback) +
            " is used");
        return range.fallback;
    }
    return clamp(value, range, where);
}

int CheckedNumber::parseInt(const char* text, const Range& range, const std::string& where)
{
    // The range of an integer item lies well inside int, so the clamped value converts exactly.
    return static_cast<int>(std::trunc(parse(text, range, where)));
}

// A row of zero or less means the place is unknown, so the line part is left out.
std::string CheckedNumber::parsePlace(const std::string& fileName, int row, const char* description)
{
    std::string text = description ? description : "cannot be read";
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    return fileName + ": " + (row > 0 ? "line " + std::to_string(row) + ": " : std::string()) + text;
}

void CheckedNumber::log(const std::string& line)
{
    std::fprintf(stderr, "%s\n", line.c_str());
    // The pointer is null until Ogre's log manager exists; standard error has the line either way.
    if (Ogre::LogManager* manager = Ogre::LogManager::getSingletonPtr())
        manager->logWarning(line);
}
