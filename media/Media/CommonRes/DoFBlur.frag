#version 120
// The blurred picture at a quarter of the size: a 5 x 5 Gaussian of filtered taps half a
// quarter-size pixel apart, so every scene pixel under the footprint counts.
uniform sampler2D sceneTex;
uniform vec3 pixelSize; // one quarter-size pixel in texture coordinates
varying vec2 uv;

void main()
{
    float w[5];
    w[0] = 1.0; w[1] = 4.0; w[2] = 6.0; w[3] = 4.0; w[4] = 1.0;
    vec3 sum = vec3(0.0);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
        {
            vec2 at = uv + vec2(float(x - 2), float(y - 2)) * 0.5 * pixelSize.xy;
            sum += texture2D(sceneTex, at).rgb * (w[x] * w[y]);
        }
    gl_FragColor = vec4(sum / 256.0, 1.0);
}
