/*
 * Turns track summaries into the profile's XML and splices that text over the old track elements.
 * elements() builds the text and rewrite() cuts the file around it, working on plain text rather
 * than through an XML parser, so whatever lies outside the cut keeps its layout.
 */
#include "track/ProfileTracks.h"

#include "kit/FileOut.h"

#include <cstdio>
#include <sstream>

namespace ProfileTracks
{
namespace
{
// Six decimals, never an exponent. The largest negative float takes 47 characters, so with the
// terminator it just fills the 48 bytes.
std::string f(float v)
{
    char buf[48];
    std::snprintf(buf, sizeof buf, "%f", v);
    return buf;
}
} // namespace

std::string elements(const std::vector<TrackSummary>& tracks)
{
    std::ostringstream out;
    for (const TrackSummary& t : tracks)
    {
        out << "    <Track Key=\"" << t.key << "\">\n";
        out << "        <Title>" << t.title << "</Title>\n";
        out << "        <TargetLapTime>" << f(t.targetLapTime) << "</TargetLapTime>\n";
        // The first win of n laps beats n times the target, so it also sets the record.
        for (int laps = 1; laps <= 7; ++laps)
            out << "        <LapRecord" << laps << ">" << f(laps * t.targetLapTime) << "</LapRecord" << laps
                << ">\n";
        for (int k = 0; k < 4; ++k)
        {
            const Ogre::Vector3&    p = t.slotPositions[k];
            const Ogre::Quaternion& q = t.slotOrientations[k];
            out << "        <StartSlot" << k << "><Position x=\"" << f(p.x) << "\" y=\"" << f(p.y)
                << "\" z=\"" << f(p.z) << "\" /><Orientation x=\"" << f(q.x) << "\" y=\"" << f(q.y)
                << "\" z=\"" << f(q.z) << "\" w=\"" << f(q.w) << "\" /></StartSlot" << k << ">\n";
        }
        out << "        <Length>" << t.length << "</Length>\n";
        out << "        <Description>" << t.description << "</Description>\n";
        out << "    </Track>\n";
    }
    return out.str();
}

bool rewrite(const std::string& profilePath, const std::vector<TrackSummary>& tracks)
{
    const std::vector<uint8_t> bytes = FileOut::read(profilePath);
    const std::string          text(bytes.begin(), bytes.end());
    // The space after the name keeps a longer tag such as "<Tracks>" from matching.
    const size_t               first = text.find("<Track ");
    const size_t               last = text.rfind("</Track>");
    if (first == std::string::npos || last == std::string::npos || last < first)
        return false;
    // On the file's first line rfind gives npos, and npos + 1 wraps to 0, the start of the text.
    const size_t begin = text.rfind('\n', first) + 1;
    size_t       end = text.find('\n', last);
    // The cut takes the closing line's newline too, because the new text ends with its own.
    end = end == std::string::npos ? text.size() : end + 1;
    FileOut::write(profilePath, text.substr(0, begin) + elements(tracks) + text.substr(end));
    return true;
}
} // namespace ProfileTracks
