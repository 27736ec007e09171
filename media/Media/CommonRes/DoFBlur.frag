#version 120
// The blurred picture at a quarter of the size: a Gaussian of deviation 3.15 scene pixels over
// the 8 x 8 scene pixels round each quarter-size pixel's centre, a corner between scene pixels.
// Each filtered tap stands for two neighbouring scene pixels in either direction, read at the
// place between them that gives each its weight: 4 x 4 taps for 64 pixels.
uniform sampler2D sceneTex;
uniform vec3 pixelSize; // one quarter-size pixel in texture coordinates
varying vec2 uv;

// One side of the separable kernel: offsets in scene pixels from the centre, and weights; the
// two sides' weights sum to 1.
const float kNear = 0.97483;
const float kFar = 2.92498;
const float kNearWeight = 0.29850;
const float kFarWeight = 0.20150;

vec3 row(float dy)
{
    vec2 p = 0.25 * pixelSize.xy;
    return (texture2D(sceneTex, uv + vec2(-kFar, dy) * p).rgb + texture2D(sceneTex, uv + vec2(kFar, dy) * p).rgb) *
               kFarWeight +
           (texture2D(sceneTex, uv + vec2(-kNear, dy) * p).rgb + texture2D(sceneTex, uv + vec2(kNear, dy) * p).rgb) *
               kNearWeight;
}

void main()
{
    vec3 sum = (row(-kFar) + row(kFar)) * kFarWeight + (row(-kNear) + row(kNear)) * kNearWeight;
    gl_FragColor = vec4(sum, 1.0);
}
