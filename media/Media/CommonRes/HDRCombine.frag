#version 120
// The picture with its glow added on top.
uniform sampler2D sceneTex;
uniform sampler2D bloomTex;
uniform float bloomStrength;
varying vec2 uv;

void main()
{
    vec3 c = texture2D(sceneTex, uv).rgb + texture2D(bloomTex, uv).rgb * bloomStrength;
    gl_FragColor = vec4(c, 1.0);
}
