/*
 * Loads a settings file into this document and turns one named item at a time into the bytes that
 * a ScriptValue carries. parseFile must succeed before getItem is called; the reason for a failure
 * is kept and becomes part of the exception getItem then throws. getItem picks the conversion by
 * the item's "type" attribute and writes into mValue, a buffer shared by all reads, before it
 * returns a ScriptValue made from it.
 */
#include "config/ScriptData.h"

#include "config/CheckedNumber.h"
#include "core/GameError.h"

#include <cstdio>
#include <cstring>

ScriptData& ScriptData::instance()
{
    return *Singleton<ScriptData, Shutdown::Stage::Manual>::instance();
}

void ScriptData::destroyInstance()
{
    Singleton<ScriptData, Shutdown::Stage::Manual>::destroyInstance();
}

ScriptData::ScriptData()
{
    mValue.fill(0);
}

bool ScriptData::parseFile(std::string fileName)
{
    Clear();
    mFileName = fileName;
    mParseProblem.clear();
    // The file is parsed into a separate document, so a failed load leaves this one empty instead
    // of half filled.
    TiXmlDocument loaded(fileName.c_str());
    if (!loaded.LoadFile())
    {
        mParseProblem = CheckedNumber::parsePlace(fileName, loaded.ErrorRow(), loaded.ErrorDesc());
        return false;
    }
    // The assignment also copies the document's value, which is the file name; getItem takes an
    // empty value as "nothing parsed yet".
    TiXmlDocument::operator=(loaded);
    return true;
}

std::string ScriptData::itemPlace(const std::string& itemName) const
{
    return mFileName + ": " + itemName;
}

namespace
{
const char* valueText(const TiXmlElement* item, const char* attribute)
{
    // A missing attribute reads as "", since sscanf, strcmp and strlen must not be given null.
    const char* text = item->Attribute(attribute);
    return text ? text : "";
}
} // namespace

// Packs the numbers as consecutive floats from the start of mValue: for "x", "y", "z" they land at
// bytes 0, 4 and 8. The buffer's 512 bytes hold at most 128 of them.
void ScriptData::readNumbers(const TiXmlElement* item, const char* const* attributes, int count)
{
    for (int i = 0; i < count; ++i)
    {
        double number = 0.0; // a missing or unreadable number reads as 0
        std::sscanf(valueText(item, attributes[i]), "%lf", &number);
        const float single = static_cast<float>(number);
        std::memcpy(mValue.data() + i * sizeof(float), &single, sizeof single);
    }
}

ScriptValue ScriptData::getItem(std::string itemName)
{
    if (!mParseProblem.empty())
        throw GameError("You Should Parse File First! (" + mParseProblem + ")");
    if (Value() == nullptr || *Value() == '\0')
        throw GameError("You Should Parse File First!");
    // Items are the children of the first node: a declaration before the root hides them.
    const TiXmlNode*    first = FirstChild();
    // When two items share a name, the first one in the file is used.
    const TiXmlElement* item = first ? first->FirstChildElement(itemName.c_str()) : nullptr;
    if (!item)
    {
        const bool hidden = first && !first->ToElement(); // a declaration or a comment comes first
        throw GameError("your item name may be wrong! (" + mFileName + ": no item " + itemName +
                        (hidden ? " under the first node; the items' element must come first)" : ")"));
    }

    // Each type fills only the leading bytes it needs, and the rest keep what earlier items left.
    // A "float" writes four bytes, so reading it with asDouble would mix in old ones. A "bool" is
    // true only for the exact text "true"; an unknown type gives a value of all zero bytes.
    const std::string type = valueText(item, "type");
    if (type == "int")
    {
        int number = 0;
        std::sscanf(valueText(item, "value"), "%d", &number);
        std::memcpy(mValue.data(), &number, sizeof number);
    }
    else if (type == "float")
    {
        static const char* const attrs[] = {"value"};
        readNumbers(item, attrs, 1);
    }
    else if (type == "bool")
        mValue[0] = std::strcmp(valueText(item, "value"), "true") == 0 ? 1 : 0;
    else if (type == "str")
    {
        const char*  text = valueText(item, "value");
        const size_t length = std::strlen(text);
        if (length > ScriptValue::kSize - 1)
            throw GameError("ScriptData String overflow! (" + itemPlace(itemName) + ": " +
                            std::to_string(length) + " characters, at most " +
                            std::to_string(ScriptValue::kSize - 1) + ")");
        // The terminator is copied too, so that asString stops there and not in the remains of a
        // longer earlier text. A text of 511 characters fills the buffer exactly.
        std::memcpy(mValue.data(), text, length + 1);
    }
    else if (type == "double")
    {
        double number = 0.0;
        std::sscanf(valueText(item, "value"), "%lf", &number);
        std::memcpy(mValue.data(), &number, sizeof number);
    }
    else if (type == "vector3")
    {
        static const char* const attrs[] = {"x", "y", "z"};
        readNumbers(item, attrs, 3);
    }
    else if (type == "quaternion")
    {
        static const char* const attrs[] = {"w", "x", "y", "z"};
        readNumbers(item, attrs, 4);
    }
    else
        return ScriptValue();
    return ScriptValue(mValue);
}
