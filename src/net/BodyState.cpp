/*
 * Converts a body's state to and from its 52 wire bytes and checks its numbers. Writing, reading
 * and checking all walk the fields through eachFloat, so the wire order is set in one place and
 * both directions agree.
 */
#include "net/BodyState.h"

#include "net/ByteOrder.h"

#include <cmath>

namespace
{
// The thirteen floats in wire order.
template <typename Body, typename Visit> void eachFloat(Body& body, Visit visit)
{
    for (auto& v : body.position)
        visit(v);
    for (auto& v : body.orientation)
        visit(v);
    for (auto& v : body.linearVelocity)
        visit(v);
    for (auto& v : body.angularVelocity)
        visit(v);
}
} // namespace

// out must have room for kSize bytes: 13 floats of 4 bytes each.
void BodyState::write(std::uint8_t* out) const
{
    eachFloat(*this,
              [&out](const float& v)
              {
                  ByteOrder::putF32(out, v);
                  out += 4;
              });
}

// Needs kSize readable bytes and takes any bit pattern, NaN included, so call isFinite() before
// using the result.
void BodyState::read(const std::uint8_t* in)
{
    eachFloat(*this,
              [&in](float& v)
              {
                  v = ByteOrder::getF32(in);
                  in += 4;
              });
}

bool BodyState::isFinite() const
{
    bool finite = true;
    eachFloat(*this, [&finite](const float& v) { finite = finite && std::isfinite(v); });
    return finite;
}
