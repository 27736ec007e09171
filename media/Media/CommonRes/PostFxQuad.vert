#version 120
// A full-screen quad: positions through the (flipping) projection, texture coordinates as given.
uniform mat4 worldViewProj;
varying vec2 uv;

void main()
{
    gl_Position = worldViewProj * gl_Vertex;
    uv          = gl_MultiTexCoord0.xy;
}
