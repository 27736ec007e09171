#version 120
// Writes how blurred a pixel should be: 0 at the focal distance, rising to 1 at the far limit
// and beyond. In front of the focus it rises towards the near limit only up to dofParams.w, so
// close things soften without swamping the view.
uniform vec4 dofParams; // near limit, focal distance, far limit, largest blur in front
varying float viewDistance;

void main()
{
    float focal = dofParams.y;
    float blur;
    if (viewDistance < focal)
        blur = dofParams.w * clamp((focal - viewDistance) / max(focal - dofParams.x, 0.001), 0.0, 1.0);
    else
        blur = clamp((viewDistance - focal) / max(dofParams.z - focal, 0.001), 0.0, 1.0);
    gl_FragColor = vec4(blur, blur, blur, 1.0);
}
