#version 120
// One direction of the separable Gaussian blur; the game supplies offsets and weights of nine
// filtered taps, each but the centre one standing for two neighbouring texels.
uniform sampler2D bloomTex;
uniform vec4 sampleOffsets[9];
uniform vec4 sampleWeights[9];
varying vec2 uv;

void main()
{
    vec3 sum = vec3(0.0);
    for (int i = 0; i < 9; ++i)
        sum += texture2D(bloomTex, uv + sampleOffsets[i].xy).rgb * sampleWeights[i].rgb;
    gl_FragColor = vec4(sum, 1.0);
}
