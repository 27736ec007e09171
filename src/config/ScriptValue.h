#pragma once

#include <array>
#include <string>

// The 512 bytes of one settings item, read as the type the caller expects of it.
class ScriptValue
{
public:
    static const size_t kSize = 512;

    ScriptValue() { mBytes.fill(0); }
    explicit ScriptValue(const std::array<unsigned char, kSize>& bytes) : mBytes(bytes) {}

    int         asInt() const;
    float       asFloat() const;
    bool        asBool() const;
    double      asDouble() const;
    std::string asString() const;
    // x, y, z of a "vector3"; w, x, y, z of a "quaternion".
    void asFloats(float* out, int count) const;

    const unsigned char* bytes() const { return mBytes.data(); }

private:
    std::array<unsigned char, kSize> mBytes; // leading bytes hold the value
};
