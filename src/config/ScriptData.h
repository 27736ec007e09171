#pragma once

#include "config/ScriptValue.h"
#include "core/Singleton.h"

#include <tinyxml.h>

#include <array>
#include <string>

// Reads a file of named, typed items (XML: one child element of the root per item, with
// a "type" attribute and its value in attributes) and hands out one item's value at a time.
class ScriptData : public TiXmlDocument
{
public:
    static ScriptData& instance();
    static void        destroyInstance();

    ScriptData();

    // Empties the instance and loads the file; false (silently) when it cannot be read or parsed.
    bool parseFile(std::string fileName);
    // The value of the named item. Throws GameError "You Should Parse File First!" before a
    // successful parse, "your item name may be wrong!" for an unknown item and
    // "ScriptData String overflow!" for a text longer than 511 characters; each text is followed
    // by what mends the file, e.g. "(Zentravoxel.cfg: line 12: Error reading end tag)".
    ScriptValue getItem(std::string itemName);
    // "Zentravoxel.cfg: CameraSetting_LF_height", for messages about one item's value.
    std::string itemPlace(const std::string& itemName) const;

private:
    void readNumbers(const TiXmlElement* item, const char* const* attributes, int count);

    std::array<unsigned char, ScriptValue::kSize> mValue; // last value read; later reads overwrite its start
    std::string                                   mFileName; // file of the last parse
    std::string mParseProblem; // why the last parse failed ("" after a success or before any)

    friend class Singleton<ScriptData, Shutdown::Stage::Manual>;
};
