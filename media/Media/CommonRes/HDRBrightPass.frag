#version 120
// Keeps what is brighter than the threshold, shrinking the picture into the small bloom texture:
// nine filtered taps two scene texels apart cover the scene texels behind each bloom texel.
uniform sampler2D sceneTex;
uniform vec4 texelSize;   // 1/width, 1/height of the scene texture
uniform float threshold;  // luminance where the glow starts
uniform float gain;       // brightness of what passes
varying vec2 uv;

vec3 bright(vec2 at)
{
    vec3 c = texture2D(sceneTex, at).rgb;
    float l = dot(c, vec3(0.2126, 0.7152, 0.0722));
    return c * (max(l - threshold, 0.0) / max(l, 0.0001));
}

void main()
{
    vec3 sum = vec3(0.0);
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x)
            sum += bright(uv + vec2(float(x), float(y)) * 2.0 * texelSize.xy);
    gl_FragColor = vec4(sum * (gain / 9.0), 1.0);
}
