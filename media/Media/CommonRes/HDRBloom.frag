#version 120
// One direction of the separable Gaussian blur; the game supplies offsets and weights.
uniform sampler2D bloomTex;
uniform vec4 sampleOffsets[15];
uniform vec4 sampleWeights[15];
varying vec2 uv;

void main()
{
    vec3 sum = vec3(0.0);
    for (int i = 0; i < 15; ++i)
        sum += texture2D(bloomTex, uv + sampleOffsets[i].xy).rgb * sampleWeights[i].rgb;
    gl_FragColor = vec4(sum, 1.0);
}
