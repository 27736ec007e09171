#version 120
// Depth pass: the distance of each vertex from the camera along its view.
uniform mat4 worldViewProj;
uniform mat4 worldView;
varying float viewDistance;

void main()
{
    gl_Position  = worldViewProj * gl_Vertex;
    viewDistance = -(worldView * gl_Vertex).z;
}
