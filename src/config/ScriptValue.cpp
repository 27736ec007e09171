/*
 * Reads the leading bytes of a settings item as the type asked for, without any check that the
 * item was stored as that type. The bytes are copied with memcpy because the array need not be
 * aligned for an int or a double.
 */
#include "config/ScriptValue.h"

#include <cstring>

int ScriptValue::asInt() const
{
    int v;
    std::memcpy(&v, mBytes.data(), sizeof v);
    return v;
}

float ScriptValue::asFloat() const
{
    float v;
    std::memcpy(&v, mBytes.data(), sizeof v);
    return v;
}

bool ScriptValue::asBool() const
{
    return mBytes[0] != 0;
}

double ScriptValue::asDouble() const
{
    double v;
    std::memcpy(&v, mBytes.data(), sizeof v);
    return v;
}

std::string ScriptValue::asString() const
{
    const char* text = reinterpret_cast<const char*>(mBytes.data());
    return std::string(text, strnlen(text, kSize));
}

void ScriptValue::asFloats(float* out, int count) const
{
    // The count must not exceed 128, the number of floats in 512 bytes.
    std::memcpy(out, mBytes.data(), sizeof(float) * static_cast<size_t>(count));
}
